/*
 * Resolves a path component by component from its root, taking a component as spelled where it
 * exists and otherwise scanning its folder for the first entry that differs only in ASCII case.
 */
#include "platform/common/file_lookup.h"

#include <filesystem>
#include <system_error>

namespace quill::platform {
namespace {

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Bytes outside A to Z, such as those of UTF-8 kana, must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i]))
      return false;
  }
  return true;
}

}  // namespace

std::string FindFileIgnoringCase(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path.empty())
    return {};
  if (fs::exists(path, ec))
    return path;
  const fs::path wanted(path);
  fs::path found = wanted.root_path();
  for (const fs::path& part : wanted.relative_path()) {
    const fs::path next = found / part;
    if (fs::exists(next, ec)) {
      found = next;
      continue;
    }
    // A relative path starts with found empty; "." is only scanned and never enters the result.
    const fs::path folder = found.empty() ? fs::path(".") : found;
    bool matched = false;
    // A folder that cannot be read sets ec, which ends the scan unmatched.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (SameIgnoringAsciiCase(it->path().filename().string(), part.string())) {
        found /= it->path().filename();
        matched = true;
        break;
      }
    }
    if (!matched)
      return {};
  }
  return found.string();
}

}  // namespace quill::platform
