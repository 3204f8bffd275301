/*
 * Writes small files into a temporary folder and checks that a mapping holds exactly the bytes on
 * disk, while an empty or absent file yields a null pointer.
 */
#include "platform/common/mapped_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace quill::platform {
namespace {

TEST(MappedFileTest, MapsTheWholeFileOrNothing) {
  test::TempDir dir;
  // The explicit length keeps the zero byte and what follows it; without it the string would end
  // after "font".
  const std::string bytes("font\0bytes\xff", 11);
  std::ofstream(dir.Str() + "/face.ttf", std::ios::binary) << bytes;
  std::ofstream(dir.Str() + "/empty.ttf", std::ios::binary);

  const std::unique_ptr<MappedFile> file = MappedFile::Open(dir.Str() + "/face.ttf");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->Data()), file->Size()), bytes);
  EXPECT_EQ(MappedFile::Open(dir.Str() + "/empty.ttf"), nullptr);
  EXPECT_EQ(MappedFile::Open(dir.Str() + "/missing.ttf"), nullptr);
}

}  // namespace
}  // namespace quill::platform
