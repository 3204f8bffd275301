// The renderer: owns the back buffer the player sees and the geometry its presentation uses.
#pragma once

#include <cstdint>

#include "graphics/dcdc.h"
#include "save/c_data.h"

namespace quill {

using COLORREF = std::uint32_t;  // 0x00BBGGRR

class CDraw : public DCDC, public CData {
 public:
  CDraw();

  // Creates the back buffer of the game size and clears it; the third value is not used.
  bool CreateSurface(int width, int height, int unused, int layers);
  // Fills the whole back buffer with backgroundColour.
  void ClearSurface();

  void Save() override;
  void Load() override;

  // Surface and layers.
  int screenWidth = 0;
  int screenHeight = 0;
  std::uint8_t* pixels = nullptr;
  int layerCount = 0;
  COLORREF backgroundColour = 0xFFFFFF;

  // Screen effect: presentation copies back-buffer pixel (x + shakeX, y + shakeY) to (x, y).
  int effectKind = 0;
  int effectRunning = 0;
  int shakeX = 0;
  int shakeY = 0;

  // Presentation geometry of the display modes.
  int displayWidth = 1280;
  int displayHeight = 720;
  int scaledWidth = 1280;
  int scaledHeight = 720;
  int scaledLeft = 0;
  int scaledTop = 0;
};

}  // namespace quill
