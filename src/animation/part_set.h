// A part set ('d' entry): a base picture, pictures at positions, and records of up to three
// groups of pictures at positions with rectangles.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/region_list.h"
#include "platform/geometry.h"

namespace quill {

using PartPosition = std::pair<std::int32_t, std::int32_t>;

struct PartSetRecord {
  void Clear() { *this = PartSetRecord{}; }

  std::vector<std::int32_t> group1Pictures;
  std::vector<std::int32_t> group2Pictures;
  std::vector<std::int32_t> group3Pictures;
  std::vector<PartPosition> group1Positions;
  std::vector<PartPosition> group2Positions;
  std::vector<PartPosition> group3Positions;
  std::vector<platform::Rect> rectangles;
  // The fourth field of the last group-1 item read.
  std::int32_t value = 0;
};

class PartSet {
 public:
  // Bytes of a stored picture item, a group-1 item, a rectangle, and a record's four counts.
  static constexpr std::size_t kItemBytes = 12;
  static constexpr std::size_t kValueItemBytes = 16;
  static constexpr std::size_t kRectBytes = 16;
  static constexpr std::size_t kRecordBytes = 16;

  void Clear();
  // Appends an entry's contents; counts are held to what the bytes hold.
  void Read(std::span<const std::uint8_t> bytes);

  RegionList rectangles;
  std::vector<PartSetRecord> records;
  std::vector<std::int32_t> pictures;
  std::vector<PartPosition> positions;
  std::int32_t basePicture = -1;
  std::int32_t baseX = 0;
  std::int32_t baseY = 0;
  std::int32_t loadArgument = -1;
  // Every picture number read, repeats kept.
  std::vector<std::int32_t> allPictures;
  std::int32_t number = -1;
};

}  // namespace quill
