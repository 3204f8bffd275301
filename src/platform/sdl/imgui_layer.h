// Dear ImGui drawn with the main window's SDL renderer: its context, a font with Japanese
// glyphs, and frames on demand.
#pragma once

#include <SDL.h>

#include <memory>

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
  void NewFrame();
  // What is drawn between the two, within a frame, is drawn scale times its size: fonts, frames,
  // paddings and spacings (a prompt's own sizes in pixels are its to scale).
  void BeginScaled(float scale);
  void EndScaled();
  // Ends the frame and draws it over what the renderer holds.
  void Render();

  // As of the last frame: the pointer is over ImGui or one of its popups is open, so mouse
  // input belongs to ImGui.
  bool WantsMouse() const { return wantsMouse_; }
  // As of the last frame: a menu of the bar (or another popup) is open and takes the keys.
  bool PopupOpen() const { return popupOpen_; }

 private:
  int menuBarHeight_ = 0;
  bool scaled_ = false;
  std::unique_ptr<ImGuiStyle> unscaledStyle_;  // the style while BeginScaled has changed it
  bool wantsMouse_ = false;
  bool popupOpen_ = false;
};

}  // namespace quill::platform
