// A whole game folder as the engine opens it at start-up and plays it for a few passes: the system
// file (its key list with the message window's keys, the line-breaking sets, the button-bar
// sections), every archive pair and every entry reader the start-up and the first script lines
// reach. The input is a list of patches over a small valid game written with the kit, so that
// most runs get far past the first check:
//   [file] [offset low] [offset high] [length] [length bytes...]   (length 0 cuts the file)
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/archive_writer.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "kit/script_assembler.h"
#include "kit/system_file.h"
#include "platform/headless/headless_platform.h"
#include "shell/quill_app.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Definition(bool (*write)(std::string_view, Bytes&, std::string&), const char* text) {
  Bytes out;
  std::string error;
  if (!write(text, out, error)) {
    std::fprintf(stderr, "base game definition: %s\n", error.c_str());
    std::abort();
  }
  return out;
}

Bytes Picture(int w, int h, std::uint8_t shade, quill::kit::OwnFormatKind kind) {
  quill::kit::RgbaImage image{w, h, Bytes(static_cast<std::size_t>(w) * h * 4, shade)};
  for (std::size_t i = 3; i < image.rgba.size(); i += 4)
    image.rgba[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 0 : 255);
  return quill::kit::WriteOwnFormatItem(image, kind);
}

// The base game: a message window with a picture, a click-wait icon, a popup frame, a set shown
// by the first line, a clickable map, a part set and a script that types, offers a choice and
// opens the map.
void WriteBaseGame(const std::string& folder) {
  quill::kit::SystemFileSource system;
  system.caption = "Quill Fuzz";
  system.keys = {{"W:", 320},  {"H:", 240},  {"L:", 4},    {"T:", 0},    {"C:", 0},    {"P:", 1},
                 {"F:", 16},   {"N:", 1},    {"X:", 1},    {"Y:", 4},    {"AT:", 170}, {"AL:", 10},
                 {"AB:", 235}, {"AR:", 310}, {"M:", 3},    {"NT:", 10},  {"NL:", 10},  {"NB:", 230},
                 {"NR:", 310}, {"NM:", 10},  {"GV:", 4},   {"NV:", 20},  {"BV:", 8},   {"VR:", 1},
                 {"AV:", 2},   {"RC:", 0},   {"FR:", 200}, {"FG:", 200}, {"FB:", 255}};
  system.lineBreaking = {"AH:\x81\x41\x81\x42", "AL:\x81\x75", "WC:\x81\x42"};
  system.emptySlotLabel = "--";
  Bytes systemFile;
  std::string error;
  if (!quill::kit::WriteSystemFile(system, systemFile, error))
    std::abort();

  quill::kit::GameArchiveWriter archives;
  archives.SetSystemFile(std::move(systemFile));
  const char* script =
      "AnimationControl 0 1 1 0 0 1\n"
      "MsgWindowShow\n"
      "> あいう、えお。かき「く」けこ\n"
      "BeginPopupList 9999 9999 9999\n"
      "BeginPopupChoice 1\n"
      "? あ\n"
      "BeginPopupChoice 2\n"
      "? い\n"
      "ShowPopup $1 -1\n"
      "OpenMap 0 $2 9999\n"
      "@end\nGotoLine @end\n";
  const quill::kit::AssembledScript assembled = quill::kit::AssembleScript(script);
  if (!assembled.ok) {
    std::fprintf(stderr, "base game script: %s\n", assembled.error.c_str());
    std::abort();
  }
  archives.Add('a', 0, assembled.bytes);
  archives.Add('b', 0, Picture(320, 70, 40, quill::kit::OwnFormatKind::kAlpha));
  archives.Add('b', 1, Picture(48, 48, 90, quill::kit::OwnFormatKind::kAlpha));
  archives.Add('b', 2, Picture(16, 16, 200, quill::kit::OwnFormatKind::kMasked));
  archives.Add('b', 3, Picture(16, 16, 120, quill::kit::OwnFormatKind::kOpaque));
  archives.Add('b', 4, Picture(60, 30, 150, quill::kit::OwnFormatKind::kOpaque));
  archives.Add('c', 0, Definition(quill::kit::WritePictureSequence, "frame 2 100\nframe 3 100\n"));
  archives.Add('p', 0,
               Definition(quill::kit::WriteClip,
                          "cover 2\nsequence\nframe 0 2 0 0 100\nframe 0 3 0 0 100\n"));
  archives.Add('f', 0,
               Definition(quill::kit::WriteAnimationSet,
                          "pictures 4 4\nclips 1 0\nplacement 20 20 1 0\nplacement 200 20 1 0\n"));
  archives.Add('e', 0,
               Definition(quill::kit::WriteClickableMap,
                          "button 0 20 20 80 50\nhover 1 1\nnormal 1 0\nvalue 7\n"));
  archives.Add('d', 0,
               Definition(quill::kit::WritePartSet,
                          "picture 3 0 0\nbase 4 0 0\nrecord\ngroup1 3 1 1 5\nrect 0 0 8 8\n"));
  if (!archives.Write(folder, error))
    std::abort();
}

struct Fixture {
  std::filesystem::path root;
  std::string game;
  std::map<std::string, Bytes> files;
  // One platform for every run: opening the fonts each time would take most of a run.
  std::unique_ptr<quill::platform::HeadlessPlatform> platform;

  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-game-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      std::abort();
    root = pattern;
    const std::string base = (root / "base").string();
    game = (root / "game").string();
    std::filesystem::create_directories(base);
    std::filesystem::create_directories(game);
    WriteBaseGame(base);
    for (const auto& entry : std::filesystem::directory_iterator(base)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] =
          Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    quill::platform::HeadlessOptions options;
    options.exeFolder = game;
    platform = std::make_unique<quill::platform::HeadlessPlatform>(options);
  }
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;
};

}  // namespace

// fontconfig loses a few bytes while it parses its configuration, once per process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  std::map<std::string, Bytes> files = fixture.files;
  std::vector<Bytes*> order;
  for (auto& [name, bytes] : files)
    order.push_back(&bytes);
  for (std::size_t at = 0; at + 4 <= size;) {
    Bytes& file = *order[data[at] % order.size()];
    const std::size_t offset = (data[at + 1] | std::size_t{data[at + 2]} << 8) % (file.size() + 1);
    const std::size_t length = data[at + 3];
    at += 4;
    if (length == 0) {
      file.resize(offset);
      continue;
    }
    for (std::size_t i = 0; i < length && at < size; ++i, ++at) {
      if (offset + i < file.size())
        file[offset + i] = data[at];
      else
        file.push_back(data[at]);
    }
  }
  for (const auto& [name, bytes] : files) {
    std::ofstream out(fixture.game + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  quill::platform::HeadlessPlatform& platform = *fixture.platform;
  platform.window.Queue().Clear();
  platform.messageBox.ClearHistory();
  quill::CQuillApp app(platform.Services());
  if (!app.StartUp({}))
    return 0;
  // A few passes with time going on and a click now and then: typing, the choice, the map.
  for (int pass = 0; pass < 24; ++pass) {
    platform.clock.Advance(50);
    if (pass % 6 == 5) {
      platform.window.Input(
          {quill::platform::WM_LBUTTONDOWN, 0, quill::platform::MakeLParam(40, 30)});
      platform.window.Input(
          {quill::platform::WM_LBUTTONUP, 0, quill::platform::MakeLParam(40, 30)});
    }
    if (!app.RunPass())
      break;
  }
  app.FinishLoop();
  return 0;
}
