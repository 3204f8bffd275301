#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "resources/save_strings.h"
#include "save/save_image.h"
#include "support/choice_fixtures.h"
#include "support/kit_game.h"
#include "support/script_game.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian writers of a hand-made image.
struct Writer {
  Bytes b;
  Writer& Int(std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Writer& Ints(std::initializer_list<std::int32_t> vs) {
    for (const std::int32_t v : vs)
      Int(v);
    return *this;
  }
  Writer& Text(const std::string& s) {
    Int(static_cast<std::int32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Writer& Blob(const Bytes& bytes) {
    Int(static_cast<std::int32_t>(bytes.size()));
    b.insert(b.end(), bytes.begin(), bytes.end());
    return *this;
  }
};

constexpr int kVersion = 7;
constexpr int kPicture = 5;
constexpr int kDigits = 6;  // a strip of ten digits, 2 pixels wide each

// The parts of an image that the tests change.
struct ImageSource {
  std::int32_t version = kVersion;
  std::int32_t script = 1;
  std::int32_t mode = 0;
  std::int32_t mapOpen = 0;
  std::int32_t mapIndex = -1;
  std::int32_t spriteOwner = -1;
  // The cached picture's record and the sprite's place.
  std::array<std::int32_t, 3> picture = {10, 20, 1};  // x, y, use count
  std::array<std::int32_t, 2> spriteAt = {10, 20};
  // The number displays after the scene (none when empty): kind, x, y, variable, picture.
  std::vector<std::array<std::int32_t, 5>> numberDisplays = {};
  Bytes popupLayout = {};
  Bytes selectpopLayout = {};
};

// The executive blob, field by field: stamp, the two lines, the read position, a call stack of
// two frames (the bottom one with the local 1 = 5), the if depth, game variables 3 = 30 and
// 4 = -4, no locals, arrays 1 (0 = 11) and 2 (empty) of three, the run fields, one cached
// picture, the map, the choice sprite's blob, the text layout and the ten number slots.
Bytes ExecutiveBlob(const ImageSource& s) {
  Writer w;
  w.Text("[09:05 2011,03/07]");
  w.Ints({0, 0}).Int(0).Int(0);
  w.Int(2).Ints({0, 1, 0, 0, 1}).Int(1).Ints({1, 5});
  w.Ints({1, 2, 0, 0, 0}).Int(0);
  w.Int(0);
  w.Int(2).Ints({3, 30, 4, -4});
  w.Int(0).Int(0);
  w.Int(1).Ints({0, 11}).Int(0);
  w.Ints({0, s.mode, s.script, 0, 1, 1});
  w.Int(1).Ints({kPicture, s.picture[0], s.picture[1], s.picture[2]});
  w.Int(s.mapOpen);
  if (s.mapOpen != 0)
    w.Ints({s.mapIndex, 4, 0});
  w.Blob(Writer().Ints({-1, -1, 0, 0, 0, 0, -1, -1}).b);
  w.Int(0);
  w.Ints({42, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  return w.b;
}

// One sprite of picture 5 at (10, 20) on layer 2, no animations, no sets, white background.
Bytes RendererBlob(const ImageSource& s) {
  Writer w;
  w.Int(1).Ints({2, kPicture, s.spriteAt[0], s.spriteAt[1], s.spriteOwner, 2, 1});
  w.Int(0).Int(0).Int(0xFFFFFF);
  if (!s.numberDisplays.empty()) {
    w.Int(static_cast<std::int32_t>(s.numberDisplays.size()));
    for (const auto& d : s.numberDisplays)
      w.Ints({d[0], d[1], d[2], d[3], d[4]});
  }
  return w.b;
}

Bytes Image(const ImageSource& s = {}) {
  Writer w;
  w.Int(s.version).Blob({}).Text(std::string("Scene\0tail", 10)).Text("");
  w.Blob(ExecutiveBlob(s));
  w.Blob({}).Blob({}).Blob({});  // sound, message window, list choice window
  w.Blob({}).Blob(s.popupLayout);
  w.Blob({}).Blob(s.selectpopLayout);
  w.Blob(RendererBlob(s));
  return w.b;
}

struct ImageGame : test::ScriptGame {
  ImageGame() : ScriptGame(Scripts(), Options()) { Run(5); }
  static std::map<int, std::string> Scripts() {
    return {{0, "SetVar $3 1\n@idle\nWait 1000\nGotoLine @idle\n"},
            {1, "Wait 10\nWait 20\n@idle\nWait 1000\nGotoLine @idle\n"}};
  }
  static test::ScriptGameOptions Options() {
    test::ScriptGameOptions o;
    o.arrays = 3;
    o.keys = {{"VR:", kVersion}};
    // Picture items are found by their place in the list: numbers 0 to 6.
    for (int n = 0; n < kPicture; ++n)
      o.pictures[n] = test::OpaquePicture(2, 2, 0, 0, 0);
    o.pictures[kPicture] = test::OpaquePicture(4, 4, 200, 100, 50);
    o.pictures[kDigits] = test::OpaquePicture(20, 4, 0, 0, 255);
    return o;
  }
  void Put(const Bytes& image) { Engine().savedGames.SetImage(image); }
  // The colour (blue, green, red) of game pixel (x, y).
  Bytes Pixel(int x, int y) {
    const CDraw& d = Engine().draw;
    const std::uint8_t* p =
        d.Bits() + (static_cast<std::size_t>(d.Height() - 1 - y) * d.Width() + x) * 3;
    return {p[0], p[1], p[2]};
  }
};

TEST(SaveImage, AnImageWrittenByHandComesBackFieldByField) {
  ImageGame g;
  MainExecutive& e = g.Engine();
  e.variables.ArraySet(3, 0, 33);  // the last array is not in the image and keeps its value
  g.Put(Image());
  ASSERT_EQ(e.savedGames.CheckImage(e.savedGames.Image()), SavedGames::Check::Good);
  ASSERT_TRUE(e.ApplySaveImage());
  EXPECT_EQ(e.savedGames.SceneCaption(), "Scene");  // up to its zero byte
  ASSERT_EQ(e.cursor.Calls().size(), 2u);
  EXPECT_EQ(e.cursor.Calls()[0].locals, (VariableBank{{1, 5}}));
  EXPECT_EQ(e.cursor.Calls()[0].line, 1);
  EXPECT_TRUE(e.cursor.Calls()[1].locals.empty());
  EXPECT_EQ(e.cursor.Calls()[1].script, 1);
  EXPECT_EQ(e.GetVariable(3), 30);
  EXPECT_EQ(e.GetVariable(4), -4);
  EXPECT_EQ(e.variables.Arrays().at(1).at(0), 11);
  EXPECT_EQ(e.variables.Arrays().at(3).at(0), 33);
  EXPECT_EQ(e.cursor.ScriptNumber(), 1);
  EXPECT_EQ(e.cursor.Lines().lineIndex, 1);
  EXPECT_EQ(e.variables.NumberSlot(0), 42);
  ASSERT_EQ(e.draw.Sprites().count(2), 1u);
  const SpriteRecord& r = e.draw.Sprites().find(2)->second;
  ASSERT_NE(r.picture, nullptr);
  EXPECT_EQ(r.picture->refCount, 1);
  EXPECT_EQ(r.stage, kStageSettled);
  EXPECT_EQ(g.Pixel(11, 21), (Bytes{50, 100, 200}));
  EXPECT_EQ(g.Pixel(15, 21), (Bytes{255, 255, 255}));
}

TEST(SaveImage, TheChoiceWindowsLayoutBlobsAreElevenIntegersInTheirOrder) {
  ImageGame g;
  MainExecutive& e = g.Engine();
  // Popup: 120 × 80, text rectangle (4, 6)-(116, 74), laid out, at (300, 200), pitch 24,
  // centred. Select-pop: the two unused integers, list rectangle (10, 12)-(210, 92), built, at
  // (40, 50), pitch 26, three items.
  ImageSource s;
  s.popupLayout = Writer().Ints({120, 80, 4, 6, 116, 74, 1, 300, 200, 24, 1}).b;
  s.selectpopLayout = Writer().Ints({0, 0, 10, 12, 210, 92, 1, 40, 50, 26, 3}).b;
  g.Put(Image(s));
  ASSERT_TRUE(e.ApplySaveImage());

  PopupWindow& popup = e.textWin.Choices().popupWin;
  EXPECT_EQ(popup.PopupWidth(), 120);
  EXPECT_EQ(popup.PopupHeight(), 80);
  EXPECT_EQ(popup.TextRect(), (Rect{4, 6, 116, 74}));
  EXPECT_TRUE(popup.LaidOut());
  EXPECT_EQ(popup.X(), 300);
  EXPECT_EQ(popup.Y(), 200);
  EXPECT_EQ(popup.ItemPitch(), 24);
  EXPECT_TRUE(popup.Centred());
  SelectpopWindow& list = e.textWin.Choices().selectpopWin;
  EXPECT_EQ(list.ListRect(), (Rect{10, 12, 210, 92}));
  EXPECT_TRUE(list.Built());
  EXPECT_EQ(list.X(), 40);
  EXPECT_EQ(list.Y(), 50);
  EXPECT_EQ(list.ItemPitch(), 26);
  EXPECT_EQ(list.ItemCount(), 3);

  // Written back, byte for byte.
  const auto written = [](const CData& d) {
    return Bytes(d.Buffer().data(), d.Buffer().data() + d.BytesWritten());
  };
  popup.SaveExtra();
  EXPECT_EQ(written(popup), s.popupLayout);
  list.SaveExtra();
  EXPECT_EQ(written(list), s.selectpopLayout);
}

TEST(SaveImage, DamagedTruncatedOrForeignImagesAreRefusedBeforeAnythingChanges) {
  ImageGame g;
  MainExecutive& e = g.Engine();
  const VariableBank variables = e.variables.GameBank();
  const int line = e.cursor.Lines().lineIndex;
  const std::size_t sprites = e.draw.Sprites().size();
  const auto refused = [&](const Bytes& image, SavedGames::Check why) {
    g.Put(image);
    EXPECT_EQ(e.savedGames.CheckImage(e.savedGames.Image()), why);
    EXPECT_FALSE(e.ApplySaveImage());
    EXPECT_EQ(e.variables.GameBank(), variables);
    EXPECT_EQ(e.cursor.Lines().lineIndex, line);
    EXPECT_EQ(e.cursor.ScriptNumber(), 0);
    EXPECT_EQ(e.draw.Sprites().size(), sprites);
    EXPECT_TRUE(e.savedGames.SceneCaption().empty());
  };
  using Check = SavedGames::Check;
  refused(Image({.version = 8}), Check::OtherVersion);
  refused(Image({.script = 99}), Check::Damaged);
  refused(Image({.mode = 7}), Check::Damaged);
  refused(Image({.mapOpen = 1, .mapIndex = 3}), Check::Damaged);
  // An open map that names none, as a game saved while its map opened writes it: loaded, it
  // would wait for a map that is not there, and no click or key would answer.
  refused(Image({.mapOpen = 1, .mapIndex = -1}), Check::Damaged);
  refused(Image({.spriteOwner = 5000}), Check::Damaged);
  // Places and use counts beyond what a game holds, which drawing would overflow on.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kBeyond = (1 << 24) + 1;
  for (const std::int32_t v : {kMin, -kBeyond, kBeyond, kMax}) {
    SCOPED_TRACE(v);
    refused(Image({.picture = {v, 20, 1}}), Check::Damaged);
    refused(Image({.picture = {10, v, 1}}), Check::Damaged);
    refused(Image({.picture = {10, 20, v}}), Check::Damaged);
    refused(Image({.spriteAt = {v, 20}}), Check::Damaged);
    refused(Image({.spriteAt = {10, v}}), Check::Damaged);
    refused(Image({.numberDisplays = {{140, v, 12, 1, kPicture}}}), Check::Damaged);
    refused(Image({.numberDisplays = {{141, 40, v, 1, kPicture}}}), Check::Damaged);
  }
  const Bytes whole = Image();
  for (std::size_t n = 0; n < whole.size(); n += 7)
    refused(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)), Check::Damaged);
  // A length that runs past the end.
  Bytes longTitle = whole;
  longTitle[8] = 0x7F;
  refused(longTitle, Check::Damaged);
  // Nothing follows the renderer's blob.
  Bytes longer = whole;
  longer.push_back(0);
  refused(longer, Check::Damaged);
}

// Places far off the screen, as a script may leave a picture it slid away, and use counts below
// 0, as a picture shown without a set keeps, still load: only numbers that drawing could not
// add a picture's size to are refused.
TEST(SaveImage, PlacesFarOffTheScreenAndCountsBelowZeroLoad) {
  ImageGame g;
  MainExecutive& e = g.Engine();
  constexpr std::int32_t kFar = 1 << 24;
  g.Put(Image({.picture = {-kFar, kFar, -3},
               .spriteAt = {kFar, -kFar},
               .numberDisplays = {{140, -kFar, kFar, 3, kDigits}}}));
  ASSERT_TRUE(e.ApplySaveImage());
  g.Run(2);
  const SpriteRecord& r = e.draw.Sprites().find(2)->second;
  EXPECT_EQ(r.x, kFar);
  EXPECT_EQ(r.y, -kFar);
  ASSERT_EQ(e.draw.NumberDisplays().numbers.size(), 1u);
  EXPECT_EQ(e.draw.NumberDisplays().numbers[0]->x, -kFar);
  // Nothing of it is on the screen.
  EXPECT_EQ(g.Pixel(11, 21), (Bytes{255, 255, 255}));
}

TEST(SaveImage, TheBlobsOfAKnownStateAreWrittenInTheirLayout) {
  ImageGame g;
  MainExecutive& e = g.Engine();
  // A state set field by field, then each blob compared with its hand-made bytes. The lines,
  // the frames and the if depth are the running game's with those four changed.
  e.Save();
  std::optional<SavedExecutive> state =
      e.savedGames.ReadExecutive({e.Buffer().data(), static_cast<std::size_t>(e.Buffer().size())});
  ASSERT_TRUE(state);
  state->decodeLine.Clear();
  state->fetchLine.Clear();
  state->fetchLine.SetText("ab");
  state->frames.clear();
  state->ifDepth = 2;
  const std::vector<std::uint8_t> changed = SavedExecutiveBytes(*state);
  e.LoadBlob(changed.data(), changed.size());
  e.variables.SetGameBank({{3, 30}});
  e.variables.RestoreLocals({{0, 9}}, 1);
  e.variables.SetArrays({{1, {{0, 11}}}, {2, {}}, {3, {{0, 33}}}});
  e.draw.SetPictureAnimationsFlag(0);
  e.choiceList.Close();
  e.lzw.ReleaseCachedPictures();
  e.lzw.LoadPicture(kPicture, 10, 20);
  e.clickableMaps.RestoreOpenMap(0, 0, nullptr);
  e.choiceList.RestoreSpriteFields(std::array<std::int32_t, 8>{-1, 9999, 3, 4, 7, 1, -1, -1});
  e.textWin.SetFullScreenTextLayout(1);
  for (int slot = 0; slot < ScriptVariables::kNumberSlotCount; ++slot)
    e.variables.SetNumberSlot(slot, 0);
  e.variables.SetNumberSlot(9, 5);
  e.Save();
  const ByteBuffer& b = e.Buffer();
  Bytes blob(b.data(), b.data() + b.size());
  // The stamp first, "[hh:mm yyyy,mm/dd]": 18 bytes for a four-digit year.
  ASSERT_GE(blob.size(), 22u);
  EXPECT_EQ(blob[0], 18);
  EXPECT_EQ(blob[4], '[');
  Writer w;
  w.Ints({0, 0}).Int(2);
  w.b.push_back('a');
  w.b.push_back('b');
  w.Int(0).Int(0).Int(2).Int(1).Ints({3, 30}).Int(1).Int(1).Ints({0, 9});
  w.Int(1).Ints({0, 11}).Int(0);  // arrays 1 and 2 of three
  w.Ints({0, 0, 0, 0, e.cursor.Operands().endOfLine, e.cursor.Lines().lineIndex});
  w.Int(1).Ints({kPicture, 10, 20, 1});
  w.Int(0);
  w.Blob(Writer().Ints({-1, 9999, 3, 4, 7, 1, -1, -1}).b);
  w.Int(1).Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 5});
  EXPECT_EQ(Bytes(blob.begin() + 22, blob.end()), w.b);

  // The renderer: an empty scene is its three counts and the background colour.
  for (const auto& set : e.draw.Animations().sets)
    set->shownFlag = 0;
  SavedRendererScene scene;
  scene.backgroundColour = e.draw.BackgroundColour();
  e.draw.ApplySavedScene(scene);
  e.draw.Save();
  EXPECT_EQ(Bytes(e.draw.Buffer().data(), e.draw.Buffer().data() + e.draw.Buffer().size()),
            Writer().Ints({0, 0, 0, 0xFFFFFF}).b);
  scene.sprites = {{3, SpriteRecord(-1, 5, 1, 2, nullptr, 3, 1, 7, kStageSettled)},
                   {3, SpriteRecord(kFrameSpriteOwner, 6, 1, 2, nullptr, 3, 1, 7, 0)}};
  scene.animations = {{4, 12}, {1, 11}};
  e.draw.ApplySavedScene(scene);
  e.draw.Save();
  const Bytes settled = Writer()
                            .Int(1)
                            .Ints({3, 5, 1, 2, -1, 3, 1})
                            .Int(2)
                            .Ints({1, 11, 4, 12})
                            .Int(0)
                            .Int(0xFFFFFF)
                            .b;
  EXPECT_EQ(Bytes(e.draw.Buffer().data(), e.draw.Buffer().data() + e.draw.Buffer().size()),
            settled);
  // A sprite staged for the next transition adds the displays' count (0 here), one stage (the
  // sprite at place 0 comes on) and no staged set, as it has no owner; read back, the stage is
  // the sprite's again.
  scene.sprites[0].second.stage = kStageAppear;
  e.draw.ApplySavedScene(scene);
  e.draw.Save();
  const Bytes staged(e.draw.Buffer().data(), e.draw.Buffer().data() + e.draw.Buffer().size());
  Bytes withStage = settled;
  const Bytes extension = Writer().Ints({0, 1, 0, 0, 0}).b;
  withStage.insert(withStage.end(), extension.begin(), extension.end());
  EXPECT_EQ(staged, withStage);
  const std::optional<SavedRendererScene> read = e.draw.ReadSavedScene(staged);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->stages, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, kStageAppear}}));
  EXPECT_TRUE(read->stagedSets.empty());
  EXPECT_TRUE(read->numberDisplays == (Bytes{0, 0, 0, 0}));
  // A stage past the sprites, or of no known kind, is damage.
  for (const std::int32_t bad : {1, -1}) {
    Bytes damaged = staged;
    damaged[damaged.size() - 12] = static_cast<std::uint8_t>(bad);
    damaged[damaged.size() - 11] = damaged[damaged.size() - 10] = damaged[damaged.size() - 9] =
        bad < 0 ? 0xFF : 0;
    EXPECT_FALSE(e.draw.ReadSavedScene(damaged)) << bad;
  }
  scene.sprites[0].second.stage = kStageSettled;
  e.draw.ApplySavedScene(scene);

  // The image: version, thumbnail, title, description and the nine blobs, nothing after.
  // The operand of the text "T": its length, three bytes, then each byte xor the length.
  e.savedGames.AddSceneCaption(std::string("\x01\0\0\0U", 5));
  e.savedGames.BuildImage();
  const Bytes image(e.savedGames.Image().data(),
                    e.savedGames.Image().data() + e.savedGames.Image().size());
  const auto parts = SplitSaveImage(image);
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->version, kVersion);
  EXPECT_EQ(parts->thumbnail.size(), 43200u);
  EXPECT_EQ(Bytes(image.begin() + 8 + 43200, image.begin() + 8 + 43200 + 5),
            (Bytes{1, 0, 0, 0, 'T'}));
  std::size_t end = 8 + 43200 + 5 + 4 + parts->description.size();
  for (const auto& blob : parts->blobs)
    end += 4 + blob.size();
  EXPECT_EQ(end, image.size());
  // The popup's second blob is its eleven layout integers.
  EXPECT_EQ(parts->blobs[kPopupLayoutBlob].size(), 44u);
  EXPECT_EQ(parts->blobs[kSelectpopLayoutBlob].size(), 44u);
}

TEST(SaveImage, TheDescriptionKeepsThePageWithoutItsRubyOrTheOpenChoices) {
  ImageGame g;
  MainExecutive& e = g.Engine();
  // "あ", a ruby group of one ruby character over two base characters, then "い".
  e.textWin.SetPageText(
      std::string("\x82\xA0\xFF\xFF\x01\x82\xE9\x02\x8A\xBF\x8E\x9A\x82\xA2", 14));
  EXPECT_EQ(e.savedGames.Description(), std::string("\x82\xA0\x8A\xBF\x8E\x9A\x82\xA2"));
  e.textWin.SetPageText(std::string(1030, 'x'));
  EXPECT_EQ(e.savedGames.Description().size(), 1024u);
  // A pair with a zero byte adds what comes before the zero; a negative ruby count still moves
  // the walk on.
  e.textWin.SetPageText(std::string("a\0\0b\xFF\xFF\x80", 7));
  EXPECT_EQ(e.savedGames.Description(), "a");
  e.textWin.SetPageText("");
  e.choiceList.Open();
  e.textWin.SetChoiceKind(3);
  test::LoadList(e.textWin.Choices().popupWin, {.texts = {"X\xFE", "Y"}, .values = {1, 2}});
  EXPECT_EQ(e.savedGames.Description(), std::string(resources::kChoicesDescriptionHead) +
                                            "\x81uX\x81v" + "\x81uY\x81v\xFE\xFE");
}

TEST(SaveImage, TheSceneCaptionCommandAppendsUntilAnEmptyOperand) {
  test::ScriptGame g({{0,
                       "SceneCaption \"ab\"\nSceneCaption \"cd\"\nSetVar $1 1\nSceneCaption "
                       "\"\"\nSceneCaption \"ef\"\n@idle\nWait 1000\nGotoLine @idle\n"}});
  MainExecutive& e = g.Engine();
  for (int i = 0; i < 50 && e.GetVariable(1) == 0; ++i)
    g.Run(1);
  EXPECT_EQ(e.savedGames.SceneCaption(), "abcd");
  g.Run(5);
  EXPECT_EQ(e.savedGames.SceneCaption(), "ef");
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// After the ten number slots the executive's blob keeps an input wait and the click waits the
// menu frames interrupted, only when there is one of them: 1 for the wait, its four lines, the
// timed count and time-out, then a flag per frame, bottom first.
TEST(SaveImage, TheExecutivesBlobKeepsAnInputWaitAndTheMenuFramesClickWaitsAfterTheSlots) {
  const std::vector<std::unique_ptr<GGClickableMap>> noMaps;
  SavedExecutive s;
  const Bytes plain = SavedExecutiveBytes(s);
  s.frames.resize(2);
  s.frames[1].interruptedClickWait = 1;
  const Bytes framed = SavedExecutiveBytes(s);
  // The frames themselves come before the slots, as before; their flags follow the wait, here
  // none.
  const Bytes withFrames = [] {
    SavedExecutive t;
    t.frames.resize(2);
    return SavedExecutiveBytes(t);
  }();
  ASSERT_EQ(framed.size(), withFrames.size() + 9 * 4);
  EXPECT_EQ(Bytes(framed.end() - 36, framed.end()), Writer().Ints({0, 0, 0, 0, 0, -1, -1, 0, 1}).b);
  s.inputWait = InputJumps::Wait{{7, 8, 9, 10}, 40, 500};
  const Bytes waiting = SavedExecutiveBytes(s);
  EXPECT_EQ(Bytes(waiting.end() - 36, waiting.end()),
            Writer().Ints({1, 7, 8, 9, 10, 40, 500, 0, 1}).b);
  const std::optional<SavedExecutive> back = ReadSavedExecutive(waiting, 0, noMaps);
  ASSERT_TRUE(back && back->inputWait);
  EXPECT_EQ(back->inputWait->lines.wheelUp, 10);
  EXPECT_EQ(back->inputWait->timeout, 500);
  EXPECT_EQ(back->frames.at(0).interruptedClickWait, 0);
  EXPECT_EQ(back->frames.at(1).interruptedClickWait, 1);
  // An older blob ends with the slots: no wait, no frame's click wait.
  const std::optional<SavedExecutive> old = ReadSavedExecutive(withFrames, 0, noMaps);
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->inputWait);
  EXPECT_EQ(old->frames.at(1).interruptedClickWait, 0);
  EXPECT_EQ(ReadSavedExecutive(plain, 0, noMaps)->frames.size(), 0u);
}

}  // namespace
}  // namespace quill
