// Building the save image of the running game (taken when a button with the snapshot flag is
// used, before its menu script runs), and the scene caption that becomes its title.
#include <cstring>
#include <span>

#include "resources/save_strings.h"
#include "save/save_image.h"
#include "script/main_executive.h"

namespace quill {
namespace {

void PutInt(ByteBuffer& b, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                 static_cast<std::uint8_t>(u >> 16),
                                 static_cast<std::uint8_t>(u >> 24)};
  b.Append(bytes, 4);
}

void PutBlob(ByteBuffer& b, const std::uint8_t* bytes, std::int32_t n) {
  PutInt(b, n);
  if (n > 0)
    b.Append(bytes, static_cast<std::size_t>(n));
}

std::uint8_t At(const std::string& s, std::size_t i) {
  return i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0;
}

// A pair appended as a C string of its two bytes: it stops at a zero byte.
void AppendPair(std::string& out, std::uint8_t first, std::uint8_t second) {
  if (first == 0)
    return;
  out += static_cast<char>(first);
  if (second != 0)
    out += static_cast<char>(second);
}

}  // namespace

std::string MainExecutive::SaveDescription() {
  std::string d;
  const std::string& page = textWin.PageText();
  if (!page.empty()) {
    for (std::size_t i = 0; i < page.size();) {
      if (At(page, i) == 0xFF && At(page, i + 1) == 0xFF) {
        // A ruby group: its marker, count, ruby characters and base count are dropped, its
        // base characters kept. A count that is negative or runs past the text ends the walk
        // (it would walk backwards or out of the page).
        const int n = static_cast<std::int8_t>(At(page, i + 2));
        if (n < 0 || i + 4 + 2 * static_cast<std::size_t>(n) > page.size())
          break;
        i += 4 + 2 * static_cast<std::size_t>(n);
        continue;
      }
      AppendPair(d, At(page, i), At(page, i + 1));
      i += 2;
    }
  } else if (choiceList.Flag() == 1) {
    if (const CSelectWin* w = textWin.ChoiceWindowOfKind(); w != nullptr) {
      d = resources::kChoicesDescriptionHead;
      for (const std::string& text : w->texts) {
        const std::string wrapped =
            resources::kChoiceOpenQuote + text + resources::kChoiceCloseQuote;
        for (std::size_t i = 0; i < wrapped.size();) {
          // A line-end mark is skipped by one byte. It never ends a two-byte character, so
          // a byte before it is a one-byte character, which is kept.
          if (At(wrapped, i) == 0xFE) {
            ++i;
            continue;
          }
          if (At(wrapped, i + 1) == 0xFE) {
            AppendPair(d, At(wrapped, i), 0);
            i += 2;
            continue;
          }
          AppendPair(d, At(wrapped, i), At(wrapped, i + 1));
          i += 2;
        }
      }
      d += "\xFE\xFE";
    }
  }
  if (d.size() > kSaveDescriptionLimit)
    d.resize(kSaveDescriptionLimit);
  return d;
}

std::vector<SpriteRecord> MainExecutive::StripWindowSprites() {
  textWin.StopWaitIcon(draw, lzw, updateRects);
  const auto eraseShown = [&](AnimationSet& s) {
    draw.EraseSprite(s.GetEventPicture(1), s.number);
  };
  if (textWin.windowKind == 2) {
    GGClickableMap& bar = textWin.CurrentBar();
    for (const auto& b : bar.buttons) {
      AnimationSet* s = draw.OwnerSet(b->set);
      if (s == nullptr || s->shownFlag == 0)
        continue;
      eraseShown(*s);
      if (s->animatedFlag != 0) {
        draw.StopSetAnimation(lzw, *s, nullptr, 0);
        s->playback.Reset();
      }
    }
    if (AnimationSet* base = draw.OwnerSet(bar.baseSet); base != nullptr && base->shownFlag != 0) {
      eraseShown(*base);
      if (base->animatedFlag != 0) {
        draw.StopSetAnimation(lzw, *base, nullptr, 0);
        base->playback.Reset();
      }
    }
    for (const std::int32_t t : bar.staticSets) {
      if (AnimationSet* s = draw.OwnerSet(t); s != nullptr && s->shownFlag != 0)
        eraseShown(*s);
    }
  }
  // The choice picture is built again by the loader; the running game gets its sprite back
  // after the renderer's blob (the redraw of the window's buttons does not bring it).
  std::vector<SpriteRecord> choiceSprites;
  for (const CSelectWin* w : {static_cast<const CSelectWin*>(&textWin.popupWin),
                              static_cast<const CSelectWin*>(&textWin.selectpopWin)}) {
    if (w->shown == 0)
      continue;
    const SpriteRecord& choiceSprite = choiceList.Sprite();
    SpriteRecord r = draw.FindSprite(choiceSprite.pictureNumber, choiceSprite.owner);
    if (r.picture)
      choiceSprites.push_back(std::move(r));
    draw.EraseSprite(choiceSprite.pictureNumber, choiceSprite.owner);
  }
  return choiceSprites;
}

void MainExecutive::BuildSaveImage() {
  draw.MakeThumbnail();
  ByteBuffer& image = saveImage;
  image.Clear();
  PutInt(image, dataVersion);
  PutBlob(image, draw.thumbnailBuffer.data(), draw.thumbnailBuffer.capacity());
  PutBlob(image, reinterpret_cast<const std::uint8_t*>(sceneCaption.data()),
          static_cast<std::int32_t>(sceneCaption.size()));
  const std::string description = SaveDescription();
  PutBlob(image, reinterpret_cast<const std::uint8_t*>(description.data()),
          static_cast<std::int32_t>(description.size()));

  const auto put = [&](CData& object) {
    PutBlob(image, object.Buffer().data(), object.Buffer().size());
  };
  Save();
  put(*this);
  sound.Save();
  put(sound);
  textWin.Save();
  put(textWin);
  textWin.selectWin.Save();
  put(textWin.selectWin);
  textWin.popupWin.Save();
  put(textWin.popupWin);
  textWin.popupWin.SaveExtra();
  put(textWin.popupWin);
  textWin.selectpopWin.Save();
  put(textWin.selectpopWin);
  textWin.selectpopWin.SaveExtra();
  put(textWin.selectpopWin);
  const std::vector<SpriteRecord> choiceSprites = StripWindowSprites();
  draw.Save();
  put(draw);
  RedrawTextWindowButtons();
  for (const SpriteRecord& r : choiceSprites)
    draw.AddSprite(r.picture, r.pictureNumber, r.x, r.y, r.layer, r.owner, r.shown, r.stage,
                   r.releaseMarker);
}

void MainExecutive::SetSceneCaption() {
  ReadStringArg("");
  const std::string& operand = operands.stringArgs.back();
  if (operand.empty() || static_cast<std::uint8_t>(operand[0]) == 0) {
    sceneCaption.clear();
    return;
  }
  // Appended, not replaced: a scene sets its caption by an empty operand and then the text.
  sceneCaption += ScriptOperands::ClearText(operand);
}

}  // namespace quill
