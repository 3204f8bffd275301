// Condition expressions of the IfExpr command: the lexer and the evaluating parser.
//
// Binding strength, loosest first: + -; * / % ~ (xor); && ||; the six comparisons; unary - and !.
// All two-operand operators associate to the left; arithmetic wraps in 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

// Token codes the parser sees (the keyword table holds the rest).
enum ExprTokenId : std::int32_t {
  kExprEnd = 0,
  kExprIgnored = -1,
  kExprNumber = 327,
  kExprVariable = 9999,
};

struct ExprToken {
  std::string text;
  std::int32_t id = kExprIgnored;
  std::int32_t reserved = -1;
  double value = 0.0;
};

struct ExprTokenList {
  std::size_t cursor = 0;
  std::vector<ExprToken> tokens;
};

// Appends the tokens of text to the list (the cursor is left alone).
void LexExpression(ExprTokenList& list, std::string_view text);

// Results besides the expression's value.
inline constexpr std::int32_t kConditionSyntaxError = 1;
inline constexpr std::int32_t kConditionTooDeep = 2;

// Parses the tokens from the list's cursor on and returns the condition's value, 1 after a
// syntax error, or 2 when the expression nests too deep.
std::int32_t EvaluateCondition(ExprTokenList& list);

// A token value as the original 32-bit conversion gives it: truncated toward zero, and
// -2147483648 for values outside the 32-bit range.
std::int32_t TruncateToInt32(double value);

}  // namespace quill
