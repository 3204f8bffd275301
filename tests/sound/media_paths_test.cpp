#include "sound/media_paths.h"

#include <gtest/gtest.h>

#include "platform/common/iconv_codec.h"

namespace quill {
namespace {

TEST(MediaPaths, NamesLeadToFilesInsideTheGameFolderOnly) {
  struct Case {
    std::string name;
    std::string path;
  };
  // オープニング in Shift-JIS, whose second bytes hold no backslash or slash.
  const std::string opening = "\x83I\x81[\x83v\x83j\x83\x93\x83O.mpg";
  const Case cases[] = {
      {"theme.ogg", "/game/theme.ogg"},
      {"bgm\\01.ogg", "/game/bgm/01.ogg"},
      {".\\bgm\\\\02.ogg", "/game/bgm/02.ogg"},
      {std::string("a.ogg\0junk", 10), "/game/a.ogg"},
      {opening,
       "/game/\xE3\x82\xAA\xE3\x83\xBC\xE3\x83\x97\xE3\x83\x8B\xE3\x83\xB3\xE3\x82\xB0.mpg"},
      {"..\\..\\home\\player\\.ssh\\id_rsa", ""},
      {"bgm\\..\\..\\secret.ogg", ""},
      {"bgm/../theme.ogg", ""},
      {"\\etc\\passwd", ""},
      {"/etc/passwd", ""},
      {"C:\\Windows\\win.ini", ""},
      {"", ""},
      {".", ""},
  };
  std::vector<std::string> names;
  for (const Case& c : cases)
    names.push_back(c.name);
  const std::vector<MediaPath> paths = BuildMediaPaths("/game", names, platform::IconvCodec());
  ASSERT_EQ(paths.size(), names.size());
  for (std::size_t i = 0; i < paths.size(); ++i)
    EXPECT_EQ(paths[i].path, cases[i].path) << cases[i].name;
  // The name stays as the list gives it, up to its zero byte, for the messages that name it.
  EXPECT_EQ(paths[1].name, "bgm\\01.ogg");
  EXPECT_EQ(paths[3].name, "a.ogg");
  EXPECT_EQ(paths[4].name,
            "\xE3\x82\xAA\xE3\x83\xBC\xE3\x83\x97\xE3\x83\x8B\xE3\x83\xB3\xE3\x82\xB0.mpg");
  EXPECT_EQ(paths[5].name, "..\\..\\home\\player\\.ssh\\id_rsa");
}

}  // namespace
}  // namespace quill
