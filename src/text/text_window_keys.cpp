// The message window's configuration as the system data holds it.
#include "animation/animation_set.h"
#include "archive/lzw.h"
#include "graphics/c_picture.h"
#include "script/script_exception.h"
#include "text/c_text_win.h"

namespace quill {

TextWindowKeys TextWindowKeysFrom(const LZW& lzw) {
  const SystemKeyTable& k = lzw.System().systemKeys;
  TextWindowKeys keys;
  keys.F = k.Get("F:");
  keys.N = k.Get("N:");
  keys.X = k.Get("X:");
  keys.Y = k.Get("Y:");
  keys.AL = k.Get("AL:");
  keys.AT = k.Get("AT:");
  keys.AR = k.Get("AR:");
  keys.AB = k.Get("AB:");
  keys.M = k.Get("M:");
  keys.NL = k.Get("NL:");
  keys.NT = k.Get("NT:");
  keys.NR = k.Get("NR:");
  keys.NB = k.Get("NB:");
  keys.NM = k.Get("NM:");
  keys.TC = k.Get("TC:");
  keys.TX = k.Get("TX:");
  keys.TY = k.Get("TY:");
  keys.NC = k.Get("NC:");
  keys.NX = k.Get("NX:");
  keys.NY = k.Get("NY:");
  keys.GM = k.Get("GM:");
  keys.W = lzw.System().screenWidth;
  keys.H = lzw.System().screenHeight;
  keys.record2 = lzw.System().textWindowSpecs[0];
  keys.record3 = lzw.System().textWindowSpecs[1];
  keys.record4 = lzw.System().textWindowSpecs[2];
  return keys;
}

void CheckTextWindowKeys(const TextWindowKeys& keys) {
  // The keys that size the glyph surfaces and the drawing loops, held to what the renderer can
  // draw in reasonable time and memory: a font of thousands of pixels costs seconds per glyph
  // and gigabytes of work surfaces.
  struct Bound {
    const char* key;
    int value;
    int low;
    int high;
  };
  const Bound bounds[] = {
      {"F:", keys.F, 0, kMaxFontSize},
      {"N:", keys.N, 0, kMaxWeightStep},
      {"X:", keys.X, 0, kMaxFontSize},
      {"Y:", keys.Y, 0, kMaxFontSize},
  };
  for (const Bound& b : bounds) {
    if (b.value < b.low || b.value > b.high)
      throw ScriptException::Format("system key %s %d is outside %d to %d", b.key, b.value, b.low,
                                    b.high);
  }
}

void CTextWin::InitWindow(LZW& lzw, AnimationSetList sets) {
  if (initialised == 1)
    return;
  const TextWindowKeys keys = TextWindowKeysFrom(lzw);
  CheckTextWindowKeys(keys);
  LoadWindowGraphics(lzw, sets);
  LoadChoicePictures(lzw);
  InitWindow(keys);
  choices_.popupWin.CutFrameTiles();
}

namespace {

// Picture n through the cache; null when the archive cannot give it. The choice windows only
// copy from these pictures, so one the cache holds already keeps the place another holder gave
// it (the window picture may be the same one).
std::shared_ptr<CPicture> CachedPicture(LZW& lzw, int n) {
  std::shared_ptr<CPicture> picture = lzw.GetCachedPicture(n);
  if (picture == nullptr || picture->number == -1) {
    lzw.LoadPicture(n, 0, 0);
    picture = lzw.GetCachedPicture(n);
  }
  if (picture == nullptr || picture->number == -1)
    return nullptr;
  return picture;
}

}  // namespace

void CTextWin::LoadChoicePictures(LZW& lzw) {
  const int frame = lzw.System().systemKeys.Get("P:");
  choices_.popupWin.TakeFramePicture(frame, CachedPicture(lzw, frame));
  const int items[2] = {lzw.System().systemKeys.Get("S:"), lzw.System().systemKeys.Get("US:")};
  for (int i = 0; i < 2; ++i)
    choices_.selectpopWin.TakeItemPicture(i, items[i], CachedPicture(lzw, items[i]));
}

void CTextWin::LoadWindowGraphics(LZW& lzw, AnimationSetList sets) {
  if (windowKind != -1)
    return;
  const int icon = lzw.System().systemKeys.Get("C:");
  if (icon >= 0) {
    lzw.LoadAnimation(icon, 0, 0);
    TakeCachedWaitIcon(lzw);
  }
  const int t = lzw.System().textWindowKind;
  // A missing "T:" reads -1 and names no picture: the window then has no graphics.
  const int pictureCount = lzw.EntryCount('b');
  if (t == kButtonBarWindow) {
    LoadButtonBars(lzw);
  } else if (t >= 0 && t < pictureCount) {
    LoadWindowPicture(lzw);
  } else if (t >= pictureCount && t < pictureCount + lzw.EntryCount('f')) {
    lzw.TextWindowKindToSetIndex();
    LoadWindowPictureFromList(lzw, sets);
  }
}

void CTextWin::LoadButtonBars(LZW& lzw) {
  const ByteBuffer* sections[2] = {&lzw.System().buttonMapSectionA,
                                   &lzw.System().buttonMapSectionB};
  for (int i = 0; i < 2; ++i) {
    GGClickableMap& bar = bars[i];
    const ByteBuffer& section = *sections[i];
    bar.Reset();
    if (section.size() > 0)
      bar.Read(std::span(section.data(), static_cast<std::size_t>(section.size())));
    bar.MakeBar();
    if (bar.HasIndexBitmap())
      lzw.LoadIndexMap(bar);
  }
  windowKind = 2;
}

void CTextWin::LoadWindowPicture(LZW& lzw) {
  const int t = lzw.System().textWindowKind;
  std::shared_ptr<CPicture> picture = lzw.GetCachedPicture(t);
  if (picture == nullptr || picture->number == -1) {
    lzw.LoadPicture(t, 0, 0);
    picture = lzw.GetCachedPicture(t);
  }
  // A picture that cannot be read leaves the window without graphics.
  if (picture == nullptr || picture->number == -1 || picture->width <= 0 || picture->height <= 0)
    return;
  picture->PlaceAt(0, lzw.System().screenHeight - picture->height);
  windowRect = picture->rect.AsRect();
  windowPicture = std::move(picture);
  windowKind = 0;
}

void CTextWin::LoadWindowPictureFromList(LZW& lzw, AnimationSetList sets) {
  const int t = lzw.System().textWindowKind;
  if (t < 0 || static_cast<std::size_t>(t) >= sets.size() || !sets[static_cast<std::size_t>(t)])
    return;
  AnimationSet& set = *sets[static_cast<std::size_t>(t)];
  const int number = set.SelectState(1);
  const auto [x, y] = set.SetPlacement(1);
  std::shared_ptr<CPicture> picture;
  if (number >= 0) {
    lzw.LoadPicture(number, x, y);
    picture = lzw.GetCachedPicture(number);
  }
  // A set without a first state, or whose picture cannot be read, gives no window graphics.
  if (picture == nullptr || picture->number == -1 || picture->width <= 0 || picture->height <= 0) {
    set.ResetState();
    return;
  }
  set.AddPictureUse(number);
  windowRect = picture->rect.AsRect();
  windowPicture = std::move(picture);
  windowSet = &set;
  windowKind = 1;
}

}  // namespace quill
