/*
 * Runs the binary definition readers of LZW against small archives built in a temporary folder,
 * and checks the objects they fill in. The round-trip tests write an entry from the kit's text
 * form, open the archives and compare the fields that come back, so the kit's writers and the
 * engine's readers have to agree on one layout. The damage test feeds hand-made bytes instead,
 * whose counts promise more than the entry holds. The last test reads no definition: it loads
 * plain pictures and follows their use counts through the release calls. Entries must be added
 * before the archives are opened, since opening also writes them to disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "animation/animation_data.h"
#include "animation/animation_set.h"
#include "animation/animation_timeline.h"
#include "animation/c_animation.h"
#include "animation/part_set.h"
#include "archive/lzw.h"
#include "graphics/c_picture.h"
#include "graphics/gg_clickable_map.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "platform/headless/headless_platform.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Writer = bool (*)(std::string_view, Bytes&, std::string&);

// Packs each value as four bytes, lowest byte first, for entries that no text form could describe.
// The cast to unsigned makes negative values wrap: -1 becomes FF FF FF FF, and 0x7FFFFFFF becomes
// FF FF FF 7F.
Bytes Ints(std::initializer_list<std::int64_t> values) {
  Bytes out;
  for (const std::int64_t v : values) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  return out;
}

// A w × 2 opaque picture.
kit::Bytes Picture(int w) {
  kit::RgbaImage image{w, 2, {}};
  image.rgba.assign(static_cast<std::size_t>(w) * 2 * 4, 255);
  return kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kOpaque);
}

// A test adds its entries, calls Open, and only then reads through lzw.
class Definitions : public ::testing::Test {
 protected:
  Definitions() : platform(Options()), lzw(platform.images, platform.messageBox) {}
  platform::HeadlessOptions Options() {
    platform::HeadlessOptions o;
    o.exeFolder = folder.Str();
    return o;
  }
  // An entry written by the kit from its text form.
  void AddText(char letter, Writer write, std::string_view text) {
    Bytes bytes;
    std::string error;
    // A failed assertion leaves only this helper, not the test. The entry is then not added, so
    // later entries of the same letter move down by one number.
    ASSERT_TRUE(write(text, bytes, error)) << error;
    Add(letter, std::move(bytes));
  }
  // Numbers entries by letter in the order they are added, from 0, because a missing key in counts
  // starts at zero. The order of the calls in a test therefore decides the numbers it reads back.
  void Add(char letter, Bytes bytes) {
    game.archives.Add(letter, static_cast<std::uint32_t>(counts[letter]++), std::move(bytes));
  }
  // Picture i is i + 1 pixels wide, so a width found later tells which picture was loaded: width 3
  // means picture 2.
  void Pictures(int n) {
    for (int i = 0; i < n; ++i)
      Add('b', Picture(i + 1));
  }
  // The files must be on disk before lzw opens the folder; an entry added after this call is not
  // in them.
  void Open() {
    game.Write(folder.Str());
    lzw.OpenArchivesAndStartScript(folder.Str());
  }

  // Declaration order matters here: Options reads folder while platform is being constructed, and
  // lzw is built from members of platform. Moving folder below platform would use it before it
  // exists.
  test::TempDir folder;
  test::KitGame game;
  std::map<char, int> counts;
  platform::HeadlessPlatform platform;
  LZW lzw;
};

TEST_F(Definitions, ClipRoundTrip) {
  AddText('p', kit::WriteClip, R"(
reserved 5
cover 3
sequence
frame 1 2 10 20 100
frame 9 4 -1 -2 0 50 25
sequence
events 7 8
)");
  Open();
  AnimationData clip;
  lzw.ReadAnimationData(clip, 0);
  EXPECT_EQ(clip.reservedValue, 5);
  EXPECT_EQ(clip.coverPicture, 3);
  EXPECT_EQ(clip.sequenceCount, 2);
  ASSERT_EQ(clip.sequences.size(), 2u);
  ASSERT_EQ(clip.sequences[0].size(), 2u);
  // A sequence without frames still counts and keeps its place, so it is not dropped from
  // sequenceCount.
  EXPECT_TRUE(clip.sequences[1].empty());
  const AnimationDataFrame& f = clip.sequences[0][1];
  EXPECT_EQ(std::vector<int>({f.type, f.picture, f.x, f.y, f.duration, f.randomMinimum,
                              f.randomRange, f.drawnFlag}),
            std::vector<int>({9, 4, -1, -2, 0, 50, 25, 0}));
  // The first frame's line stops after the duration; the random fields it leaves out read back as
  // -1, not 0.
  EXPECT_EQ(clip.sequences[0][0].randomMinimum, -1);
  EXPECT_EQ(clip.event0Picture, 7);
  EXPECT_EQ(clip.event1Picture, 8);
}

TEST_F(Definitions, PictureSequenceRoundTripLoadsItsPictures) {
  Pictures(3);
  // Durations 7, 254 and 763 are stored as the digit pairs (0, 7), (1, 0) and (3, 1).
  AddText('c', kit::WritePictureSequence, "frame 2 7\nframe 0 254\nframe 1 763\n");
  Open();
  // The result is 1 only when the call really loads the sequence. It is 0 both for a cached
  // sequence, which is moved, and for an entry that does not exist, so 0 alone does not mean
  // failure.
  EXPECT_EQ(lzw.LoadAnimation(0, 4, 5), 1);
  const auto seq = lzw.CachedAnimation(0);
  ASSERT_NE(seq, nullptr);
  ASSERT_EQ(seq->frames.size(), 3u);
  EXPECT_EQ(seq->frames[1].duration, 254);
  EXPECT_EQ(seq->frames[2].duration, 763);
  EXPECT_EQ(seq->frames[2].picture, 1);
  EXPECT_EQ(seq->width, 3);  // picture 2, the first frame's
  EXPECT_EQ(seq->height, 2);
  EXPECT_EQ(seq->frameCount, 3);
  EXPECT_EQ(seq->currentPicture, 2);
  for (int p = 0; p < 3; ++p)
    EXPECT_NE(lzw.GetCachedPicture(p), nullptr) << p;
  // Cached: only moved.
  EXPECT_EQ(lzw.LoadAnimation(0, 8, 9), 0);
  // seq was fetched before the second call, so seeing the new position through it shows that the
  // cached object itself was moved and not replaced.
  EXPECT_EQ(seq->x, 8);
  EXPECT_EQ(seq->y, 9);
  EXPECT_EQ(lzw.LoadAnimation(1, 0, 0), 0);
}

TEST(PictureSequence, DigitsAndAdvance) {
  // The first digit counts 254s and the second is added: 3 * 254 + 1 = 763. A first digit of 255
  // counts as 0, which gives 9 for (255, 9), while a second digit of 255 keeps its value: 2 * 254
  // + 255 = 763 again.
  EXPECT_EQ(CAnimation::DecodeDigits(0, 7), 7);
  EXPECT_EQ(CAnimation::DecodeDigits(1, 0), 254);
  EXPECT_EQ(CAnimation::DecodeDigits(255, 9), 9);
  EXPECT_EQ(CAnimation::DecodeDigits(2, 255), 763);
  // After the four header bytes come 18 more, three frames of six bytes: pictures 1, 2 and 3 with
  // durations 100, 0 and 50.
  CAnimation a;
  // Bytes 1 to 3 are not part of the count.
  a.ReadFrames(Bytes{3, 9, 9, 9, 0, 1, 0, 0, 100, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0, 0, 50, 0});
  ASSERT_EQ(a.Rewind(), 3);
  EXPECT_EQ(a.Advance(1000), 1);  // one frame per call, however long
  EXPECT_EQ(a.currentPicture, 2);
  // The 900 ms beyond the first frame's 100 are dropped, not carried into the next frame.
  EXPECT_EQ(a.elapsed, 0);
  EXPECT_EQ(a.Advance(0), 1);  // a frame of duration 0 is left at once
  EXPECT_EQ(a.Advance(49), 0);
  // 49 + 1 reaches the duration of 50, and reaching it is enough to end the frame.
  EXPECT_EQ(a.Advance(1), 1);
  EXPECT_EQ(a.currentPicture, 1);  // wrapped to frame 0
  EXPECT_EQ(a.previousPicture, 3);
}

TEST_F(Definitions, AnimationSetRoundTrip) {
  AddText('f', kit::WriteAnimationSet, R"(
pictures 10 11 11 12
clips 0 1
placement 100 200 3 1
placement -5 6 2 0
)");
  Open();
  AnimationSet set;
  set.Reset();
  lzw.ReadAnimationSet(set, 0);
  EXPECT_EQ(set.number, 0);
  EXPECT_EQ(set.pictures, std::vector<int>({10, 11, 11, 12}));
  EXPECT_EQ(set.pictureUseCounts.size(), 3u);
  EXPECT_EQ(set.clipNumbers, std::vector<int>({0, 1}));
  // A placement line holds x, y, layer and blend mode. They are kept in separate containers under
  // one index, the line's position in the text.
  EXPECT_EQ(set.placementPositions.at(1), std::make_pair(-5, 6));
  EXPECT_EQ(set.placementLayers.at(0), 3);
  EXPECT_EQ(set.placementBlendModes.at(0), 1);
  AnimationSet missing;
  lzw.ReadAnimationSet(missing, 1);
  EXPECT_EQ(missing.number, -1);
}

TEST_F(Definitions, ActionSequenceRoundTrip) {
  AddText('m', kit::WriteActionSequence, R"(
duration 1000
frame 4
item 1 2 300 10 20 1 0
item 3 4 128 -1 -2 0 1
frame
end 1 2 0 1 0
)");
  Open();
  AnimationTimeline t;
  lzw.LoadAnimationDefinition(0, t);
  EXPECT_EQ(t.duration, 1000);
  EXPECT_EQ(t.stepCount, 100);
  ASSERT_EQ(t.frames.size(), 2u);
  EXPECT_EQ(t.frames[0]->reservedValue, 4);
  EXPECT_EQ(t.frames[0]->blendLevels, std::vector<int>({255, 128}));  // 300 is held to 255
  EXPECT_EQ(t.frames[0]->positions[1], std::make_pair(-1, -2));
  EXPECT_EQ(t.frames[0]->animateFlags, std::vector<int>({0, 1}));
  // A frame without items remains in the list as an empty frame, so the frames after it would keep
  // their positions.
  EXPECT_TRUE(t.frames[1]->setNumbers.empty());
  ASSERT_EQ(t.endActions.size(), 1u);
  EXPECT_EQ(t.endActions[0].action, 1);
  EXPECT_EQ(t.entryBuffer.size(), 0);
}

TEST_F(Definitions, PartSetRoundTripLoadsGroupsOneTwoAndOwnPictures) {
  Pictures(6);
  AddText('d', kit::WritePartSet, R"(
picture 0 1 2
base 1 3 4
record
group1 2 5 6 77
group2 3 7 8
rect 10 20 30 40
group3 4 0 0
record
group1 2 0 0 78
)");
  Open();
  PartSet ps;
  EXPECT_EQ(lzw.LoadPartSet(0, 5, ps), 1);
  EXPECT_EQ(ps.number, 0);
  EXPECT_EQ(ps.loadArgument, 5);
  EXPECT_EQ(ps.basePicture, 1);
  // Own picture 0, base 1, then the group pictures record by record. Picture 2 appears twice
  // because both records use it; duplicates are not merged.
  EXPECT_EQ(ps.allPictures, std::vector<int>({0, 1, 2, 3, 4, 2}));
  ASSERT_EQ(ps.records.size(), 2u);
  // The fourth number of a group1 line is the record's value; the three before it are the picture
  // and its position.
  EXPECT_EQ(ps.records[0].value, 77);
  ASSERT_EQ(ps.records[0].rectangles.size(), 1u);
  const platform::Rect r = ps.records[0].rectangles[0];
  EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
            std::vector<int>({10, 20, 30, 40}));
  EXPECT_EQ(ps.rectangles.rects.size(), 1u);
  // Groups 1 and 2 and the own pictures are loaded; the base and group 3 are not.
  for (const int p : {0, 2, 3})
    EXPECT_NE(lzw.GetCachedPicture(p), nullptr) << p;
  for (const int p : {1, 4})
    EXPECT_EQ(lzw.GetCachedPicture(p), nullptr) << p;
  // The cached picture took its x from the group2 line "3 7 8".
  EXPECT_EQ(lzw.GetCachedPicture(3)->x, 7);
  PartSet none;
  EXPECT_EQ(lzw.LoadPartSet(1, 0, none), 0);
}

TEST_F(Definitions, ClickableMapRoundTrip) {
  AddText('e', kit::WriteClickableMap, R"(
base 4
overlay 5 1 0
overlay 6 2 1
button 7 10 20 110 60
hover 3 0
normal 1 0
normal 1 1
selected 2 0
auto 4 4
value 11
script 12
default 1
hover-sound 9
auto-condition 2
button 8 0 0 5 5
default 1
snapshot 1
choice-inert 1
static 1 2
cancel 21
wheel-up 22
wheel-down 23
index-bitmap 3
)");
  AddText('e', kit::WriteClickableMap, "button 1 0 0 5 5\nindex-bitmap 0\n");
  Add('o', Picture(4));
  Open();
  GGClickableMap map;
  EXPECT_EQ(lzw.LoadClickableMap(0, -1, map), 1);
  EXPECT_EQ(map.MapIndex(), 0);
  EXPECT_EQ(map.BaseSet(), 4);
  // Each overlay line is a set, a state and a placement, split here into three parallel lists;
  // index i in all of them is the same overlay.
  EXPECT_EQ(map.OverlaySets(), std::vector<int>({5, 6}));
  EXPECT_EQ(map.OverlayStates(), std::vector<int>({1, 2}));
  EXPECT_EQ(map.OverlayPlacements(), std::vector<int>({0, 1}));
  ASSERT_EQ(map.Buttons().size(), 2u);
  const BottonGG& b = *map.Buttons()[0];
  EXPECT_EQ(b.set, 7);
  EXPECT_EQ(
      std::vector<int>({b.rectangle.left, b.rectangle.top, b.rectangle.right, b.rectangle.bottom}),
      std::vector<int>({10, 20, 110, 60}));
  EXPECT_EQ(b.normalPlacements, std::vector<int>({0, 1}));
  EXPECT_EQ(b.autoStates, std::vector<int>({4}));
  EXPECT_EQ(std::vector<int>({b.value, b.script, b.hoverSound, b.autoCondition, b.index}),
            std::vector<int>({11, 12, 9, 2, 0}));
  // Both default buttons start selected; the later is the map's default button.
  EXPECT_EQ(b.state, 2);
  // This 2 is the button's own condition, not a number from its "selected" line: the second button
  // has no such line and is in 2 as well.
  EXPECT_EQ(map.Buttons()[1]->state, 2);
  EXPECT_EQ(map.DefaultButton(), 1);
  EXPECT_EQ(map.Buttons()[1]->snapshotFlag, 1);
  EXPECT_EQ(map.Buttons()[1]->choiceInertFlag, 1);
  EXPECT_EQ(map.Buttons()[1]->value, -1);
  // The point lies inside 10..110 by 20..60 and outside the second button's 5 by 5 corner. The
  // result is the button's index, 0, not its set number, 7.
  EXPECT_EQ(map.Regions().HitTest(50, 30), 0);
  EXPECT_EQ(map.StaticSets(), std::vector<int>({1, 2}));
  EXPECT_EQ(std::vector<int>({map.CancelValue(), map.WheelUpValue(), map.WheelDownValue(),
                              map.IndexBitmapNumber()}),
            std::vector<int>({21, 22, 23, 3}));

  lzw.LoadIndexMap(map);  // 'o' entry 3 does not exist
  EXPECT_EQ(map.IndexBitmap(), nullptr);
  GGClickableMap withBitmap;
  ASSERT_EQ(lzw.LoadClickableMap(1, -1, withBitmap), 1);
  lzw.LoadIndexMap(withBitmap);
  ASSERT_NE(withBitmap.IndexBitmap(), nullptr);
  EXPECT_EQ(withBitmap.IndexBitmap()->width, 4);
  EXPECT_EQ(withBitmap.IndexBitmap()->number, -1);  // not a cached picture
  // Resetting the buttons also drops the index bitmap, so it has to be loaded again before further
  // use.
  withBitmap.ResetButtons();
  EXPECT_EQ(withBitmap.IndexBitmap(), nullptr);
  map.ResetButtons();
  // A reset leaves a default button selected, even one that is not the map's default button.
  EXPECT_EQ(map.Buttons()[0]->state, 2);

  GGClickableMap missing;
  EXPECT_EQ(lzw.LoadClickableMap(2, -1, missing), 0);
  // The requested number is stored even though nothing was loaded, so MapIndex does not show
  // whether a load worked; the return value does.
  EXPECT_EQ(missing.MapIndex(), 2);
  EXPECT_TRUE(missing.Buttons().empty());
}

// Entries whose counts claim more than their bytes hold read what is there and stop.
TEST_F(Definitions, DamagedEntriesReadOnlyWhatTheyHold) {
  Pictures(1);
  Add('p', Ints({5, 3, 0x7FFFFFFF}));                     // 2^31 sequences in 12 bytes
  Add('p', Ints({5, 3, 2, 0x7FFFFFFF, 1, 6}));            // a frame count far beyond a cut frame
  Add('c', Bytes{200, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0});  // 200 frames, one and a half held
  Add('c', Bytes{1, 0, 0});                               // too short for its header
  Add('c', Bytes{0, 0, 0, 0});                            // no frame
  Add('c', Bytes{1, 0, 0, 0, 1, 3, 0, 0, 50, 0});         // a first picture (257) that is missing
  Add('f', Ints({0x40000000, 10, 11}));                   // two of a billion pictures
  Add('f', Ints({1, 10, 2, 0, 9, 0x7FFFFFFF, 1, 2, 3}));  // placements cut inside the first
  Add('m', Ints({1000, 0x7FFFFFFF, 0, 0x7FFFFFFF, 1}));
  Add('d', Ints({0x7FFFFFFF, 1, 2, 3}));
  Add('d', Ints({0, -1, 0, 0, 1, 0x7FFFFFFF, 1, 2, 3}));
  Add('e', Ints({4, 0x7FFFFFFF, 5, 6}));                 // overlay count beyond, then the end
  Add('e', Ints({4, 0, 0, 0, 2, 7, 1, 2, 3, 4, 1, 5}));  // a button cut inside its hover pair
  Open();

  AnimationData a;
  lzw.ReadAnimationData(a, 0);
  // The count is cut to what was read, so it agrees with the size of the list and not with the
  // entry's claim.
  EXPECT_EQ(a.sequenceCount, 0);
  EXPECT_TRUE(a.sequences.empty());
  EXPECT_EQ(a.coverPicture, 3);
  AnimationData b;
  lzw.ReadAnimationData(b, 1);
  ASSERT_EQ(b.sequences.size(), 2u);
  EXPECT_TRUE(b.sequences[0].empty());  // 12 bytes hold no whole frame
  EXPECT_TRUE(b.sequences[1].empty());
  // Reading goes on behind a count that cannot be met: the 1 is taken as the second sequence's
  // frame count and the 6 as the first event picture. Nothing is left for the second event, which
  // is -1.
  EXPECT_EQ(b.event0Picture, 6);
  EXPECT_EQ(b.event1Picture, -1);

  EXPECT_EQ(lzw.LoadAnimation(0, 0, 0), 1);
  // Eight bytes follow the header: one whole frame of six, and a rest that is dropped.
  EXPECT_EQ(lzw.CachedAnimation(0)->frames.size(), 1u);
  EXPECT_EQ(lzw.LoadAnimation(1, 0, 0), 0);
  EXPECT_EQ(lzw.LoadAnimation(2, 0, 0), 0);
  EXPECT_EQ(lzw.CachedAnimation(2), nullptr);
  EXPECT_EQ(lzw.LoadAnimation(3, 0, 0), 1);
  // The digits (1, 3) give 254 + 3 = 257. A missing first picture does not fail the load; the
  // sequence just has no size.
  EXPECT_EQ(lzw.CachedAnimation(3)->width, 0);  // picture 257 does not exist

  AnimationSet f0;
  lzw.ReadAnimationSet(f0, 0);
  EXPECT_EQ(f0.pictures, std::vector<int>({10, 11}));
  EXPECT_TRUE(f0.clipNumbers.empty());
  AnimationSet f1;
  lzw.ReadAnimationSet(f1, 1);
  EXPECT_EQ(f1.clipNumbers, std::vector<int>({0, 9}));
  // A placement takes four integers and only three are left, so none is kept, not even its
  // position.
  EXPECT_EQ(f1.placementPositions.size(), 0u);

  AnimationTimeline t;
  lzw.LoadAnimationDefinition(0, t);
  EXPECT_EQ(t.stepCount, 100);
  ASSERT_EQ(t.frames.size(), 1u);
  EXPECT_TRUE(t.frames[0]->setNumbers.empty());
  EXPECT_TRUE(t.endActions.empty());

  PartSet d0;
  EXPECT_EQ(lzw.LoadPartSet(0, 0, d0), 1);
  // Three integers follow the count, exactly one picture with its x and y. The base then lies past
  // the end and reads as -1.
  EXPECT_EQ(d0.pictures, std::vector<int>({1}));
  EXPECT_EQ(d0.basePicture, -1);
  PartSet d1;
  EXPECT_EQ(lzw.LoadPartSet(1, 0, d1), 1);
  ASSERT_EQ(d1.records.size(), 1u);
  // A group1 item needs four integers, and three remain. The record itself is kept, with an empty
  // group.
  EXPECT_TRUE(d1.records[0].group1Pictures.empty());

  GGClickableMap e0;
  lzw.LoadClickableMap(0, -1, e0);
  EXPECT_EQ(e0.OverlaySets(), std::vector<int>({5, 6}));
  EXPECT_TRUE(e0.OverlayStates().empty());  // counts past the end are 0, not repeats
  EXPECT_TRUE(e0.StaticSets().empty());
  EXPECT_EQ(e0.CancelValue(), -1);
  GGClickableMap e1;
  lzw.LoadClickableMap(1, -1, e1);
  // The entry claims two buttons, but the bytes end inside the first, which is kept with what was
  // read: set 7, the rectangle and the hover state 5.
  ASSERT_EQ(e1.Buttons().size(), 1u);
  EXPECT_EQ(e1.Buttons()[0]->hoverStates, std::vector<int>({5}));
  EXPECT_EQ(e1.Buttons()[0]->hoverPlacements, std::vector<int>({4}));  // state - 1
  EXPECT_EQ(e1.Buttons()[0]->value, -1);
}

// Release of a set's pictures: a shown set keeps them; uses are given back by count; a picture
// another holder keeps stays alive.
TEST_F(Definitions, ReleaseOfSetPictures) {
  Pictures(5);
  Open();
  for (int p = 0; p < 5; ++p)
    lzw.LoadPicture(p, 0, 0);
  AnimationSet set;
  // Entry i holds picture i, so a state's index and its picture number are the same throughout
  // this test.
  set.pictures = {0, 1, 2, 3};
  set.pictureUseCounts = {{0, 0}, {1, 1}, {2, 1}, {3, -1}};
  set.playback.coverPicture = 4;
  lzw.LoadPicture(2, 0, 0);  // another holder counts picture 2
  const std::shared_ptr<CPicture> sprite = lzw.GetCachedPicture(1);

  set.shownFlag = 1;
  lzw.ReleaseAnimationSetPictures(set);
  // While the set is shown, the release changes neither the use counts nor the cache.
  EXPECT_EQ(set.pictureUseCounts[1], 1);
  EXPECT_NE(lzw.GetCachedPicture(1), nullptr);

  set.shownFlag = 0;
  lzw.ReleaseAnimationSetPictures(set);
  EXPECT_EQ(set.pictureUseCounts[1], 0);
  EXPECT_EQ(lzw.GetCachedPicture(1), nullptr);  // no count left: out of the cache ...
  EXPECT_EQ(sprite->width, 2);                  // ... but alive for the sprite that shows it
  // Picture 2 was loaded twice and the set gave back its one use, which leaves the other holder's.
  EXPECT_EQ(lzw.GetCachedPicture(2)->refCount, 1);
  EXPECT_NE(lzw.GetCachedPicture(0), nullptr);  // the first entry is no state
  EXPECT_NE(lzw.GetCachedPicture(3), nullptr);  // a negative use count is not given back
  EXPECT_EQ(lzw.GetCachedPicture(4), nullptr);  // the playback's picture, held by no one

  // Keeping the current state: state 2 is spared; a playback picture held elsewhere stays.
  for (int p = 0; p < 5; ++p)
    lzw.LoadPicture(p, 0, 0);
  // The 5 for picture 2 makes sparing visible: any use given back would lower it.
  set.pictureUseCounts = {{1, 1}, {2, 5}};
  set.state = 2;
  set.playback.event0Picture = 4;
  set.playback.coverPicture = 3;
  const std::shared_ptr<CPicture> shown = lzw.GetCachedPicture(4);
  lzw.ReleaseAnimationSetPicturesKeepCurrent(set);
  EXPECT_EQ(set.pictureUseCounts[2], 5);
  EXPECT_EQ(set.pictureUseCounts[1], 0);
  // A playback picture stays cached while a pointer to it is held elsewhere. State pictures go by
  // their counts alone: picture 1 left the cache above although sprite still held it.
  EXPECT_EQ(lzw.GetCachedPicture(4), shown);
  EXPECT_NE(lzw.GetCachedPicture(3), nullptr);  // the cover stays
}

}  // namespace
}  // namespace quill
