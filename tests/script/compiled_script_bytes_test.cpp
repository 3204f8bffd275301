// A script index and compiled scripts written byte by byte, played by the engine: the index
// reader, the entry reader, the record stream and the operand decoders meet bytes that none of
// our writers made, so a mistake a writer shares with its reader shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/size_header.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// dSc.dat: script 261 at offset 0, then script 0 at offset 21.
const Bytes kScriptData = {
    // Script 261, one record: SetVar $7 99.
    0x11, 0x00, 0x00, 0x00,       // record length: 17
    'M', '#',                     // command marker
    'N', 0x03, 0x00, 0x00, 0x00,  // opcode 3, SetVar
    'A', 0x07, 0x00, 0x00, 0x00,  // destination: variable 7
    'N', 0x63, 0x00, 0x00, 0x00,  // value: the number 99
    // Script 0, offset 21, two records.
    0x11, 0x00, 0x00, 0x00,       // record length: 17
    'M', '#',                     // command marker
    'N', 0x03, 0x00, 0x00, 0x00,  // opcode 3, SetVar
    'A', 0x07, 0x00, 0x00, 0x00,  // destination: variable 7
    'N', 0xFE, 0xFF, 0xFF, 0xFF,  // value: the number -2
    0x11, 0x00, 0x00, 0x00,       // record length: 17
    'M', '#',                     // command marker
    'N', 0x03, 0x00, 0x00, 0x00,  // opcode 3, SetVar
    'A', 0x08, 0x00, 0x00, 0x00,  // destination: variable 8
    'A', 0x07, 0x00, 0x00, 0x00,  // value: what variable 7 holds
};

// The unpacked body of dSch.dat: two 27-byte records.
const Bytes kScriptIndex = {
    0x04, 0x03, 0x02, 0x01,  // reserved, skipped
    0x05, 0x01, 0x00, 0x00,  // number: 261
    0x15, 0x00, 0x00, 0x00,  // unpacked size: 21
    0x15, 0x00, 0x00, 0x00,  // stored size: 21
    0x00, 0x00, 0x00, 0x00,  // offset: 0
    'a',                     // type letter: compiled script
    0x00,                    // target letter: none
    0xFF, 0xFF, 0xFF, 0xFF,  // target number: -1
    0x00,                    // data-file flag: 0
    //
    0xFF, 0xFF, 0xFF, 0xFF,  // reserved, skipped
    0x00, 0x00, 0x00, 0x00,  // number: 0, the start script
    0x2A, 0x00, 0x00, 0x00,  // unpacked size: 42
    0x2A, 0x00, 0x00, 0x00,  // stored size: 42
    0x15, 0x00, 0x00, 0x00,  // offset: 21
    'a',                     // type letter: compiled script
    0x00,                    // target letter: none
    0xFF, 0xFF, 0xFF, 0xFF,  // target number: -1
    0x00,                    // data-file flag: 0
};

TEST(CompiledScriptBytes, AStartScriptWrittenByHandRuns) {
  test::TempDir folder;
  test::KitGame kit;
  kit.system.keys.push_back({"NV:", 20});
  kit.Write(folder.Str());
  // The kit packs the index body (size header and LZSS have hand-written tests of their own).
  Bytes index;
  ASSERT_TRUE(kit::WritePackedFile(kScriptIndex, index));
  test::WriteFileBytes(folder.Str() + "/dSch.dat", index);
  test::WriteFileBytes(folder.Str() + "/dSc.dat", kScriptData);

  test::HeadlessGame game(folder.Str());
  ASSERT_TRUE(game.StartUp());
  game.RunPasses(10);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.GetVariable(7), -2);  // script 0, not the one before it in the data file
  EXPECT_EQ(e.GetVariable(8), -2);
  EXPECT_TRUE(game.Platform().messageBox.History().empty());
}

}  // namespace
}  // namespace quill
