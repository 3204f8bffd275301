// Writes the window's icon as PNG files of the desktop's icon sizes, for installation:
//   quill-icons <folder>   → <folder>/<n>x<n>/apps/quill.png for each size
// The icon is scaled by whole pixels, so its hard edges stay hard.
#include <cstdio>
#include <filesystem>
#include <string>

#include "kit/file_io.h"
#include "kit/picture_writer.h"
#include "resources/icon252.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quill-icons <folder>\n");
    return 2;
  }
  const quill::platform::WindowIcon icon = quill::resources::LoadIcon252();
  constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
  for (const int size : kSizes) {
    quill::kit::RgbaImage image{size, size, {}};
    image.rgba.reserve(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::uint32_t argb =
            icon.argb[static_cast<std::size_t>(y * icon.height / size) * icon.width +
                      x * icon.width / size];
        image.rgba.insert(
            image.rgba.end(),
            {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
             static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
      }
    }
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
