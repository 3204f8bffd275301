// The authoring kit: writers for the data formats the engine reads.
#pragma once

namespace quill::kit {

// Version of the kit's formats, printed by the front end.
inline constexpr const char* kKitVersion = "1";

}  // namespace quill::kit
