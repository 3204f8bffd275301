// Numbers and gauges on the screen bound to variables (opcodes 140 to 142). Each display keeps
// the picture it shows (a number built from digit pictures, or its own copy of a gauge picture
// cut to the value), the sprite that shows it on the top layer and the area it last covered.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/c_data.h"
#include "graphics/c_picture.h"
#include "graphics/sprite_record.h"

namespace quill {

struct NumberDisplay {
  int kind = 0;  // the opcode that shows it
  int x = 0;     // x and y name the display together
  int y = 0;
  int variable = 0;
  int pictureNumber = -1;  // the digit strip or the gauge picture
  PicturePtr picture;
  SpriteRecord sprite{kNoOwner, -1, 0, 0, nullptr, -1, 0, -1, kStageSettled};
  PictureRect rememberedArea;
};

class NumberDisplayList : public CData {
 public:
  static constexpr int kNumber = 140;
  static constexpr int kGaugeToRight = 141;  // its right-hand part shows, ending at x
  static constexpr int kGaugeToLeft = 142;   // its left-hand part shows, starting at x

  // The picture number a display's sprite goes by.
  static int Key(int kind, int x, int y);
  // Numbers and gauges are found apart; the two gauge kinds share one list.
  NumberDisplay* Find(int kind, int x, int y);
  NumberDisplay& Add(int kind, int x, int y);
  void Remove(const NumberDisplay& display);
  void Clear();
  // Every display, numbers first, in the order they were made.
  std::vector<NumberDisplay*> All();

  // The blob: the count, then kind, x, y, variable and picture number of every display. Load
  // puts the displays back without pictures; the engine shows them again from their variables.
  void Save() override;
  void Load() override;
  // The displays of a blob stand within the bounds of base/saved_limits.h: a number is drawn
  // leftwards of its place by its width.
  static bool SavedPlacesFit(std::span<const std::uint8_t> blob);

  std::vector<std::unique_ptr<NumberDisplay>> numbers;
  std::vector<std::unique_ptr<NumberDisplay>> gauges;

 private:
  std::vector<std::unique_ptr<NumberDisplay>>& ListOf(int kind);
};

}  // namespace quill
