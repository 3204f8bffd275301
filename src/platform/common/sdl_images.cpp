#include "platform/common/sdl_images.h"

#include "platform/common/gif_decoder.h"
#include "platform/common/sdl_allocation_limit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace quill::platform {
namespace {

// Pictures larger than this are refused before the decoder allocates for them: a damaged header
// must not make it reserve gigabytes.
constexpr std::int64_t kMaxPixels = std::int64_t{8192} * 8192;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::int32_t Le32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) |
                                   (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24));
}

// The size a file's header declares, for the formats whose decoders allocate from it.
std::optional<std::int64_t> DeclaredPixels(std::span<const std::uint8_t> f) {
  const std::size_t n = f.size();
  if (n >= 26 && f[0] == 'B' && f[1] == 'M') {
    const std::int64_t w = Le32(&f[18]);
    const std::int64_t h = Le32(&f[22]);
    return (w < 0 ? -w : w) * (h < 0 ? -h : h);
  }
  if (n >= 4 && f[0] == 0xFF && f[1] == 0xD8) {
    // Walk the JPEG segments to the first start-of-frame.
    std::size_t i = 2;
    while (i + 4 <= n && f[i] == 0xFF) {
      const std::uint8_t marker = f[i + 1];
      const std::size_t length = (std::size_t{f[i + 2]} << 8) | f[i + 3];
      const bool frame =
          marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame && i + 9 <= n) {
        const std::int64_t h = (f[i + 5] << 8) | f[i + 6];
        const std::int64_t w = (f[i + 7] << 8) | f[i + 8];
        return w * h;
      }
      i += 2 + length;
    }
  }
  return std::nullopt;
}

bool IsLoadedFormat(SDL_RWops* rw) {
  return IMG_isBMP(rw) || IMG_isJPG(rw) || IMG_isICO(rw) || IMG_isCUR(rw);
}

}  // namespace

SdlImages::SdlImages() {
  // The walk of the headers above cannot follow every decoder's reading of a damaged file.
  LimitSdlAllocations();
}

ImageDecodeResult SdlImages::Decode(std::span<const std::uint8_t> file, DecodedImage& out) {
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (file.empty() || file.size() > 0x7FFFFFFF || rw == nullptr) {
    if (rw != nullptr)
      SDL_RWclose(rw);
    return ImageDecodeResult::kNoStream;
  }
  if (file.size() >= 3 && std::memcmp(file.data(), "GIF", 3) == 0) {
    // GIF files are read by our own decoder: the library's misreads damaged ones.
    SDL_RWclose(rw);
    return DecodeGif(file, kMaxPixels, out) ? ImageDecodeResult::kOk
                                            : ImageDecodeResult::kNotLoaded;
  }
  const std::optional<std::int64_t> declared = DeclaredPixels(file);
  if (!IsLoadedFormat(rw) || (declared && *declared > kMaxPixels)) {
    SDL_RWclose(rw);
    return ImageDecodeResult::kNotLoaded;
  }
  SurfacePtr loaded(IMG_Load_RW(rw, 1));
  if (!loaded || loaded->w <= 0 || loaded->h <= 0 ||
      std::int64_t{loaded->w} * loaded->h > kMaxPixels)
    return ImageDecodeResult::kNotLoaded;

  // Render onto black, so transparent pixels come out black as on a fresh bitmap.
  SurfacePtr target(
      SDL_CreateRGBSurfaceWithFormat(0, loaded->w, loaded->h, 24, SDL_PIXELFORMAT_BGR24));
  if (!target)
    return ImageDecodeResult::kNotRendered;
  SDL_FillRect(target.get(), nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  if (SDL_BlitSurface(loaded.get(), nullptr, target.get(), nullptr) != 0)
    return ImageDecodeResult::kNotRendered;

  const int w = target->w;
  const int h = target->h;
  const std::size_t row = static_cast<std::size_t>(w) * 3;
  out.width = w;
  out.height = h;
  out.pixels.resize(row * static_cast<std::size_t>(h));
  if (SDL_LockSurface(target.get()) != 0)
    return ImageDecodeResult::kNotRendered;
  const auto* bits = static_cast<const std::uint8_t*>(target->pixels);
  for (int r = 0; r < h; ++r) {
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(h - 1 - r) * row,
                bits + static_cast<std::size_t>(r) * static_cast<std::size_t>(target->pitch), row);
  }
  SDL_UnlockSurface(target.get());
  return ImageDecodeResult::kOk;
}

}  // namespace quill::platform
