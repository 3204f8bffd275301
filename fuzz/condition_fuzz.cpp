// Condition expressions: the lexer and the evaluating parser over any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/condition_expression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quill::ExprTokenList list;
  quill::LexExpression(list, std::string_view(reinterpret_cast<const char*>(data), size));
  // Variables left in place are syntax errors; give half of them values as the handler does.
  for (std::size_t i = 0; i < list.tokens.size(); i += 2) {
    if (list.tokens[i].id == quill::kExprVariable) {
      list.tokens[i].id = quill::kExprNumber;
      list.tokens[i].value = static_cast<double>(i) * -1e9;
    }
  }
  static_cast<void>(quill::EvaluateCondition(list));
  return 0;
}
