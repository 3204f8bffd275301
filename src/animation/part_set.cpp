/*
 * Decodes a part set's bytes in one forward pass, so the reads must follow the stored order of the
 * fields. Group pictures are also gathered in allPictures, and each rectangle goes both to its
 * record and to the set's list. Read adds to whatever the lists hold, so an object used again
 * needs Clear first.
 */
#include "animation/part_set.h"

#include "animation/definition_reader.h"

namespace quill {

void PartSet::Clear() {
  // The rectangles go too, or every part set read after another would carry its rectangles.
  rectangles.Clear();
  records.clear();
  pictures.clear();
  positions.clear();
  allPictures.clear();
  basePicture = -1;
  loadArgument = -1;
  number = -1;
}

void PartSet::Read(std::span<const std::uint8_t> bytes) {
  DefinitionReader in(bytes);
  // list and at grow together, so one index serves both. A non-null value means a fourth field per
  // item, which itemBytes must match: 12 bytes for three fields, 16 for four.
  const auto readItems = [&](std::size_t itemBytes, std::vector<std::int32_t>& list,
                             std::vector<PartPosition>& at, std::int32_t* value) {
    const std::int32_t n = in.Count(itemBytes);
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t p = in.Scratch();
      const std::int32_t x = in.Scratch();
      const std::int32_t y = in.Scratch();
      list.push_back(p);
      allPictures.push_back(p);
      at.emplace_back(x, y);
      if (value != nullptr)
        *value = in.Scratch();
    }
  };
  readItems(kItemBytes, pictures, positions, nullptr);
  if (in.Field(basePicture))
    allPictures.push_back(basePicture);
  in.Field(baseX);
  in.Field(baseY);
  // A record whose groups are all empty still takes its four counts, so 16 bytes is the least size
  // to bound the record count by.
  const std::int32_t recordCount = in.Count(kRecordBytes);
  for (std::int32_t r = 0; r < recordCount; ++r) {
    PartSetRecord record;
    readItems(kValueItemBytes, record.group1Pictures, record.group1Positions, &record.value);
    readItems(kItemBytes, record.group2Pictures, record.group2Positions, nullptr);
    const std::int32_t k = in.Count(kRectBytes);
    for (std::int32_t i = 0; i < k; ++i) {
      platform::Rect rect;
      rect.left = in.Scratch();
      rect.top = in.Scratch();
      rect.bottom = in.Scratch();  // stored before right
      rect.right = in.Scratch();
      record.rectangles.push_back(rect);
      rectangles.Add(rect);
    }
    readItems(kItemBytes, record.group3Pictures, record.group3Positions, nullptr);
    records.push_back(std::move(record));
  }
}

}  // namespace quill
