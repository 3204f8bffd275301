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

  const std::string file = JapaneseFontFile();
  ImFont* font = nullptr;
  if (!file.empty()) {
    ImFontConfig config;
    config.OversampleH = 1;  // a few thousand glyphs: keep the atlas small and quick to build
    config.OversampleV = 1;
    config.PixelSnapH = true;
    font = io.Fonts->AddFontFromFileTTF(file.c_str(), kFontPixels, &config,
                                        io.Fonts->GetGlyphRangesJapanese());
  }
  if (font == nullptr)
    font = io.Fonts->AddFontDefault();
  io.Fonts->Build();  // the font's size is known once the atlas is built
  const float fontSize = font->FontSize;
  menuBarHeight_ = static_cast<int>(std::ceil(fontSize + ImGui::GetStyle().FramePadding.y * 2.0f));

  // SDL's software renderer places vertices on whole pixels and samples textures at the nearest
  // texel: the lines ImGui draws as textured strips would land half a pixel off. Solid strips
  // fall on the same pixels as a graphics card draws the textured ones.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
    ImGui::GetStyle().AntiAliasedLines = false;

  ImGui_ImplSDL2_InitForSDLRenderer(window);
  ImGui_ImplSDLRenderer_Init(renderer);
  // Once the atlas is in its texture, neither the font file (6 MB for the Japanese face) nor the
  // atlas' own pixels (5 MB) are used again: the atlas is built once.
  ImGui_ImplSDLRenderer_CreateDeviceObjects();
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

void ImGuiLayer::NewFrame() {
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiLayer::BeginScaled(float scale) {
  if (scaled_ || scale == 1.0f)
    return;
  scaled_ = true;
  unscaledStyle_ = std::make_unique<ImGuiStyle>(ImGui::GetStyle());
  ImGui::GetStyle().ScaleAllSizes(scale);
  ImGui::GetIO().FontGlobalScale = scale;
  // The font's size is taken again with the new factor.
  ImGui::PushFont(ImGui::GetFont());
}

void ImGuiLayer::EndScaled() {
  if (!scaled_)
    return;
  scaled_ = false;
  ImGui::GetIO().FontGlobalScale = 1.0f;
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
