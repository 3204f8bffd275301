// Skip mode and the fast-forward: entering and leaving them, and the read mark that decides
// whether a fast-forward may start from an open menu.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdSkipMode() {
  StartSkip();
}

void MainExecutive::RefreshReadMark() {
  // A key the map does not hold is unread, and is entered so.
  const auto markAt = [this](std::int32_t script, std::int32_t key) -> int {
    const auto map = ReadFlagMaps.find(script);
    return map == ReadFlagMaps.end() ? 0 : map->second[key];
  };
  if (!ScriptLines().CurrentLine().IsEndLine()) {
    nextLineRead = markAt(scriptNumber, currentMessageKey + 1);
    return;
  }
  if (callStack.empty())
    return;
  const CallFrame& top = callStack.back();
  nextLineRead = markAt(top.script, top.line + 1);
}

}  // namespace quill
