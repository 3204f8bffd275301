// The front end's commands, one function each: arguments after the command name; returns the
// process exit status.
#pragma once

#include <span>

namespace quill::kit {

// picture <kind> <source> <item> [alpha.png]: writes a picture item. Kinds: opaque, masked,
// alpha (own format, flags 0, 3, 7; alpha takes per-channel alphas from a second PNG), rule,
// png (the PNG file as it stands), common (a BMP, JPEG or GIF file as it stands).
int PictureCommand(std::span<char*> args);
// build <game-source-dir> <out-dir>
int BuildCommand(std::span<char*> args);

// script <source.txt> <entry>: compiles a script from its text form into the bytes of an 'a'
// entry.
int ScriptCommand(std::span<char*> args);

}  // namespace quill::kit
