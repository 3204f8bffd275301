/*
 * Packs field structs into the byte layout that the choice windows load, and hands them the bytes.
 * The fields carry no tags, so the order of the writes is the format, and a change to it shifts
 * all that follows.
 */
#include "support/choice_fixtures.h"

namespace quill::test {
namespace {

// Writes the low byte first, through an unsigned value so that negative numbers shift predictably:
// -2 becomes FE FF FF FF.
void PutInt32(std::vector<std::uint8_t>& b, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  b.insert(b.end(), {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                     static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
}

void PutRect(std::vector<std::uint8_t>& b, const Rect& r) {
  for (const std::int32_t v : {r.left, r.top, r.right, r.bottom})
    PutInt32(b, v);
}

}  // namespace

// Each text is its byte length and then its bytes without a terminator, so "ab" takes six bytes.
// The values have their own count; with both lists empty the blob is 32 bytes.
std::vector<std::uint8_t> ListBlob(const ListFields& f) {
  std::vector<std::uint8_t> b;
  PutInt32(b, static_cast<std::int32_t>(f.texts.size()));
  for (const std::string& t : f.texts) {
    PutInt32(b, static_cast<std::int32_t>(t.size()));
    b.insert(b.end(), t.begin(), t.end());
  }
  PutInt32(b, static_cast<std::int32_t>(f.values.size()));
  for (const std::int32_t v : f.values)
    PutInt32(b, v);
  for (const std::int32_t v :
       {f.shown, f.useKind, f.resultVariable, f.sizeValue, f.cancelValue, f.multiLine})
    PutInt32(b, v);
  return b;
}

std::vector<std::uint8_t> PopupLayoutBlob(const PopupLayoutFields& f) {
  std::vector<std::uint8_t> b;
  PutInt32(b, f.popupWidth);
  PutInt32(b, f.popupHeight);
  PutRect(b, f.textRect);
  for (const std::int32_t v : {f.laidOut, f.x, f.y, f.itemPitch, f.centred})
    PutInt32(b, v);
  return b;
}

// Eleven integers, 44 bytes, the same as the popup's layout, so the length alone cannot tell the
// two apart.
std::vector<std::uint8_t> SelectpopLayoutBlob(const SelectpopLayoutFields& f) {
  std::vector<std::uint8_t> b;
  PutInt32(b, f.reserved[0]);
  PutInt32(b, f.reserved[1]);
  PutRect(b, f.listRect);
  for (const std::int32_t v : {f.built, f.x, f.y, f.itemPitch, f.itemCount})
    PutInt32(b, v);
  return b;
}

void LoadList(CSelectWin& w, const ListFields& f) {
  const std::vector<std::uint8_t> b = ListBlob(f);
  w.LoadBlob(b.data(), b.size());
}

void LoadLayout(PopupWindow& p, const PopupLayoutFields& f) {
  const std::vector<std::uint8_t> b = PopupLayoutBlob(f);
  p.LoadExtraBlob(b.data(), b.size());
}

void LoadLayout(SelectpopWindow& s, const SelectpopLayoutFields& f) {
  const std::vector<std::uint8_t> b = SelectpopLayoutBlob(f);
  s.LoadExtraBlob(b.data(), b.size());
}

// Copies the first BytesWritten() bytes, not the whole buffer.
std::vector<std::uint8_t> SavedBytes(const CData& w) {
  return {w.Buffer().data(), w.Buffer().data() + w.BytesWritten()};
}

}  // namespace quill::test
