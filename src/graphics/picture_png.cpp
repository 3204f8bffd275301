// PNG pictures through libpng, read from memory. libpng reports errors by longjmp, so every
// object that lives across the library's calls belongs to PngJob, which outlives the jump.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "graphics/c_picture.h"
#include "graphics/picture_item.h"

namespace quill {
namespace {

// zlib never packs more than about 1032 bytes into one; a file claiming more rows than its
// bytes can hold is refused before anything is reserved for them.
constexpr std::int64_t kMaxInflation = 1032;

struct PngJob {
  std::span<const std::uint8_t> file;
  // Stays between 0 and file.size(), so the room left, file.size() - position, cannot wrap below
  // zero.
  std::size_t position = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_infop endInfo = nullptr;
  // The entries of rows point into this buffer, so it must not be resized once they are set.
  std::vector<std::uint8_t> work;
  std::vector<png_bytep> rows;
  // Empty means no failure so far; both a libpng error and a refusal in ReadRows fill it.
  std::string error;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int channels = 0;
};

void MemoryRead(png_structp png, png_bytep out, png_size_t length) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  // A short read is an error, not a partial copy: with 10 bytes in the file and position at 8, a
  // request for 4 exceeds the 2 left and ends the decode.
  if (length > job->file.size() - job->position)
    png_error(png, "png_mem_read_func failed");
  std::memcpy(out, job->file.data() + job->position, length);
  job->position += length;
}

// libpng requires that an error handler never returns. The message is stored in the job first,
// because the jump abandons the frames between here and RunGuarded.
void OnError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  job->error = message != nullptr ? message : "png error";
  png_longjmp(png, 1);
}

// Warnings are dropped and decoding goes on.
void OnWarning(png_structp, png_const_charp) {}

// Reads the header and the rows into job.work, the file's first row last (bottom-up). Runs
// inside the setjmp frame; holds nothing that needs destroying itself.
void ReadRows(PngJob& job) {
  png_set_read_fn(job.png, &job, MemoryRead);
  png_set_user_limits(job.png, kMaxPictureSide, kMaxPictureSide);
  png_read_info(job.png, job.info);
  int depth = 0;
  int colourType = 0;
  int interlace = 0;
  png_get_IHDR(job.png, job.info, &job.width, &job.height, &depth, &colourType, &interlace, nullptr,
               nullptr);
  // No format conversion is asked of libpng, so grey, palette and 16-bit files are refused here;
  // the loops in DecodePngFile count on 3 or 4 bytes a pixel.
  if (depth != 8 || (colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGBA)) {
    job.error = "only 8-bit RGB and RGBA pictures are read";
    return;
  }
  job.channels = colourType == PNG_COLOR_TYPE_RGB ? 3 : 4;
  const std::int64_t pixels = std::int64_t{job.width} * job.height;
  const std::int64_t rowBytes = std::int64_t{job.width} * job.channels;
  // The 1 added to rowBytes is the filter byte that precedes each row in the packed data. A
  // 100-byte file can unpack to at most 103200 bytes, so a 200 x 200 RGB picture, needing 200 x
  // 601 = 120200, is refused.
  if (pixels > kMaxPicturePixels ||
      job.height * (rowBytes + 1) > kMaxInflation * static_cast<std::int64_t>(job.file.size())) {
    job.error = "picture larger than its file can hold";
    return;
  }
  // Gives 7 passes for an interlaced file and 1 otherwise. It has to come before
  // png_read_update_info, which fixes the row layout.
  const int passes = png_set_interlace_handling(job.png);
  png_read_update_info(job.png, job.info);
  job.work.assign(static_cast<std::size_t>(pixels * job.channels), 0);
  job.rows.resize(job.height);
  for (png_uint_32 r = 0; r < job.height; ++r) {
    // In a picture 3 rows high, file row 0 goes to buffer row 2 and file row 2 to buffer row 0.
    job.rows[r] = job.work.data() +
                  static_cast<std::size_t>(job.height - 1 - r) * static_cast<std::size_t>(rowBytes);
  }
  // Each pass of an interlaced file fills in only some pixels, so all passes must be given the
  // same row buffers.
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 r = 0; r < job.height; ++r)
      png_read_row(job.png, job.rows[r], nullptr);
  }
  // Reads on to the end chunk, so a file cut off after its pixels still fails.
  png_read_end(job.png, job.endInfo);
}

bool RunGuarded(PngJob& job) {
  // The jump lands here with a nonzero value. This frame must still be active when libpng reports
  // an error, which is why ReadRows is called from within it.
  if (setjmp(png_jmpbuf(job.png)))
    return false;
  ReadRows(job);
  return job.error.empty();
}

}  // namespace

bool DecodePngFile(std::span<const std::uint8_t> png, CPicture& picture, std::string& error) {
  PngJob job;
  job.file = png;
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
  if (job.png == nullptr) {
    error = "png_create_read_struct failed";
    return false;
  }
  job.info = png_create_info_struct(job.png);
  job.endInfo = png_create_info_struct(job.png);
  // The short circuit keeps libpng from running without its info structs; job.error then stays
  // empty, which selects the fallback message below.
  const bool ok = job.info != nullptr && job.endInfo != nullptr && RunGuarded(job);
  // Runs after success and failure alike, and before picture is touched, so a failed decode leaves
  // the caller's picture as it was.
  png_destroy_read_struct(&job.png, job.info != nullptr ? &job.info : nullptr,
                          job.endInfo != nullptr ? &job.endInfo : nullptr);
  if (!ok) {
    error = job.error.empty() ? "png_create_info_struct failed" : job.error;
    return false;
  }

  const int w = static_cast<int>(job.width);
  const int h = static_cast<int>(job.height);
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  picture.height = h;
  picture.width = w;
  picture.colourPlane.SetCapacity(static_cast<std::int32_t>(3 * n));
  std::uint8_t* colour = picture.colourPlane.data();
  const std::uint8_t* s = job.work.data();
  if (job.channels == 3) {
    for (std::size_t i = 0; i < n; ++i, s += 3) {
      // The file's red, green, blue become blue, green, red: a pixel 10, 20, 30 is stored as 30,
      // 20, 10.
      colour[3 * i] = s[2];
      colour[3 * i + 1] = s[1];
      colour[3 * i + 2] = s[0];
    }
    // Every pixel is opaque: the picture is drawn as an opaque rectangle, which writes what
    // all-set flag planes would, and keeps no flag planes.
    picture.opaqueFlags.Free();
    picture.blendFlags.Free();
    picture.flags = 0;
    picture.colourSize = static_cast<int>(3 * n);
    picture.pixelCount = static_cast<int>(n);
    // The alpha plane is neither freed nor resized for an RGB file, so its size is taken from the
    // capacity it already has.
    picture.alphaSize = picture.alphaPlane.capacity();
  } else {
    picture.opaqueFlags.SetCapacity(static_cast<std::int32_t>(n));
    picture.blendFlags.SetCapacity(static_cast<std::int32_t>(n));
    std::uint8_t* opaque = picture.opaqueFlags.data();
    std::uint8_t* blend = picture.blendFlags.data();
    picture.alphaPlane.SetCapacity(static_cast<std::int32_t>(3 * n));
    std::uint8_t* alpha = picture.alphaPlane.data();
    for (std::size_t i = 0; i < n; ++i, s += 4) {
      colour[3 * i] = s[2];
      colour[3 * i + 1] = s[1];
      colour[3 * i + 2] = s[0];
      // The alpha is repeated for each channel, so a colour byte and its alpha share one index.
      alpha[3 * i] = alpha[3 * i + 1] = alpha[3 * i + 2] = s[3];
      // Alpha 0 gives blend 1 and opaque 0, alpha 128 gives 1 and 1, alpha 255 gives 0 and 1.
      blend[i] = s[3] != 255 ? 1 : 0;
      opaque[i] = s[3] != 0 ? 1 : 0;
    }
    picture.flags = kPictureTransparent | kPictureFlagPlanes | kPictureAlphaPlane;
    picture.colourSize = picture.alphaSize = static_cast<int>(3 * n);
    picture.pixelCount = static_cast<int>(n);
  }
  return true;
}

bool CPicture::DecodePng(std::span<const std::uint8_t> item) {
  const std::optional<std::span<const std::uint8_t>> file = ItemPayload(item);
  if (!file)
    return false;
  std::string error;
  // The error text is dropped here; the caller learns only that decoding failed.
  return DecodePngFile(*file, *this, error);
}

}  // namespace quill
