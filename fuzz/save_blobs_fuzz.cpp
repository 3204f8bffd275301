// The readers of the blobs a save image keeps per object: the message window's choice list, the
// popup and select-pop lists with their layout blobs, an animation set's blob and a clickable
// map's. The first byte picks the reader; the rest is the blob. After each load the window or
// set is used the way a loaded game uses it next: parked and brought back, laid out, drawn and
// hovered, played and saved again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "animation/animation_set.h"
#include "fuzz_text_window.h"
#include "graphics/gg_clickable_map.h"
#include "script/mt_random.h"

namespace {

// The value of the page's choice kind that draws the popup list.
constexpr int kPopupKind = 3;

struct Window : quill::fuzz::TextWindow {
  Window() : TextWindow(quill::fuzz::SmallWindowKeys()) {}
};

void Draw(Window& w, int kind) {
  quill::CTextWin& win = w.win;
  win.SetChoiceKind(kind);
  win.DrawChoices(w.screen);
  win.HoverChoices(w.screen, 20, 120);
  win.HoverChoices(w.screen, -1, -1);
}

void LoadChoiceList(Window& w, std::span<const std::uint8_t> in) {
  quill::CSelectWin& list = w.win.Choices().selectWin;
  list.LoadBlob(in.data(), in.size());
  quill::CSelectWin parked;
  parked.CopyFrom(list);
  list.CopyFrom(parked);
  Draw(w, 0);
  list.Save();
  list.Reset();
}

void LoadPopup(Window& w, std::span<const std::uint8_t> in) {
  quill::PopupWindow& popup = w.win.Choices().popupWin;
  popup.LoadBlob(in.data(), in.size());
  popup.LoadExtraBlob(in.data(), in.size());
  quill::PopupWindow parked;
  parked.CopyFrom(popup);
  popup.CopyFrom(parked);
  popup.ComputeLayout(w.win.Metrics().charWidth, w.win.Metrics().charHeight);
  Draw(w, kPopupKind);
  popup.SaveExtra();
  popup.Save();
  popup.EmptyList();
}

void LoadSelectpop(Window& w, std::span<const std::uint8_t> in) {
  quill::SelectpopWindow& list = w.win.Choices().selectpopWin;
  list.LoadBlob(in.data(), in.size());
  list.LoadExtraBlob(in.data(), in.size());
  quill::SelectpopWindow parked;
  parked.CopyFrom(list);
  list.CopyFrom(parked);
  w.win.DrawSelectpopChoices(w.screen);
  w.win.HoverSelectpopChoices(w.screen, 20, 120);
  list.SaveExtra();
  list.Save();
  list.Reset();
}

void LoadAnimationSet(std::span<const std::uint8_t> in) {
  // A set with two picture states and one clip state, the clip without frames.
  static const quill::AnimationData clip;
  quill::AnimationSet set;
  set.pictures = {0, 10, 11};
  for (const std::int32_t p : set.pictures)
    set.AddPictureUse(p);
  set.clips = {&clip};
  set.placementPositions[0] = {4, 5};
  set.saveBuffer.Append(in.data(), in.size());
  set.Load();
  set.CurrentClip();
  for (const std::int32_t e : {-1, 0, 1})
    set.GetEventPicture(e);
  set.PlacementPosition(set.placement);
  quill::MTRandom random(1);
  for (std::size_t row = 0; row < set.playback.rowFrameIndexes.size() && row < 64; ++row)
    set.playback.StepFrameProgram(16, random, row);
  if (set.animatedFlag == 1)
    set.StartPlayback(random);
  // What the set writes again reads back the same way.
  set.Save();
  set.Load();
}

void LoadClickableMap(std::span<const std::uint8_t> in) {
  quill::GGClickableMap map;
  map.LoadBlob(in.data(), in.size());
  map.Save();
}

}  // namespace

// fontconfig loses a few bytes while it parses its configuration, once per process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Window w;
  if (size == 0)
    return 0;
  const std::span<const std::uint8_t> in(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
      LoadChoiceList(w, in);
      break;
    case 1:
      LoadPopup(w, in);
      break;
    case 2:
      LoadSelectpop(w, in);
      break;
    case 3:
      LoadAnimationSet(in);
      break;
    default:
      LoadClickableMap(in);
      break;
  }
  return 0;
}
