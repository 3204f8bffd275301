/*
 * Runs the picture command: reads a source file, turns it into one item of the requested kind and
 * writes that to the given path. The item is completed in memory first, so a failed conversion
 * leaves the output file untouched. The result is 0 on success, 1 when a file cannot be used and 2
 * for wrong arguments.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/commands.h"
#include "kit/file_io.h"
#include "kit/picture_writer.h"

namespace quill::kit {
namespace {

// Prints its own message on failure, so callers only need to return.
std::optional<RgbaImage> LoadPng(const char* path) {
  const std::optional<Bytes> file = ReadFile(path);
  if (!file) {
    std::fprintf(stderr, "quill-kit picture: cannot read %s\n", path);
    return std::nullopt;
  }
  std::string error;
  std::optional<RgbaImage> image = ReadPng(*file, &error);
  if (!image)
    std::fprintf(stderr, "quill-kit picture: %s: %s\n", path, error.c_str());
  return image;
}

}  // namespace

int PictureCommand(std::span<char*> args) {
  if (args.size() < 3) {
    std::fprintf(stderr,
                 "usage: quill-kit picture opaque|masked|alpha|rule|png|common <source> <item> "
                 "[alpha.png]\n");
    return 2;
  }
  const std::string kind = args[0];
  Bytes item;
  // These kinds wrap the file's bytes as they are. For png the decoding is only a check and its
  // pixels are dropped.
  if (kind == "png" || kind == "common") {
    const std::optional<Bytes> file = ReadFile(args[1]);
    if (!file) {
      std::fprintf(stderr, "quill-kit picture: cannot read %s\n", args[1]);
      return 1;
    }
    if (kind == "png" && !ReadPng(*file)) {
      std::fprintf(stderr, "quill-kit picture: %s is not a PNG file\n", args[1]);
      return 1;
    }
    item = kind == "png" ? WrapPngItem(*file) : WrapCommonItem(*file);
  } else {
    const std::optional<RgbaImage> image = LoadPng(args[1]);
    if (!image)
      return 1;
    if (kind == "opaque") {
      item = WriteOwnFormatItem(*image, OwnFormatKind::kOpaque);
    } else if (kind == "masked") {
      item = WriteOwnFormatItem(*image, OwnFormatKind::kMasked);
    } else if (kind == "alpha") {
      std::optional<RgbaImage> perChannel;
      if (args.size() > 3) {
        perChannel = LoadPng(args[3]);
        if (!perChannel)
          return 1;
        // The optional second image must match the first in both dimensions; without it, the
        // writer gets a null pointer.
        if (perChannel->width != image->width || perChannel->height != image->height) {
          std::fprintf(stderr, "quill-kit picture: %s is not the size of %s\n", args[3], args[1]);
          return 1;
        }
      }
      item = WriteOwnFormatItem(*image, OwnFormatKind::kAlpha, perChannel ? &*perChannel : nullptr);
    } else if (kind == "rule") {
      item = WriteRuleItem(*image);
    } else {
      // The source is loaded before the kind is examined, so an unreadable file is reported ahead
      // of an unknown kind.
      std::fprintf(stderr, "quill-kit picture: unknown kind %s\n", kind.c_str());
      return 2;
    }
  }
  if (!WriteFile(args[2], item)) {
    std::fprintf(stderr, "quill-kit picture: cannot write %s\n", args[2]);
    return 1;
  }
  return 0;
}

}  // namespace quill::kit
