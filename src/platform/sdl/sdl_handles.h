// Owning handles for SDL objects.
#pragma once

#include <SDL.h>

#include <memory>

namespace quill::platform {

// Lets unique_ptr free each SDL type through the matching call, chosen by overload.
// SDL_DestroyRenderer also frees its textures, so texture handles must be reset before their
// renderer is destroyed, never after.
struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using SdlWindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using SdlRendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SdlTextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlSurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;

}  // namespace quill::platform
