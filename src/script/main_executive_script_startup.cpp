// Start-up of the script state, after the engine parts are built.
#include <algorithm>
#include <cstdio>

#include "script/main_executive.h"

namespace quill {
namespace {

// Arrays are created up front so that saves list them; a count from damaged data creates no
// more than this many.
constexpr int kMaxPrecreatedKeys = 1 << 16;

}  // namespace

void MainExecutive::InitializeScriptState() {
  std::vector<int> scripts;
  for (const ArchiveMap& entry : lzw.Entries('a'))
    scripts.push_back(static_cast<int>(entry.number));
  readMarks.Create(scripts);

  variables.CreateBanks(lzw.System().systemKeys.Get("NV:"), lzw.System().systemKeys.Get("GV:"));

  menuScripts.SetScripts(lzw.System().systemKeys.Get("RC:"), lzw.System().systemKeys.Get("WH:"));

  std::vector<IntTable> tables;
  lzw.ReadTableList(tables);
  variables.SetTables(std::move(tables));
  InitArrays(std::min(lzw.System().systemKeys.Get("AV:"), kMaxPrecreatedKeys));
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  lzw.ReadPairLists(pairs);
  pictureList.SetCatalogue(pairs);

  if (startup.CommandLineScript() != 0) {
    // Script 0 is the return point of the start script.
    if (!cursor.EnterScript(startup.CommandLineScript(), cursor.LineIndex(), true))
      std::fprintf(stderr, "quill: there is no script %d; the game starts at script 0\n",
                   startup.CommandLineScript());
    else if (textWin.LineCount() != 0)
      textWin.BeginClickWait();
  }
}

void MainExecutive::InitArrays(int arrayCount) {
  // Arrays 1 to the count exist, empty, before the archive's lists fill them.
  ScriptArrayMap arrays;
  for (int a = 1; a <= arrayCount; ++a)
    arrays[a];
  lzw.ReadKeyedLists(arrays);
  variables.SetArrays(std::move(arrays));
}

}  // namespace quill
