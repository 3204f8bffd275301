// The save image of the running game, its description and title, and the check that a stored
// image fits this game before anything of the running game is replaced.
#include "save/saved_games.h"

#include <algorithm>

#include "graphics/picture_holds.h"
#include "resources/save_strings.h"
#include "save/put_bytes.h"
#include "script/script_operands.h"

namespace quill {
namespace {

constexpr std::size_t kCaptionLimit = 1023;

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

SavedGames::SavedGames(const Parts& parts, std::function<void()> redrawWindowButtons,
                       platform::Platform& platform, const std::string& caption)
    : parts_(parts),
      redrawWindowButtons_(std::move(redrawWindowButtons)),
      platform_(platform),
      caption_(caption) {}

void SavedGames::SetImage(std::span<const std::uint8_t> bytes) {
  image_.Clear();
  image_.Append(bytes.data(), bytes.size());
}

std::string SavedGames::Description() const {
  std::string d;
  const CTextWin& textWin = parts_.textWin;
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
  } else if (parts_.choiceList.Flag() == 1) {
    if (const CSelectWin* w = textWin.ChoiceWindowOfKind(); w != nullptr) {
      d = resources::kChoicesDescriptionHead;
      for (const std::string& text : w->Texts()) {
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

std::vector<SpriteRecord> SavedGames::StripWindowSprites() {
  CDraw& draw = parts_.draw;
  CTextWin& textWin = parts_.textWin;
  LZW& lzw = parts_.lzw;
  textWin.StopWaitIcon(draw, lzw, parts_.updateRects);
  const auto eraseShown = [&](AnimationSet& s) {
    draw.EraseSprite(s.GetEventPicture(1), s.number);
  };
  if (textWin.IsButtonBar()) {
    GGClickableMap& bar = textWin.CurrentBar();
    for (const auto& b : bar.Buttons()) {
      AnimationSet* s = draw.OwnerSet(b->set);
      if (s == nullptr || s->shownFlag == 0)
        continue;
      eraseShown(*s);
      if (s->animatedFlag != 0) {
        draw.StopSetAnimation(lzw, *s, nullptr, 0);
        s->playback.Reset();
      }
    }
    if (AnimationSet* base = draw.OwnerSet(bar.BaseSet());
        base != nullptr && base->shownFlag != 0) {
      eraseShown(*base);
      if (base->animatedFlag != 0) {
        draw.StopSetAnimation(lzw, *base, nullptr, 0);
        base->playback.Reset();
      }
    }
    for (const std::int32_t t : bar.StaticSets()) {
      if (AnimationSet* s = draw.OwnerSet(t); s != nullptr && s->shownFlag != 0)
        eraseShown(*s);
    }
  }
  // The choice picture is built again by the loader; the running game gets its sprite back
  // after the renderer's blob (the redraw of the window's buttons does not bring it).
  std::vector<SpriteRecord> choiceSprites;
  for (const CSelectWin* w : {static_cast<const CSelectWin*>(&textWin.Choices().popupWin),
                              static_cast<const CSelectWin*>(&textWin.Choices().selectpopWin)}) {
    if (!w->Shown())
      continue;
    const SpriteRecord& choiceSprite = parts_.choiceList.Sprite();
    SpriteRecord r = draw.FindSprite(choiceSprite.pictureNumber, choiceSprite.owner);
    if (r.picture)
      choiceSprites.push_back(std::move(r));
    draw.EraseSprite(choiceSprite.pictureNumber, choiceSprite.owner);
  }
  return choiceSprites;
}

void SavedGames::BuildImage() {
  CDraw& draw = parts_.draw;
  CTextWin& textWin = parts_.textWin;
  draw.MakeThumbnail();
  ByteBuffer& image = image_;
  image.Clear();
  PutInt(image, dataVersion_);
  PutBlob(image, draw.Thumbnail().data(), draw.Thumbnail().capacity());
  PutBlob(image, reinterpret_cast<const std::uint8_t*>(sceneCaption_.data()),
          static_cast<std::int32_t>(sceneCaption_.size()));
  const std::string description = Description();
  PutBlob(image, reinterpret_cast<const std::uint8_t*>(description.data()),
          static_cast<std::int32_t>(description.size()));

  const auto put = [&](CData& object) {
    PutBlob(image, object.Buffer().data(), object.Buffer().size());
  };
  parts_.executive.Save();
  put(parts_.executive);
  parts_.sound.Save();
  put(parts_.sound);
  textWin.Save();
  put(textWin);
  textWin.Choices().selectWin.Save();
  put(textWin.Choices().selectWin);
  textWin.Choices().popupWin.Save();
  put(textWin.Choices().popupWin);
  textWin.Choices().popupWin.SaveExtra();
  put(textWin.Choices().popupWin);
  textWin.Choices().selectpopWin.Save();
  put(textWin.Choices().selectpopWin);
  textWin.Choices().selectpopWin.SaveExtra();
  put(textWin.Choices().selectpopWin);
  // The window's sprites leave the scene for its blob and come back by drawing the window's
  // buttons again, which holds their pictures once more: a save leaves every holder as it was.
  const PictureHolds holds = PictureHolds::Of(parts_.lzw, draw.Animations().sets);
  const std::vector<SpriteRecord> choiceSprites = StripWindowSprites();
  draw.Save();
  put(draw);
  redrawWindowButtons_();
  for (const SpriteRecord& r : choiceSprites)
    draw.AddSprite(r.picture, r.pictureNumber, r.x, r.y, r.layer, r.owner, r.shown, r.stage,
                   r.releaseMarker);
  holds.PutBack(parts_.lzw, draw.Animations().sets);
}

std::optional<SavedGames::PreparedImage> SavedGames::Prepare(Check& result) const {
  return PrepareImage(image_, result);
}

SavedGames::Check SavedGames::CheckImage(const ByteBuffer& image) const {
  Check result = Check::Damaged;
  PrepareImage(image, result);
  return result;
}

std::optional<SavedGames::PreparedImage> SavedGames::PrepareImage(const ByteBuffer& image,
                                                                  Check& result) const {
  result = Check::Damaged;
  const auto parts =
      SplitSaveImage(std::span(image.data(), static_cast<std::size_t>(std::max(0, image.size()))));
  if (!parts)
    return std::nullopt;
  if (parts->version != dataVersion_) {
    result = Check::OtherVersion;
    return std::nullopt;
  }
  auto executive = ReadExecutive(parts->blobs[kExecutiveBlob]);
  auto scene = parts_.draw.ReadSavedScene(parts->blobs[kRendererBlob]);
  if (!executive || !scene)
    return std::nullopt;
  const auto& scripts = parts_.lzw.Entries('a');
  const bool scriptKnown = std::any_of(scripts.begin(), scripts.end(), [&](const ArchiveMap& e) {
    return executive->scriptNumber >= 0 &&
           e.number == static_cast<std::uint32_t>(executive->scriptNumber);
  });
  if (!scriptKnown)
    return std::nullopt;
  result = Check::Good;
  return PreparedImage{*parts, std::move(*executive), std::move(*scene)};
}

std::optional<SavedExecutive> SavedGames::ReadExecutive(std::span<const std::uint8_t> blob) const {
  return ReadSavedExecutive(blob, static_cast<std::int32_t>(parts_.variables.Arrays().size()),
                            parts_.clickableMaps);
}

void SavedGames::RestoreCaption(const SaveImageParts& parts) {
  const std::string title(parts.title.begin(), parts.title.end());
  sceneCaption_ = title.substr(0, std::min({title.find('\0'), title.size(), kCaptionLimit}));
}

void SavedGames::LoadExecutiveBlob(const SaveImageParts& parts) {
  const std::span<const std::uint8_t> blob = parts.blobs[kExecutiveBlob];
  parts_.executive.LoadBlob(blob.data(), blob.size());
}

void SavedGames::LoadPartBlobs(const SaveImageParts& parts) {
  const auto blob = [&](SaveImageBlob b) { return parts.blobs[b]; };
  const auto hand = [&](CData& object, SaveImageBlob b) {
    object.LoadBlob(blob(b).data(), blob(b).size());
  };
  CTextWin& textWin = parts_.textWin;
  parts_.sound.StoreBlob(blob(kSoundBlob).data(), blob(kSoundBlob).size());
  hand(textWin, kTextWindowBlob);
  hand(textWin.Choices().selectWin, kListChoiceBlob);
  hand(textWin.Choices().popupWin, kPopupBlob);
  textWin.Choices().popupWin.LoadExtraBlob(blob(kPopupLayoutBlob).data(),
                                           blob(kPopupLayoutBlob).size());
  hand(textWin.Choices().selectpopWin, kSelectpopBlob);
  textWin.Choices().selectpopWin.LoadExtraBlob(blob(kSelectpopLayoutBlob).data(),
                                               blob(kSelectpopLayoutBlob).size());
  hand(parts_.draw, kRendererBlob);
}

void SavedGames::AddSceneCaption(const std::string& operand) {
  if (operand.empty() || static_cast<std::uint8_t>(operand[0]) == 0) {
    sceneCaption_.clear();
    return;
  }
  // Appended, not replaced: a scene sets its caption by an empty operand and then the text.
  sceneCaption_ += ScriptOperands::ClearText(operand);
}

}  // namespace quill
