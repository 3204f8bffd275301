// Script variables: the one number space over the picture-seen flags, the game, global and
// local banks; the arithmetic commands, arrays, integer tables, number slots, interpolation and
// random ranges.
#include <cmath>
#include <cstdint>
#include <limits>

#include "resources/engine_strings.h"
#include "script/main_executive.h"

namespace quill {
namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

std::int32_t Wrap(std::uint32_t v) {
  return static_cast<std::int32_t>(v);
}

}  // namespace

void MainExecutive::SetVariable(std::int32_t n, std::int32_t value) {
  variables.Set(n, value, lzw.SeenFlagVariables());
}

std::int32_t MainExecutive::GetVariable(std::int32_t n) {
  return variables.Get(n, lzw.SeenFlagVariables());
}

void MainExecutive::CmdSetVar() {
  cursor.ReadVariableArg("");
  const std::int32_t dest = operands.variableArgs[0];
  SetVariable(dest, cursor.ReadValueArg(""));
}

void MainExecutive::CmdArithmetic(std::int32_t opcode) {
  cursor.ReadVariableArg("");
  const std::int32_t dest = operands.variableArgs[0];
  const std::int32_t a = cursor.ReadValueArg("");
  const std::int32_t b = cursor.ReadValueArg("");
  const auto ua = static_cast<std::uint32_t>(a);
  const auto ub = static_cast<std::uint32_t>(b);
  std::int32_t result = 0;
  switch (opcode) {
    case 4:
      result = Wrap(ua + ub);
      break;
    case 5:
      result = Wrap(ua - ub);
      break;
    case 6:
      result = Wrap(ua * ub);
      break;
    default:
      // 0 when either side is 0; the one quotient beyond 32 bits wraps to itself.
      if (a == 0 || b == 0)
        result = 0;
      else if (b == -1)
        result = Wrap(0u - ua);
      else
        result = a / b;
      break;
  }
  SetVariable(dest, result);
}

void MainExecutive::CmdDeclareLocal() {
  cursor.ReadNumberArg("");
  variables.DeclareLocal(operands.numberArgs[0]);
}

void MainExecutive::CmdArraySet() {
  cursor.ReadNumberArg("");
  const std::int32_t array = operands.numberArgs[0];
  const std::int32_t index = cursor.ReadValueArg(resources::kArraySetIndexError);
  const std::int32_t value = cursor.ReadValueArg(resources::kArraySetValueError);
  // Only the arrays created at start-up exist.
  variables.ArraySet(array, index, value);
}

void MainExecutive::CmdArrayGet() {
  cursor.ReadNumberArg("");
  const std::int32_t array = operands.numberArgs[0];
  const std::int32_t index = cursor.ReadValueArg(resources::kArrayGetIndexError);
  cursor.ReadVariableArg("");
  const std::int32_t dest = operands.variableArgs.back();
  SetVariable(dest, variables.ArrayGet(array, index));
}

void MainExecutive::CmdArrayCopy() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  variables.ArrayCopy(operands.numberArgs[0], operands.numberArgs[1]);
}

void MainExecutive::CmdTableLookup() {
  cursor.ReadNumberArg("");
  const std::int32_t t = operands.numberArgs[0];
  const std::int32_t c = cursor.ReadValueArg("");
  const std::int32_t r = cursor.ReadValueArg("");
  // The destination is a variable number: an A operand names it, an N operand is it.
  const std::int32_t dest = cursor.ReadNumberOrVariableArg("") == 0 ? operands.numberArgs.back()
                                                                    : operands.variableArgs.back();
  // Out of range (table, column or row) stores 0.
  SetVariable(dest, variables.TableCell(t, c, r));
}

void MainExecutive::CmdSetNumberSlot() {
  cursor.ReadNumberArg("");
  cursor.ReadVariableArg("");
  const std::int32_t slot = operands.numberArgs[0];
  const std::int32_t v = operands.variableArgs[0];
  // The variable is read only for a slot that exists: a read creates its key.
  if (v != -1 && slot >= 0 && slot < ScriptVariables::kNumberSlotCount)
    variables.SetNumberSlot(slot, GetVariable(v));
}

void MainExecutive::CmdInterpolate() {
  cursor.ReadVariableArg("");
  const std::int32_t dest = operands.variableArgs[0];
  const std::int64_t start = cursor.ReadValueArg("");
  const std::int64_t end = cursor.ReadValueArg("");
  const std::int64_t total = cursor.ReadValueArg("");
  const std::int64_t t = cursor.ReadValueArg("");
  // start + (end - start) * t / total, truncated toward zero, computed exactly: the product
  // fits in 64 bits. A zero total or a result beyond 32 bits gives -2147483648, as the
  // original's floating-point conversion did.
  std::int32_t result = kIntMin;
  if (total != 0) {
    const std::int64_t span = (end - start) * t;
    const std::int64_t q = span / total;
    const std::int64_t rem = span % total;
    std::int64_t whole = start + q;
    // A remainder of the opposite sign to the whole value moves the truncation one step.
    if (rem != 0) {
      const bool fractionNegative = (rem < 0) != (total < 0);
      if (whole > 0 && fractionNegative)
        whole -= 1;
      else if (whole < 0 && !fractionNegative)
        whole += 1;
    }
    if (whole >= kIntMin && whole <= std::numeric_limits<std::int32_t>::max())
      result = static_cast<std::int32_t>(whole);
  }
  SetVariable(dest, result);
}

void MainExecutive::CmdRandomRange() {
  cursor.ReadVariableArg("");
  const std::int32_t dest = operands.variableArgs[0];
  const std::int32_t a = cursor.ReadValueArg("");
  const std::int32_t b = cursor.ReadValueArg("");
  const std::uint32_t range = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a);
  SetVariable(dest, Wrap(static_cast<std::uint32_t>(a) + draw.Random().NextBounded(range)));
}

}  // namespace quill
