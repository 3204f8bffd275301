// The number references of a message line ("n" and a slot digit), expanded into the slot's value
// in full-width digits before the line is typed.
#pragma once

#include "script/script_line.h"
#include "script/script_variables.h"

namespace quill {

// Rewrites a line that holds a reference in clear text keyed anew for its new length; ruby groups
// keep their layout, and a line that would outgrow its buffer is cut at a character boundary.
// A line without references is left as it is.
void ExpandNumberReferences(ScriptLine& line, const ScriptVariables& variables);

}  // namespace quill
