#include "script/script_cursor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kit/script_assembler.h"
#include "script/script_exception.h"

namespace quill {
namespace {

// A cursor over scripts assembled from source, with the text position a frame keeps.
struct CursorFixture {
  explicit CursorFixture(std::map<std::int32_t, std::string> sources) {
    for (const auto& [n, source] : sources) {
      const kit::AssembledScript script = kit::AssembleScript(source);
      EXPECT_TRUE(script.ok) << script.error;
      scripts[n] = script.bytes;
    }
    variables.CreateBanks(10, 10);
    EXPECT_TRUE(Load(0));
    cursor.Restart();
  }

  bool Load(std::int32_t n) {
    const auto it = scripts.find(n);
    if (it == scripts.end() || !lines.Parse(it->second))
      return false;
    ScriptLine end;
    end.SetText(kFileEndText);
    lines.Rewind(end);
    return true;
  }

  // Fetches the next line, a Wait, and gives its number.
  std::int32_t NextWait() {
    cursor.FetchLine();
    EXPECT_TRUE(cursor.TakeFetchedLine());
    ScriptOperands& operands = cursor.Operands();
    EXPECT_EQ(operands.DecodeCommand(cursor.DecodeLine()), 31);
    cursor.ReadNumberArg("");
    return operands.numberArgs.back();
  }

  std::map<std::int32_t, std::vector<std::uint8_t>> scripts;
  ScriptLineStore lines;
  ScriptVariables variables;
  ScriptVariables::SeenFlags seenFlags;
  std::int32_t textPosition = 0;
  ScriptCursor cursor{lines,
                      variables,
                      seenFlags,
                      {[this](std::int32_t n) { return Load(n); }, [this] { return textPosition; },
                       [this](std::int32_t p) { textPosition = p; }}};
};

TEST(ScriptCursor, ACountedCallKeepsTheCallerInItsFrameAndItsReturnBringsItBack) {
  CursorFixture f({{0, "Wait 1\nWait 2\nWait 3\n"}, {4, "Wait 40\nWait 41\n"}});
  ScriptCursor& c = f.cursor;
  EXPECT_EQ(f.NextWait(), 1);
  EXPECT_EQ(f.NextWait(), 2);
  f.variables.DeclareLocal(1);
  f.variables.DeclareLocal(2);
  f.textPosition = 7;
  c.BeginIf(true, 9);

  ASSERT_TRUE(c.EnterScript(4, c.LineIndex(), true));
  ASSERT_EQ(c.Calls().size(), 1u);
  const CallFrame& frame = c.Calls().back();
  EXPECT_EQ(frame.script, 0);
  EXPECT_EQ(frame.line, 2);
  EXPECT_EQ(frame.textPosition, 7);
  EXPECT_EQ(frame.ifDepth, 1);
  EXPECT_EQ(frame.localCount, 2);
  EXPECT_EQ(frame.locals, (VariableBank{{1, 0}, {2, 0}}));
  EXPECT_EQ(c.ScriptNumber(), 4);
  EXPECT_EQ(c.PreviousScript(), 0);
  EXPECT_EQ(c.CallCounter(), 1);
  EXPECT_EQ(c.LineIndex(), 0);
  EXPECT_EQ(c.Operands().endOfLine, 1);
  EXPECT_EQ(f.textPosition, 0);
  EXPECT_EQ(f.variables.LocalCount(), 0);

  // A script that cannot be loaded is not entered: no frame, no count, the locals stay.
  f.variables.DeclareLocal(5);
  EXPECT_FALSE(c.EnterScript(6, c.LineIndex(), true));
  EXPECT_EQ(c.Calls().size(), 1u);
  EXPECT_EQ(c.CallCounter(), 1);
  EXPECT_EQ(c.ScriptNumber(), 4);
  EXPECT_EQ(f.variables.LocalCount(), 1);

  EXPECT_EQ(f.NextWait(), 40);
  c.BeginIf(true, 3);
  c.ReturnFromCall();
  EXPECT_TRUE(c.Calls().empty());
  EXPECT_EQ(c.ScriptNumber(), 0);
  EXPECT_EQ(c.PreviousScript(), 4);
  EXPECT_EQ(c.CallCounter(), 0);
  EXPECT_EQ(c.IfDepth(), 1);
  EXPECT_EQ(f.textPosition, 7);
  EXPECT_EQ(f.variables.LocalBank(), (VariableBank{{1, 0}, {2, 0}}));
  EXPECT_EQ(f.variables.LocalCount(), 2);
  // The cursor is on the return line: the next fetch takes it.
  EXPECT_TRUE(c.HasFetchedLine());
  EXPECT_EQ(c.LineIndex(), 2);
  EXPECT_EQ(f.NextWait(), 3);

  // With no frame left a return starts script 0 again.
  c.ReturnFromCall();
  EXPECT_EQ(c.LineIndex(), 0);
  EXPECT_EQ(c.PreviousScript(), 0);
  EXPECT_EQ(f.NextWait(), 1);
}

TEST(ScriptCursor, AnUncountedCallLeavesTheLocalsAndTheCounterToItsCaller) {
  CursorFixture f({{0, "Wait 1\nWait 2\n"}, {4, "Wait 40\n"}});
  ScriptCursor& c = f.cursor;
  EXPECT_EQ(f.NextWait(), 1);
  f.variables.DeclareLocal(1);
  // A menu script returns to the line that was interrupted.
  ASSERT_TRUE(c.EnterScript(4, c.LineIndex() - 1, false));
  EXPECT_EQ(c.CallCounter(), 0);
  EXPECT_EQ(f.variables.LocalCount(), 1);
  f.variables.DeclareLocal(2);
  const CallFrame frame = c.PopCallFrame();
  EXPECT_EQ(frame.localCount, 1);
  EXPECT_EQ(f.variables.LocalCount(), 2);
  EXPECT_EQ(c.CallCounter(), 0);
  EXPECT_EQ(c.ScriptNumber(), 0);
  EXPECT_TRUE(c.TakeFetchedLine());
  EXPECT_EQ(c.LineIndex(), 0);
  EXPECT_EQ(c.Operands().DecodeCommand(c.DecodeLine()), 31);
}

TEST(ScriptCursor, AScriptsEndReturnsThroughItsFramesThenStartsScriptZeroWithoutLocals) {
  CursorFixture f({{0, "Wait 1\nWait 2\n"}, {4, "Wait 40\n"}, {5, "Wait 50\n"}});
  ScriptCursor& c = f.cursor;
  EXPECT_EQ(f.NextWait(), 1);
  ASSERT_TRUE(c.EnterScript(4, c.LineIndex(), true));
  EXPECT_EQ(f.NextWait(), 40);
  // Script 5 returns to the end of script 4: both frames are taken by one fetch.
  ASSERT_TRUE(c.EnterScript(5, c.LineIndex(), true));
  EXPECT_EQ(c.CallCounter(), 2);
  EXPECT_EQ(f.NextWait(), 50);
  EXPECT_EQ(f.NextWait(), 2);
  EXPECT_TRUE(c.Calls().empty());
  EXPECT_EQ(c.CallCounter(), 0);
  EXPECT_EQ(c.LineIndex(), 2);
  f.variables.DeclareLocal(1);
  EXPECT_EQ(f.NextWait(), 1);
  EXPECT_EQ(c.LineIndex(), 1);
  EXPECT_EQ(f.variables.LocalCount(), 0);
}

TEST(ScriptCursor, AConditionPassesToItsLabelsElseOrEndIf) {
  const std::string source =
      "Wait 0\n"
      "Else 6\n"
      "EndIf 6\n"
      "Else 5\n"
      "Wait 4\n"
      "EndIf 5\n"
      "Wait 6\n";
  struct Case {
    const char* what;
    bool holds;
    std::int32_t label;
    std::int32_t lineIndex;  // where the cursor is left
  };
  const Case cases[] = {
      {"holds: nothing is passed", true, 5, 1},
      {"another label's lines are passed; past its Else", false, 5, 4},
      {"the first line of the label, past it", false, 6, 2},
      {"a label that is nowhere: the script's end", false, 7, 7},
  };
  for (const Case& k : cases) {
    CursorFixture f({{0, source}});
    EXPECT_EQ(f.NextWait(), 0);
    f.cursor.BeginIf(k.holds, k.label);
    EXPECT_EQ(f.cursor.IfDepth(), 1) << k.what;
    EXPECT_EQ(f.cursor.LineIndex(), k.lineIndex) << k.what;
  }

  // A branch that ran meets its Else: the lines up to the EndIf are passed, the EndIf is next.
  CursorFixture f({{0, source}});
  EXPECT_EQ(f.NextWait(), 0);
  f.cursor.BeginIf(true, 5);
  f.cursor.TakeElse(5);
  EXPECT_EQ(f.cursor.LineIndex(), 5);
  f.cursor.EndIf();
  EXPECT_EQ(f.cursor.IfDepth(), 0);
  f.cursor.EndIf();
  EXPECT_EQ(f.cursor.IfDepth(), -1);
}

TEST(ScriptCursor, OperandReadersTakeTheirKindAndThrowWithTheScriptAndLine) {
  CursorFixture f(
      {{0, "Wait 0\n"}, {3, "Wait 0\nSetVar $6 7\nSetVar $6 $-2\nIfCompare 1 = 2 5\n"}});
  ScriptCursor& c = f.cursor;
  ScriptOperands& o = c.Operands();
  ASSERT_TRUE(c.LoadScript(3));
  c.JumpToLine(1);
  c.FetchLine();
  ASSERT_TRUE(c.TakeFetchedLine());
  ASSERT_EQ(o.DecodeCommand(c.DecodeLine()), 3);
  // The error names the script and the lines passed, the fetched one included.
  try {
    c.ReadNumberArg("bad");
    ADD_FAILURE() << "a variable was read as a number";
  } catch (const ScriptException& e) {
    EXPECT_EQ(e.What(), "bad file 3, line 2");
  }
  c.ReadVariableArg("");
  EXPECT_EQ(o.variableArgs.back(), 6);
  EXPECT_EQ(c.ReadValueArg(""), 7);
  // The line is read to its end.
  EXPECT_EQ(o.endOfLine, 1);
  try {
    c.ReadStringArg("");
    ADD_FAILURE() << "past the line's end";
  } catch (const ScriptException& e) {
    EXPECT_EQ(e.What(), " file 3, line 2");
  }

  // A variable as a value is what it holds: a negative number is a picture-seen flag.
  f.seenFlags[2] = 1;
  c.FetchLine();
  ASSERT_TRUE(c.TakeFetchedLine());
  ASSERT_EQ(o.DecodeCommand(c.DecodeLine()), 3);
  EXPECT_EQ(c.ReadNumberOrVariableArg(""), 1);
  EXPECT_EQ(c.ReadValueArg(""), 1);

  c.FetchLine();
  ASSERT_TRUE(c.TakeFetchedLine());
  ASSERT_EQ(o.DecodeCommand(c.DecodeLine()), 8);
  EXPECT_EQ(c.ReadNumberOrVariableArg(""), 0);
  c.ReadComparisonArg("err");
  EXPECT_EQ(o.comparisonArgs.back(), '=');
  try {
    c.ReadComparisonArg("err");
    ADD_FAILURE() << "2 is no comparison";
  } catch (const ScriptException& e) {
    EXPECT_EQ(e.What(), "err file 3, line 4");
  }

  // An Else outside any if.
  try {
    c.TakeElse(5);
    ADD_FAILURE() << "an Else outside an if";
  } catch (const ScriptException& e) {
    EXPECT_EQ(e.What(), "err file 3, line 4");
  }
}

TEST(ScriptCursor, ACommandsListedOperandsAreReadUpToWhatOnlyItsBodyReads) {
  struct Case {
    const char* list;
    std::size_t numbers;
    std::size_t variables;
    std::size_t strings;
    std::int32_t endOfLine;
  };
  const Case cases[] = {
      {"N,A,S", 1, 1, 1, 1},   {"NA,NA,S", 1, 1, 1, 1}, {"N,*", 1, 0, 0, 0},
      {"N,A,[S]", 1, 1, 0, 0}, {"", 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    CursorFixture f({{0, "#150 1 $2 \"ab\"\n"}});
    ScriptCursor& c = f.cursor;
    c.FetchLine();
    ASSERT_TRUE(c.TakeFetchedLine());
    ScriptOperands& o = c.Operands();
    ASSERT_EQ(o.DecodeCommand(c.DecodeLine()), 150);
    c.ReadListedOperands(k.list);
    EXPECT_EQ(o.numberArgs.size(), k.numbers) << k.list;
    EXPECT_EQ(o.variableArgs.size(), k.variables) << k.list;
    EXPECT_EQ(o.stringArgs.size(), k.strings) << k.list;
    EXPECT_EQ(o.endOfLine, k.endOfLine) << k.list;
  }
  // A list that does not fit the line throws as the readers do.
  CursorFixture f({{0, "#150 1 $2\n"}});
  f.cursor.FetchLine();
  ASSERT_TRUE(f.cursor.TakeFetchedLine());
  ASSERT_EQ(f.cursor.Operands().DecodeCommand(f.cursor.DecodeLine()), 150);
  try {
    f.cursor.ReadListedOperands("N,N");
    ADD_FAILURE() << "a variable was read as a number";
  } catch (const ScriptException& e) {
    EXPECT_EQ(e.What(), " file 0, line 1");
  }
}

TEST(ScriptCursor, JumpsAndTheSavedPosition) {
  CursorFixture f({{0, "Wait 0\nWait 1\nWait 2\n"}, {2, "Wait 20\nWait 21\n"}});
  ScriptCursor& c = f.cursor;
  EXPECT_EQ(f.NextWait(), 0);
  EXPECT_EQ(f.NextWait(), 1);
  // Back to an earlier line: the held line is dropped, the target runs next.
  c.JumpToLine(0);
  EXPECT_EQ(f.NextWait(), 0);
  c.GoToScriptLine(2, 1);
  EXPECT_EQ(c.ScriptNumber(), 2);
  EXPECT_TRUE(c.TakeFetchedLine());
  EXPECT_EQ(c.LineIndex(), 1);
  // A script that cannot be loaded: the line is sought in the running one.
  c.GoToScriptLine(9, 0);
  EXPECT_EQ(c.ScriptNumber(), 2);
  c.GoToScript(2);
  EXPECT_EQ(c.PreviousScript(), 0);  // already running: not loaded again

  CallFrame frame;
  frame.script = 1;
  frame.line = 4;
  ScriptLine held;
  held.SetText("held");
  ScriptLine reading = held;
  reading.key = 9;
  reading.readPosition = 3;
  c.Restore({.decodeLine = reading,
             .fetchLine = held,
             .frames = {frame},
             .ifDepth = 2,
             .scriptNumber = 0,
             .endOfLine = 0,
             .lineIndex = 2});
  EXPECT_EQ(c.DecodeLine().key, 9);
  EXPECT_EQ(c.DecodeLine().readPosition, 0);  // read again from its start
  EXPECT_TRUE(c.DecodeLine().TextIs("held"));
  EXPECT_TRUE(c.FetchedLine().TextIs("held"));
  EXPECT_EQ(c.Calls().size(), 1u);
  EXPECT_EQ(c.IfDepth(), 2);
  EXPECT_EQ(c.ScriptNumber(), 0);
  EXPECT_EQ(c.Operands().endOfLine, 0);
  ASSERT_TRUE(f.Load(0));
  c.SeekSavedLine();
  EXPECT_EQ(c.LineIndex(), 2);
}

}  // namespace
}  // namespace quill
