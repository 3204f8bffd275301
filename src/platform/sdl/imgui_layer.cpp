#include "platform/sdl/imgui_layer.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cmath>
#include <string>

#include "platform/sdl/japanese_font.h"

namespace quill::platform {
namespace {

constexpr float kFontPixels = 16.0f;

}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no layout file next to the game
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  // A dialog or message box does not darken the game behind it. ImGui fades its darkening in
  // over the frames drawn, and a modal loop draws frames only on input, so the game behind an
  // open dialog would change shade with each key or mouse move.
  ImGui::GetStyle().Colors[ImGuiCol_ModalWindowDimBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.0f);
  // Dialogs and boxes are solid, as the system's own are: the game does not show through.
  for (const ImGuiCol c : {ImGuiCol_WindowBg, ImGuiCol_PopupBg, ImGuiCol_ChildBg})
    ImGui::GetStyle().Colors[c].w = ImGui::GetStyle().Colors[c].w > 0.0f ? 1.0f : 0.0f;

  fontFile_ = JapaneseFontFile();
  ImGui_ImplSDL2_InitForSDLRenderer(window);
  ImGui_ImplSDLRenderer_Init(renderer);
  BuildFonts(1.0f);
  const float fontSize = menuFont_->FontSize;
  menuBarHeight_ = static_cast<int>(std::ceil(fontSize + ImGui::GetStyle().FramePadding.y * 2.0f));

  // SDL's software renderer places vertices on whole pixels and samples textures at the nearest
  // texel: the lines ImGui draws as textured strips would land half a pixel off. Solid strips
  // fall on the same pixels as a graphics card draws the textured ones.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
    ImGui::GetStyle().AntiAliasedLines = false;
}

void ImGuiLayer::BuildFonts(float scale) {
  ImGuiIO& io = ImGui::GetIO();
  ImGui_ImplSDLRenderer_DestroyFontsTexture();
  io.Fonts->Clear();
  auto add = [&](float pixels) {
    ImFont* font = nullptr;
    if (!fontFile_.empty()) {
      ImFontConfig config;
      config.OversampleH = 1;  // a few thousand glyphs: keep the atlas small and quick to build
      config.OversampleV = 1;
      config.PixelSnapH = true;
      font = io.Fonts->AddFontFromFileTTF(fontFile_.c_str(), pixels, &config,
                                          io.Fonts->GetGlyphRangesJapanese());
    }
    if (font == nullptr) {
      ImFontConfig config;
      config.SizePixels = std::round(13.0f * pixels / kFontPixels);
      font = io.Fonts->AddFontDefault(&config);
    }
    return font;
  };
  menuFont_ = add(kFontPixels);
  dialogFont_ = scale == 1.0f ? menuFont_ : add(kFontPixels * scale);
  io.FontDefault = menuFont_;
  fontScale_ = scale;
  // The atlas goes into its texture; neither the font file (6 MB for the Japanese face) nor the
  // atlas' own pixels (5 MB at 1x) are used again until the next build.
  ImGui_ImplSDLRenderer_CreateFontsTexture();
  io.Fonts->ClearInputData();
  io.Fonts->ClearTexData();
}

ImGuiLayer::~ImGuiLayer() {
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& e) {
  ImGui_ImplSDL2_ProcessEvent(&e);
}

void ImGuiLayer::TrackPointer(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    pointerX_ = static_cast<float>(e.motion.x);
    pointerY_ = static_cast<float>(e.motion.y);
    pointerIn_ = true;
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    pointerX_ = static_cast<float>(e.button.x);
    pointerY_ = static_cast<float>(e.button.y);
    pointerIn_ = true;
  } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) {
    pointerIn_ = false;
  }
}

void ImGuiLayer::NewFrame(float scale) {
  if (scale != fontScale_)
    BuildFonts(scale);
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  if (pointerIn_)
    ImGui::GetIO().MousePos = ImVec2(pointerX_, pointerY_);
  ImGui::NewFrame();
}

void ImGuiLayer::BeginScaled() {
  if (scaled_ || fontScale_ == 1.0f)
    return;
  scaled_ = true;
  unscaledStyle_ = std::make_unique<ImGuiStyle>(ImGui::GetStyle());
  ImGui::GetStyle().ScaleAllSizes(fontScale_);
  ImGui::PushFont(dialogFont_);
}

void ImGuiLayer::EndScaled() {
  if (!scaled_)
    return;
  scaled_ = false;
  ImGui::PopFont();
  ImGui::GetStyle() = *unscaledStyle_;
}

void ImGuiLayer::Render() {
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  popupOpen_ = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
  wantsMouse_ = ImGui::GetIO().WantCaptureMouse || popupOpen_;
}

}  // namespace quill::platform
