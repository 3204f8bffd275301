// The player's settings: what the settings dialog shows and the global save keeps.
#pragma once

namespace quill {

// The slowest text time the settings' trackbars give, in milliseconds per character.
inline constexpr int kSlowestTextMs = 250;

}  // namespace quill
