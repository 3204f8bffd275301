// Writes the application icon as PNG files of the desktop's icon sizes, for installation:
//   quill-icons <folder>   → <folder>/<n>x<n>/apps/quill.png for each size
// The 16-pixel icon is the window's own, drawn by hand for that size; the larger ones are drawn
// from the icon's outline at their own size.
#include <cstdio>
#include <filesystem>
#include <string>

#include "icon_drawing.h"
#include "kit/file_io.h"
#include "kit/picture_writer.h"
#include "resources/icon252.h"

namespace {

quill::kit::RgbaImage WindowIcon() {
  const quill::platform::WindowIcon icon = quill::resources::LoadIcon252();
  quill::kit::RgbaImage image{icon.width, icon.height, {}};
  for (const std::uint32_t argb : icon.argb) {
    image.rgba.insert(image.rgba.end(),
                      {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                       static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quill-icons <folder>\n");
    return 2;
  }
  constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
  for (const int size : kSizes) {
    const quill::kit::RgbaImage image = size == 16 ? WindowIcon() : quill::icons::DrawIcon(size);
    const std::string dir =
        std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::filesystem::create_directories(dir);
    if (!quill::kit::WriteFile(dir + "/quill.png", quill::kit::WritePng(image, true))) {
      std::fprintf(stderr, "quill-icons: cannot write %s/quill.png\n", dir.c_str());
      return 1;
    }
  }
  return 0;
}
