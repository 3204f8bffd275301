/*
 * Keeps number and gauge displays in two lists, a display being found by its list and its x and y,
 * and turns them into a saved blob and back. Save and Load must agree on the order of the fields.
 * Load goes through Find before Add, so a place listed twice gives one display. SavedPlacesFit
 * loads a blob into a temporary list, so the check leaves the live displays alone.
 */
#include "graphics/number_display.h"

#include <algorithm>

#include "base/saved_limits.h"

namespace quill {

int NumberDisplayList::Key(int kind, int x, int y) {
  const int base = kind == kNumber ? 10000 : kind == kGaugeToRight ? 20000 : 30000;
  // Summed in 64 bits so that large coordinates do not overflow before the narrowing: a number at
  // x 10, y 20 gives 16000 + 6000 + 10000 = 32000.
  return static_cast<int>(std::int64_t{y} * 800 + std::int64_t{x} * 600 + base);
}

std::vector<std::unique_ptr<NumberDisplay>>& NumberDisplayList::ListOf(int kind) {
  return kind == kNumber ? numbers : gauges;
}

NumberDisplay* NumberDisplayList::Find(int kind, int x, int y) {
  for (const auto& d : ListOf(kind)) {
    if (d->x == x && d->y == y)
      return d.get();
  }
  return nullptr;
}

NumberDisplay& NumberDisplayList::Add(int kind, int x, int y) {
  auto d = std::make_unique<NumberDisplay>();
  d->kind = kind;
  d->x = x;
  d->y = y;
  ListOf(kind).push_back(std::move(d));
  return *ListOf(kind).back();
}

void NumberDisplayList::Remove(const NumberDisplay& display) {
  auto& list = ListOf(display.kind);
  // Matches by address, not by place; the caller's reference dangles once its display is erased.
  std::erase_if(list, [&](const auto& d) { return d.get() == &display; });
}

void NumberDisplayList::Clear() {
  numbers.clear();
  gauges.clear();
}

std::vector<NumberDisplay*> NumberDisplayList::All() {
  std::vector<NumberDisplay*> all;
  for (const auto& d : numbers)
    all.push_back(d.get());
  for (const auto& d : gauges)
    all.push_back(d.get());
  return all;
}

void NumberDisplayList::Save() {
  BeginSave();
  const std::vector<NumberDisplay*> all = All();
  AppendInt32(static_cast<std::int32_t>(all.size()));
  for (const NumberDisplay* d : all) {
    AppendInt32(d->kind);
    AppendInt32(d->x);
    AppendInt32(d->y);
    AppendInt32(d->variable);
    AppendInt32(d->pictureNumber);
  }
}

void NumberDisplayList::Load() {
  Clear();
  std::int32_t count = 0;
  if (!ReadInt32(count))
    return;
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t v[5] = {0, 0, 0, 0, -1};
    bool whole = true;
    for (std::int32_t& field : v)
      whole = ReadInt32(field) && whole;
    // A damaged blob ends the list where its data ends; unknown kinds are left out.
    if (!whole)
      return;
    if (v[0] != kNumber && v[0] != kGaugeToRight && v[0] != kGaugeToLeft)
      continue;
    NumberDisplay& d =
        Find(v[0], v[1], v[2]) != nullptr ? *Find(v[0], v[1], v[2]) : Add(v[0], v[1], v[2]);
    // Set again because a display that was found may be of the other gauge kind; the later record
    // wins.
    d.kind = v[0];
    d.variable = v[3];
    d.pictureNumber = v[4];
  }
}

bool NumberDisplayList::SavedPlacesFit(std::span<const std::uint8_t> blob) {
  NumberDisplayList loaded;
  loaded.LoadBlob(blob.data(), blob.size());
  const std::vector<NumberDisplay*> all = loaded.All();
  return std::all_of(all.begin(), all.end(), [](const NumberDisplay* d) {
    return SavedPlaceFits(d->x) && SavedPlaceFits(d->y);
  });
}

}  // namespace quill
