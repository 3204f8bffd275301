// Dear ImGui drawn with the main window's SDL renderer: its context, a font with Japanese
// glyphs, and frames on demand.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

struct ImFont;
struct ImGuiStyle;

namespace quill::platform {

class ImGuiLayer {
 public:
  ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Height of the main menu bar in pixels.
  int MenuBarHeight() const { return menuBarHeight_; }

  void ProcessEvent(const SDL_Event& e);
  // Takes the pointer's place in the window from SDL's mouse events of every kind (and that it
  // left the window); ImGui's frames see it there. ImGui's SDL backend asks for the pointer's
  // place on the screen at each frame, and SDL on X11 answers from a cache that only raw input
  // moves: a pointer moved without it (warped, or by a test's or a tablet's client) stayed over
  // the menu bar for ImGui, which then took the next click in the game area as its own.
  void TrackPointer(const SDL_Event& e);
  // Begins a frame whose scaled part (BeginScaled) is drawn at scale: the dialogs' font is made
  // again at its size in pixels when the scale changed since the last frame.
  void NewFrame(float scale);
  // What is drawn between the two, within a frame, is drawn at the scale NewFrame was given:
  // fonts, frames, paddings and spacings (a prompt's own sizes in pixels are its to scale).
  void BeginScaled();
  void EndScaled();
  // Ends the frame and draws it over what the renderer holds.
  void Render();

  // As of the last frame: the pointer is over ImGui or one of its popups is open, so ImGui
  // draws hover highlights. Outside a prompt the only ImGui window beside the popups is the menu
  // bar, so where a mouse event goes is told by the event's place and PopupOpen.
  bool WantsMouse() const { return wantsMouse_; }
  // As of the last frame: a menu of the bar (or another popup) is open and takes the keys.
  bool PopupOpen() const { return popupOpen_; }

 private:
  // The atlas holds the menu bar's font and, at another scale, the dialogs' font at its own size
  // in pixels: glyphs are rasterised at the size they are shown, where a font scaled down from
  // the atlas drops whole rows and columns of a kanji's strokes. Made before the first frame and
  // again when the scale changes; the atlas keeps neither the font file nor its pixels after.
  void BuildFonts(float scale);

  std::string fontFile_;  // the Japanese font, empty when there is none (ImGui's own font then)
  ImFont* menuFont_ = nullptr;
  ImFont* dialogFont_ = nullptr;
  float fontScale_ = 1.0f;  // the scale dialogFont_ was made for
  float pointerX_ = 0.0f;
  float pointerY_ = 0.0f;
  bool pointerIn_ = false;
  int menuBarHeight_ = 0;
  bool scaled_ = false;
  std::unique_ptr<ImGuiStyle> unscaledStyle_;  // the style while BeginScaled has changed it
  bool wantsMouse_ = false;
  bool popupOpen_ = false;
};

}  // namespace quill::platform
