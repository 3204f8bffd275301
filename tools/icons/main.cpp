// Writes the application icon as PNG files of the desktop's icon sizes, for installation, or as
// the source of the window's large icon, for the build:
//   quill-icons <folder>               → <folder>/<n>x<n>/apps/quill.png for each size
//   quill-icons --large-icon <file>    → <file>, defining resources::LoadLargeIcon
// The 16-pixel icon is the window's own, drawn by hand for that size; the larger ones are drawn
// from the icon's outline at their own size.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "icon_drawing.h"
#include "kit/file_io.h"
#include "kit/picture_writer.h"
#include "resources/icon252.h"
#include "resources/large_icon.h"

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

// The icon's pixels as 0xAARRGGBB words in a C++ source, a row of the picture a line.
std::string LargeIconSource() {
  const quill::kit::RgbaImage image = quill::icons::DrawIcon(quill::resources::kLargeIconSize);
  std::string out =
      "// Written by quill-icons from the icon's drawing; not edited by hand.\n"
      "#include \"resources/large_icon.h\"\n\n"
      "#include <cstdint>\n#include <iterator>\n\n"
      "namespace quill::resources {\nnamespace {\n\n"
      "constexpr std::uint32_t kPixels[] = {\n";
  char word[16];
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      std::snprintf(word, sizeof word, "0x%02X%02X%02X%02Xu,", p[3], p[0], p[1], p[2]);
      out += word;
    }
    out += "\n";
  }
  out +=
      "};\n\n}  // namespace\n\n"
      "platform::WindowIcon LoadLargeIcon() {\n"
      "  return {kLargeIconSize, kLargeIconSize, {std::begin(kPixels), std::end(kPixels)}};\n"
      "}\n\n}  // namespace quill::resources\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--large-icon") {
    const std::string source = LargeIconSource();
    if (!quill::kit::WriteFile(argv[2], std::vector<std::uint8_t>(source.begin(), source.end()))) {
      std::fprintf(stderr, "quill-icons: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: quill-icons <folder> | quill-icons --large-icon <file>\n");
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
