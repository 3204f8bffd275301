// The dispatch table: the handler of each opcode. A command whose body is not built yet has no
// handler; the dispatch then reads the operands its entry in command_words.h lists.
#pragma once

#include <cstdint>

namespace quill {

class MainExecutive;

using CommandHandler = void (*)(MainExecutive&);

// The handler of an opcode, or null.
CommandHandler FindCommandHandler(std::int32_t opcode);

}  // namespace quill
