// One entry of the renderer's display list: a picture at a position on a layer, with the
// animation set that owns it and its staging for the next transition.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>

#include "graphics/c_picture.h"

namespace quill {

// Owner values besides set indexes.
inline constexpr int kNoOwner = -1;
inline constexpr int kFrameSpriteOwner = -1234;  // placed for a set, not the set's own sprite

// Stage values.
inline constexpr int kStageSettled = -1;
inline constexpr int kStageAppear = 0;
inline constexpr int kStageDisappear = 1;

struct SpriteRecord {
  SpriteRecord() = default;
  SpriteRecord(int owner, int pictureNumber, int x, int y, PicturePtr picture, int layer, int shown,
               int releaseMarker, int stage)
      : owner(owner),
        pictureNumber(pictureNumber),
        x(x),
        y(y),
        picture(std::move(picture)),
        layer(layer),
        shown(shown),
        releaseMarker(releaseMarker),
        stage(stage) {}
  // Copies carry the nine value fields.
  SpriteRecord(const SpriteRecord& other) { Assign(other); }
  SpriteRecord& operator=(const SpriteRecord& other) {
    Assign(other);
    return *this;
  }

  // Copies the nine value fields.
  void Assign(const SpriteRecord& other);
  // Moves the picture to the record's position, unless it keeps its own rectangle.
  void PlacePicture() const;
  // The eight stored fields in the order a save keeps them (owner, picture number, x, y, layer,
  // shown, release marker, stage); the picture is not stored.
  static constexpr std::size_t kStoredFieldCount = 8;
  std::array<std::int32_t, kStoredFieldCount> StoredFields() const;
  // The stored fields put back in that order, as many as are given (at most eight).
  void RestoreStoredFields(std::span<const std::int32_t> fields);

  int owner = kNoOwner;
  int pictureNumber = -1;
  int x = 0;
  int y = 0;
  PicturePtr picture;  // a reference shared with the picture cache; null while deferred
  int layer = 0;
  int shown = 0;
  int releaseMarker = 0;
  int stage = kStageSettled;
};

// Layer → sprite; a new entry goes after the entries of its layer.
using DisplayList = std::multimap<int, SpriteRecord>;
// Layer → picture-sequence animation number.
using AnimationLayerMap = std::multimap<int, int>;

}  // namespace quill
