/*
 * Turns the text of an "if (...)" condition into coded tokens and works out its value in 32-bit
 * integers. LexExpression cuts the text at separators, and Classify gives each piece a code, a
 * number or the ignored id before it joins the caller's list. EvaluateCondition then runs a
 * ConditionParser over that list, which computes while it parses and builds no tree: each grammar
 * rule is a method that calls the next tighter one and hands its result back through out. The
 * list's cursor is the shared state, so lexing comes first and an evaluation starts where the last
 * one stopped reading.
 */
#include "script/condition_expression.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace quill {
namespace {

struct TableRow {
  std::int32_t code;
  std::string_view text;
};

// Tried in order; at equal distance the later row wins ("==" over "=").
constexpr std::array<std::string_view, 27> kSeparators = {
    " ", "=", "==", "!", "!=", "-", "--", "&", "&&", "|", "||", "+", "++", "*",
    "/", ">", ">=", "<", "<=", "%", "~",  "?", "(",  ")", "{",  "}", "^",
};

// The codes the parser tests by name. The other codes of the keyword table, such as 281 for "?",
// match no rule and give a syntax error where a rule meets them.
enum Code : std::int32_t {
  kEq = 259,
  kLe = 260,
  kGe = 261,
  kNe = 262,
  kAnd = 263,
  kOr = 264,
  kMod = 276,
  kGt = 277,
  kLt = 278,
  kNot = 279,
  kXor = 280,
  kOpen = 283,
  kClose = 284,
  kPlus = 292,
  kMinus = 293,
  kTimes = 294,
  kDivide = 295,
  kIf = 298,
  kExit = 321,
};

// The first row whose text equals a piece wins (the second "^" is never reached).
constexpr std::array<TableRow, 33> kKeywords = {{
    {kEq, "=="},     {kLe, "<="},   {kGe, ">="},     {kNe, "!="},    {326, "->"}, {kAnd, "&&"},
    {kOr, "||"},     {265, "++"},   {266, "--"},     {273, "&"},     {274, "|"},  {275, "^"},
    {kMod, "%"},     {kGt, ">"},    {kLt, "<"},      {kNot, "!"},    {kXor, "~"}, {281, "?"},
    {kOpen, "("},    {kClose, ")"}, {285, "{"},      {286, "}"},     {289, "["},  {290, "]"},
    {kPlus, "+"},    {kMinus, "-"}, {kTimes, "*"},   {kDivide, "/"}, {323, "^"},  {kIf, "if"},
    {331, "elseif"}, {299, "else"}, {kExit, "exit"},
}};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The piece read as unsigned hexadecimal after its "0x", up to the first non-digit; values
// beyond 32 bits saturate as the C library's conversion does.
double ReadHex(std::string_view piece) {
  std::uint64_t v = 0;
  for (std::size_t i = 2; i < piece.size(); ++i) {
    const char c = piece[i];
    int d;
    if (IsDigit(c))
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      break;
    // v is at most 0xFFFFFFFF here, so the product fits in 64 bits and the cap can wait until
    // after the addition.
    v = v * 16 + static_cast<std::uint64_t>(d);
    if (v > 0xFFFFFFFFu)
      v = 0xFFFFFFFFu;
  }
  return static_cast<double>(v);
}

// The piece read as a decimal floating-point number from its start, stopping at the first
// character that does not fit; independent of the locale.
double ReadDecimal(std::string_view piece) {
  std::size_t i = 0;
  while (i < piece.size() && IsSpace(piece[i]))
    ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) {
    negative = piece[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < piece.size() && IsDigit(piece[i]))
    ++i, ++digits;
  if (i < piece.size() && piece[i] == '.') {
    ++i;
    while (i < piece.size() && IsDigit(piece[i]))
      ++i, ++digits;
  }
  // Without this check from_chars would accept words such as "inf" and "nan" as numbers.
  if (digits == 0)
    return 0.0;
  if (i < piece.size() && (piece[i] == 'e' || piece[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < piece.size() && (piece[j] == '+' || piece[j] == '-'))
      ++j;
    // An exponent counts only with a digit after it: "2e3" is 2000, while "2e" is read as 2.
    if (j < piece.size() && IsDigit(piece[j])) {
      while (j < piece.size() && IsDigit(piece[j]))
        ++j;
      i = j;
    }
  }
  double value = 0.0;
  // from_chars takes no leading "+", which is why the sign was skipped above and is applied at the
  // return.
  const auto [end, ec] = std::from_chars(piece.data() + start, piece.data() + i, value);
  if (ec == std::errc::result_out_of_range) {
    // Overflow gives infinity and underflow 0, as the C library's conversion does.
    const std::string_view number = piece.substr(start, i - start);
    const bool underflow =
        number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos;
    value = underflow ? 0.0 : std::numeric_limits<double>::infinity();
  }
  static_cast<void>(end);
  return negative ? -value : value;
}

// Tries the keyword table, then hexadecimal, then decimal, then variables. A piece that fits none,
// such as " " or a single "=", keeps kExprIgnored and the parser passes over it. The piece must
// not be empty, because piece[0] is read.
ExprToken Classify(std::string_view piece) {
  ExprToken token;
  token.text = std::string(piece);
  for (const TableRow& row : kKeywords) {
    if (row.text == piece) {
      token.id = row.code;
      return token;
    }
  }
  // Has to come before the decimal reading, which would stop at the "x" and make "0x10" 0 instead
  // of 16.
  if (piece.size() >= 2 && piece[0] == '0' && (piece[1] == 'x' || piece[1] == 'X')) {
    token.id = kExprNumber;
    token.value = ReadHex(piece);
    return token;
  }
  const double value = ReadDecimal(piece);
  // ReadDecimal also returns 0 for text that is no number, so a zero counts only when the piece
  // starts with "0".
  if (value != 0.0 || piece[0] == '0') {
    token.id = kExprNumber;
    token.value = value;
    return token;
  }
  if (piece[0] == 'V')
    token.id = kExprVariable;
  return token;
}

// Unsigned arithmetic gives the wrapping results of the original 32-bit machine.
std::int32_t Wrap(std::uint32_t v) {
  return static_cast<std::int32_t>(v);
}

// An LL(1) parser of the condition grammar; it reads a token only when the rule needs it, and
// the depth cap stands for the parser stack's limit.
class ConditionParser {
 public:
  explicit ConditionParser(ExprTokenList& list) : list_(list) {}

  // On success the cursor stands just past the closing parenthesis; tokens after it are not looked
  // at.
  std::int32_t Run() {
    const std::int32_t first = Peek();
    if (first == kExit)
      return 0;
    if (first != kIf)
      return kConditionSyntaxError;
    Take();
    if (Take() != kOpen)
      return kConditionSyntaxError;
    std::int32_t value = 0;
    if (!Sum(value) || Take() != kClose)
      return status_;
    return value;
  }

 private:
  // The token source: the next token with an id of 0 or more; the end of the list is the end
  // of input.
  std::int32_t NextTokenId() {
    while (list_.cursor < list_.tokens.size()) {
      const ExprToken& token = list_.tokens[list_.cursor++];
      if (token.id >= 0) {
        lastValue_ = token.value;
        return token.id;
      }
    }
    lastValue_ = 0.0;
    return kExprEnd;
  }
  // Belongs to the token read last, so fetch it after Take and before another Peek reads on.
  std::int32_t LastTokenValue() const { return TruncateToInt32(lastValue_); }

  std::int32_t Peek() {
    if (!hasLookahead_) {
      lookahead_ = NextTokenId();
      hasLookahead_ = true;
    }
    return lookahead_;
  }
  std::int32_t Take() {
    const std::int32_t id = Peek();
    hasLookahead_ = false;
    return id;
  }
  bool Fail() {
    status_ = kConditionSyntaxError;
    return false;
  }

  // Comparisons bind tighter than the sum: "2 + 2 == 4" adds 2 and the result of 2 == 4, which is
  // 0, and gives 2.
  bool Sum(std::int32_t& out) {
    if (!Enter())
      return false;
    bool ok = Product(out);
    while (ok && (Peek() == kPlus || Peek() == kMinus)) {
      const std::int32_t op = Take();
      std::int32_t b = 0;
      ok = Product(b);
      if (ok) {
        const auto ua = static_cast<std::uint32_t>(out), ub = static_cast<std::uint32_t>(b);
        out = Wrap(op == kPlus ? ua + ub : ua - ub);
      }
    }
    Leave();
    return ok;
  }

  bool Product(std::int32_t& out) {
    bool ok = Logical(out);
    while (ok && (Peek() == kTimes || Peek() == kDivide || Peek() == kMod || Peek() == kXor)) {
      const std::int32_t op = Take();
      std::int32_t b = 0;
      ok = Logical(b);
      if (ok)
        out = Apply(op, out, b);
    }
    return ok;
  }

  // A zero divisor gives 0. A divisor of -1 is handled apart because dividing the smallest integer
  // by it overflows, which C++ leaves undefined. Other results truncate toward zero: -7 / 2 is -3
  // and -7 % 2 is -1.
  static std::int32_t Apply(std::int32_t op, std::int32_t a, std::int32_t b) {
    const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
    switch (op) {
      case kTimes:
        return Wrap(ua * ub);
      case kXor:
        return Wrap(ua ^ ub);
      case kDivide:
        if (b == 0)
          return 0;
        if (b == -1)
          return Wrap(0u - ua);  // INT_MIN / -1 wraps to INT_MIN
        return a / b;
      default:  // kMod
        if (b == 0 || b == -1)
          return 0;
        return a % b;
    }
  }

  // Both operators have equal strength and go left to right: "1 || 0 && 0" becomes 1 && 0, so 0.
  // The right operand is parsed even when the left one settles the result, since its tokens must
  // be consumed.
  bool Logical(std::int32_t& out) {
    bool ok = Comparison(out);
    while (ok && (Peek() == kAnd || Peek() == kOr)) {
      const std::int32_t op = Take();
      std::int32_t b = 0;
      ok = Comparison(b);
      if (ok)
        out = op == kAnd ? (out != 0 && b != 0) : (out != 0 || b != 0);
    }
    return ok;
  }

  static bool IsComparison(std::int32_t id) {
    return id == kEq || id == kLe || id == kGe || id == kNe || id == kGt || id == kLt;
  }

  // A result of 0 or 1 becomes the left side of the next comparison: "5 > 3 > 1" turns into 1 > 1,
  // so 0.
  bool Comparison(std::int32_t& out) {
    bool ok = Unary(out);
    while (ok && IsComparison(Peek())) {
      const std::int32_t op = Take();
      std::int32_t b = 0;
      ok = Unary(b);
      if (!ok)
        break;
      switch (op) {
        case kEq:
          out = out == b;
          break;
        case kLe:
          out = out <= b;
          break;
        case kGe:
          out = out >= b;
          break;
        case kNe:
          out = out != b;
          break;
        case kGt:
          out = out > b;
          break;
        default:
          out = out < b;
          break;
      }
    }
    return ok;
  }

  // Calls itself for each sign, innermost first: "!!5" is !0, which is 1. Each sign uses one depth
  // level.
  bool Unary(std::int32_t& out) {
    if (!Enter())
      return false;
    bool ok;
    const std::int32_t id = Peek();
    if (id == kMinus || id == kNot) {
      Take();
      ok = Unary(out);
      if (ok)
        out = id == kMinus ? Wrap(0u - static_cast<std::uint32_t>(out)) : (out == 0);
    } else {
      ok = Primary(out);
    }
    Leave();
    return ok;
  }

  bool Primary(std::int32_t& out) {
    const std::int32_t id = Take();
    if (id == kExprNumber) {
      out = LastTokenValue();
      return true;
    }
    if (id == kOpen) {
      if (!Sum(out))
        return false;
      if (Take() != kClose)
        return Fail();
      return true;
    }
    return Fail();
  }

  // Only Sum and Unary count, as every recursion passes through one of them, so an inner pair of
  // parentheses costs two levels. The outermost Sum and Unary take two, so 1249 nested pairs reach
  // 2500 and one more gives kConditionTooDeep. A failed Enter needs no Leave, because the failure
  // unwinds the whole parse.
  bool Enter() {
    if (++depth_ > kMaxDepth) {
      status_ = kConditionTooDeep;
      return false;
    }
    return true;
  }
  void Leave() { --depth_; }

  // Each nesting level stands for a few entries of the original's parser stack (10000 at most).
  static constexpr int kMaxDepth = 2500;

  ExprTokenList& list_;
  double lastValue_ = 0.0;
  std::int32_t lookahead_ = kExprEnd;
  bool hasLookahead_ = false;
  int depth_ = 0;
  // Starts as a syntax error so that Run can return it after a missing ")" without a call to Fail.
  std::int32_t status_ = kConditionSyntaxError;
};

}  // namespace

std::int32_t TruncateToInt32(double value) {
  // Written as a negated range so that NaN, for which comparisons are false, also gives the
  // minimum. The lower bound lets -2147483648.5 through, since it truncates to a value that still
  // fits.
  if (!(value > -2147483649.0 && value < 2147483648.0))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// "if(5>=3)" gives "if", "(", "5", ">=", "3" and ")". Signs run together stay together: "1--2"
// yields "--", which no parser rule accepts, while "1 - -2" subtracts a negative number.
void LexExpression(ExprTokenList& list, std::string_view text) {
  std::vector<std::string_view> pieces;
  // Next occurrence of each separator at or after the position; found again only once passed.
  std::array<std::size_t, kSeparators.size()> next;
  for (std::size_t row = 0; row < kSeparators.size(); ++row)
    next[row] = text.find(kSeparators[row]);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t bestAt = std::string_view::npos;
    std::size_t bestRow = 0;
    for (std::size_t row = 0; row < kSeparators.size(); ++row) {
      if (next[row] != std::string_view::npos && next[row] < i)
        next[row] = text.find(kSeparators[row], i);
      // The <= lets a later row replace an earlier one at the same position, so a two-character
      // operator must stand after its one-character start in kSeparators.
      if (next[row] != std::string_view::npos && next[row] <= bestAt) {
        bestAt = next[row];
        bestRow = row;
      }
    }
    if (bestAt == std::string_view::npos)
      break;  // the text after the last separator gives no piece
    pieces.push_back(text.substr(i, bestAt - i));
    pieces.push_back(kSeparators[bestRow]);
    i = bestAt + kSeparators[bestRow].size();
  }
  for (std::string_view piece : pieces) {
    // Two separators side by side leave an empty piece between them.
    if (!piece.empty())
      list.tokens.push_back(Classify(piece));
  }
}

std::int32_t EvaluateCondition(ExprTokenList& list) {
  return ConditionParser(list).Run();
}

}  // namespace quill
