// Start-up of the script state, after the engine parts are built.
#include <algorithm>
#include <cstdio>

#include "script/main_executive.h"

namespace quill {
namespace {

// Banks are created with their keys up front so that saves list them; a count from damaged
// data creates no more than this many (further keys appear when first used).
constexpr int kMaxPrecreatedKeys = 1 << 16;

}  // namespace

void MainExecutive::InitializeScriptState() {
  ReadFlagMaps.clear();
  for (const ArchiveMap& entry : lzw.Entries('a'))
    ReadFlagMaps[static_cast<int>(entry.number)];

  globalVariableCount = lzw.systemKeys.Get("GV:");
  GlobalVariables.clear();
  for (int k = 0; k < std::min(globalVariableCount, kMaxPrecreatedKeys); ++k)
    GlobalVariables[k] = 0;
  gameVariableCount = lzw.systemKeys.Get("NV:");
  GameVariables.clear();
  for (int k = 0; k <= std::min(gameVariableCount, kMaxPrecreatedKeys); ++k)
    GameVariables[k] = 0;

  rightClickScript = lzw.systemKeys.Get("RC:");
  wheelUpScript = lzw.systemKeys.Get("WH:");

  IntTables.clear();
  lzw.ReadTableList(IntTables);
  ScriptArrays.clear();
  const int arrays = std::min(lzw.systemKeys.Get("AV:"), kMaxPrecreatedKeys);
  for (int a = 1; a <= arrays; ++a)
    ScriptArrays[a];
  lzw.ReadKeyedLists(ScriptArrays);
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  lzw.ReadPairLists(pairs);
  pictureList.catalogue.clear();
  for (const auto& [kind, value] : pairs)
    pictureList.catalogue.push_back({kind, value});

  callCounter = 0;

  if (commandLineScript != 0) {
    // Script 0 is the return point of the start script.
    if (!EnterScript(commandLineScript, ScriptLines().lineIndex, true))
      std::fprintf(stderr, "quill: there is no script %d; the game starts at script 0\n",
                   commandLineScript);
    else if (textWin.page.lineCount != 0)
      textWin.BeginClickWait();
  }
}

}  // namespace quill
