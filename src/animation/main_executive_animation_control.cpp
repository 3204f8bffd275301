// The animation-control command: hides a set, shows it in a state at a placement, moves it or
// gives it an effect.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdAnimationControl() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  const std::int32_t s = operands.numberArgs[0];
  const std::int32_t mode = operands.numberArgs[1];
  // A number that names no set the script may change does nothing, as does a mode the command
  // does not have (its operands are unknown).
  AnimationSet* set = setCommands.ScriptSet(s);
  if (set == nullptr)
    return;
  const auto& a = operands.numberArgs;
  switch (mode) {
    case 0: {
      const std::int32_t code = cursor.ReadValueArg("");
      cursor.ReadNumberArg("");
      setCommands.HideSet(*set, code, a.back());
      return;
    }
    case 1: {
      const std::int32_t state = cursor.ReadValueArg("");
      cursor.ReadNumberArg("");
      const std::int32_t placement = a.back();
      const std::int32_t code = cursor.ReadValueArg("");
      cursor.ReadNumberArg("");
      setCommands.ShowSet(*set, state, placement, code, a.back());
      return;
    }
    case 2:
    case 3: {
      const std::int32_t state = cursor.ReadValueArg("");
      cursor.ReadNumberArg("");
      cursor.ReadNumberArg("");
      cursor.ReadNumberArg("");
      const std::size_t n = a.size();
      setCommands.MoveSet(s, *set, mode == 2 ? 2 : 1, state, a[n - 3], a[n - 2], a[n - 1]);
      return;
    }
    case 4: {
      cursor.ReadNumberArg("");
      const std::int32_t code = a.back();
      if (code == PlayingSets::kEffectOff) {
        setCommands.Playing().EndSetEffect(draw, updateRects, *set);
        return;
      }
      cursor.ReadNumberArg("");
      cursor.ReadNumberArg("");
      const std::size_t n = a.size();
      setCommands.Playing().SetSetEffect(draw, updateRects, *set, code, a[n - 2], a[n - 1]);
      return;
    }
    default:
      return;
  }
}

}  // namespace quill
