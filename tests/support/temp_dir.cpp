/*
 * Creates a uniquely named folder with mkdtemp; if that fails, the path stays empty and the
 * destructor removes nothing.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <system_error>

namespace quill::test {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "quill-test-XXXXXX").string();
  if (mkdtemp(templ.data()) != nullptr)
    path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty())
    std::filesystem::remove_all(path_, ec);
}

}  // namespace quill::test
