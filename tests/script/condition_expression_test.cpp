#include <gtest/gtest.h>

#include <string>

#include "script/condition_expression.h"

namespace quill {
namespace {

std::int32_t Evaluate(const std::string& text) {
  ExprTokenList list;
  LexExpression(list, text);
  return EvaluateCondition(list);
}

TEST(ConditionExpression, EvaluatesByTheGrammar) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"if(1){", 1},
      {"if(0){", 0},
      {"exit{", 0},
      {"exit", 1},    // without the trailing brace the last piece never ends: no tokens
      {"exit+(", 0},  // exit ends at once
      // Precedence: + - loosest, then * / % ~, then && ||, then comparisons, then unary.
      {"if(2+3>4){", 2},
      {"if(1||0&&0){", 0},
      {"if(1&&0||1){", 1},
      {"if(1 + 2 && 3){", 2},
      {"if(1 && 2 + 3){", 4},
      {"if(1~2*3){", 9},
      {"if(2*3==6){", 0},  // 2 * (3 == 6)
      {"if(5-2-1){", 2},
      {"if(-3+5){", 2},
      {"if(--3){", 1},  // "--" is a token of its own: a syntax error
      {"if(- -3){", 3},
      {"if(!0==1){", 1},
      {"if(!5){", 0},
      {"if(!!5){", 1},
      {"if(6~3){", 5},
      {"if(8/3){", 2},
      {"if(-7/2){", -3},
      {"if(7%3){", 1},
      {"if(-7%3){", -1},
      {"if(0x10==16){", 1},
      {"if(0XfF){", 255},
      {"if(2.9){", 2},
      {"if(-2.9){", -2},
      {"if(1e2){", 100},
      {"if(007){", 7},
      {"if( 1  <  2 ){", 1},
      {"if(3<=3){", 1},
      {"if(3>=4){", 0},
      {"if(3!=4){", 1},
      {"if(4>3){", 1},
      {"if(-1<0){", 1},
      {"if((1+2)*(3+4)){", 21},
      {"if(1)trailing junk ( ( (", 1},  // nothing after the closing parenthesis is read
      // Arithmetic never traps and wraps in 32 bits.
      {"if(5/0){", 0},
      {"if(5%0){", 0},
      {"if(0-2147483647-1){", -2147483647 - 1},
      {"if((0-2147483647-1)/(0-1)){", -2147483647 - 1},
      {"if((0-2147483647-1)%(0-1)){", 0},
      {"if(2147483647+1){", -2147483647 - 1},
      {"if(65536*65536){", 0},
      {"if(-(0-2147483647-1)){", -2147483647 - 1},
      {"if(0xFFFFFFFF){", -2147483647 - 1},  // out of the 32-bit range
      {"if(0x123456789){", -2147483647 - 1},
      {"if(1e999){", -2147483647 - 1},
      {"if(1e-999){", -998},  // "-" separates: 1e - 999
      // Syntax errors give 1.
      {"if(0&2){", 1},
      {"if(0|2){", 1},
      {"if(0^2){", 1},
      {"if(0?2){", 1},
      {"if(0", 1},
      {"if(0{", 1},
      {"if(V12){", 1},  // a variable the handler left in place
      {"if(){", 1},
      {"if 0){", 1},
      {"(0){", 1},
      {"else(0){", 1},
      {"if(abc){", 1},  // unclassified pieces are skipped: if(){
      {"", 1},
      {"{", 1},
      {"if(inf){", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Evaluate(c.text), c.value) << c.text;
}

TEST(ConditionExpression, SplitsAtTheNearestAndLongestSeparator) {
  ExprTokenList list;
  LexExpression(list, "a==b >=0x1F V17{");
  std::vector<std::string> texts;
  for (const ExprToken& t : list.tokens)
    texts.push_back(t.text);
  const std::vector<std::string> expected = {"a", "==", "b", " ", ">=", "0x1F", " ", "V17", "{"};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(list.tokens[0].id, -1);
  EXPECT_EQ(list.tokens[1].id, 259);
  EXPECT_EQ(list.tokens[3].id, -1);
  EXPECT_EQ(list.tokens[4].id, 261);
  EXPECT_EQ(list.tokens[5].id, 327);
  EXPECT_EQ(list.tokens[5].value, 31.0);
  EXPECT_EQ(list.tokens[7].id, 9999);
  EXPECT_EQ(list.tokens[8].id, 285);
  EXPECT_EQ(list.tokens[0].reserved, -1);
  EXPECT_EQ(list.cursor, 0u);

  ExprTokenList tail;
  LexExpression(tail, "if(1)abc");  // text after the last separator gives no piece
  EXPECT_EQ(tail.tokens.back().text, ")");
}

TEST(ConditionExpression, DeepNestingEndsWithTheStackResult) {
  const std::string deep = "if(" + std::string(20000, '(') + "1" + std::string(20000, ')') + "){";
  EXPECT_EQ(Evaluate(deep), 2);
  const std::string unary = "if(" + std::string(20000, '!') + "1){";
  EXPECT_EQ(Evaluate(unary), 2);
  const std::string fine = "if(" + std::string(100, '(') + "7" + std::string(100, ')') + "){";
  EXPECT_EQ(Evaluate(fine), 7);
}

}  // namespace
}  // namespace quill
