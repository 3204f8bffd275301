#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "animation/animation_data.h"
#include "animation/animation_set.h"

namespace quill {
namespace {

// Three pictures (10, 11, 12) and two clips: clip 0 with a cover, clip 1 without.
class SetFixture : public ::testing::Test {
 protected:
  SetFixture() {
    covered.coverPicture = 20;
    covered.event0Picture = 21;
    uncovered.event0Picture = 31;
    uncovered.event1Picture = 32;
    set.Reset();
    set.number = 0;
    set.pictures = {10, 11, 12};
    set.pictureUseCounts = {{10, 0}, {11, 0}, {12, 0}};
    set.clipNumbers = {0, 1};
    set.clips = {&covered, &uncovered};
  }
  AnimationData covered;
  AnimationData uncovered;
  AnimationSet set;
};

TEST_F(SetFixture, SelectStateTable) {
  struct Case {
    int before;  // absolute state selected first, or -1 for a freshly reset set
    int n;
    int state, animated, changed, previous, picture;
  };
  const Case cases[] = {
      {-1, 0, 1, 0, 0, -1, 11},  // below 1 is 1; first selection changes nothing
      {-1, 2, 2, 0, 0, -1, 12},
      {1, 1, 1, 0, 0, -1, 11},  // the same state again
      {1, 2, 2, 0, 1, 1, 12},
      {1, 3, 0, 1, 1, 1, 20},   // P = 3: state 3 is clip 0, shown by its cover
      {3, 4, 1, 1, 1, 0, 31},   // no cover: the event-0 picture; previous made relative
      {4, 2, 2, 0, 1, 1, 12},   // from clip 1 back to a picture
      {2, 5, 2, 0, 0, -1, -1},  // past the last state: nothing changes
  };
  for (const Case& c : cases) {
    set.ResetState();
    if (c.before != -1)
      set.SelectState(c.before);
    const int animatedBefore = set.animatedFlag;
    EXPECT_EQ(set.SelectState(c.n), c.picture) << c.before << "->" << c.n;
    EXPECT_EQ(set.state, c.state) << c.before << "->" << c.n;
    EXPECT_EQ(set.animatedFlag, c.animated) << c.before << "->" << c.n;
    EXPECT_EQ(set.stateChangedFlag, c.changed) << c.before << "->" << c.n;
    EXPECT_EQ(set.previousState, c.previous) << c.before << "->" << c.n;
    EXPECT_EQ(set.previouslyAnimatedFlag, animatedBefore) << c.before << "->" << c.n;
  }
}

TEST_F(SetFixture, SetWithoutPicturesOrEntrySelectsNothingOutside) {
  AnimationSet empty;
  empty.Reset();
  EXPECT_EQ(empty.SelectState(1), -1);
  EXPECT_EQ(empty.state, -1);
  EXPECT_EQ(empty.GetEventPicture(0), -1);
}

TEST_F(SetFixture, EventPictureTable) {
  struct Case {
    int absolute;  // -1: no state
    int cover, event1, event0;
    int e, picture;
  };
  const Case cases[] = {
      {-1, -1, -1, -1, 0, -1}, {2, -1, -1, -1, 1, 12},  {4, 5, 6, 7, 1, 5},
      {4, -1, 6, 7, 1, 6},     {4, -1, 6, 7, 0, 7},     {4, -1, -1, 7, 1, 7},
      {4, -1, 6, -1, 0, 6},    {4, -1, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    uncovered.coverPicture = c.cover;
    uncovered.event1Picture = c.event1;
    uncovered.event0Picture = c.event0;
    set.ResetState();
    if (c.absolute != -1)
      set.SelectState(c.absolute);
    EXPECT_EQ(set.GetEventPicture(c.e), c.picture)
        << c.absolute << " " << c.cover << c.event1 << c.event0 << " e" << c.e;
  }
}

TEST_F(SetFixture, PlacementsAndReset) {
  set.placementPositions[1] = {40, 50};
  EXPECT_EQ(set.SetPlacement(1), std::make_pair(40, 50));
  EXPECT_EQ(set.placementChangedFlag, 0);  // the first after a reset
  EXPECT_EQ(set.previousPlacement, -1);
  EXPECT_EQ(set.SetPlacement(1), std::make_pair(40, 50));
  EXPECT_EQ(set.placementChangedFlag, 0);
  EXPECT_EQ(set.SetPlacement(7), std::make_pair(0, 0));  // a key the entry does not define
  EXPECT_EQ(set.placementPositions.count(7), 1u);
  EXPECT_EQ(set.placementChangedFlag, 1);
  EXPECT_EQ(set.previousPlacement, 1);

  set.SelectState(3);
  set.shownFlag = 1;
  set.transitionCode = 4;
  set.effectCode = 2;
  set.effectPhase = 9;
  set.ResetState();
  EXPECT_EQ(set.state, -1);
  EXPECT_EQ(set.placement, -1);
  EXPECT_EQ(set.animatedFlag, 0);
  EXPECT_EQ(set.effectCode, -1);
  EXPECT_EQ(set.effectPhase, 0);
  EXPECT_EQ(set.shownFlag, 1);
  EXPECT_EQ(set.transitionCode, 4);
}

std::vector<std::int32_t> Words(const ByteBuffer& b) {
  std::vector<std::int32_t> out;
  for (int i = 0; i + 4 <= b.size(); i += 4) {
    const std::uint8_t* p = b.data() + i;
    out.push_back(static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                            (static_cast<std::uint32_t>(p[3]) << 24)));
  }
  return out;
}

TEST_F(SetFixture, SaveBlobWordsAndRoundTrip) {
  set.SelectState(1);
  set.SelectState(4);
  set.SetPlacement(2);
  set.shownFlag = 1;
  set.pictureUseCounts[11] = 2;
  set.pictureUseCounts[12] = 5;
  set.playback.rowFrameIndexes = {3};
  set.playback.rowPositions = {{7, -8}};
  set.playback.previousEvent1Picture = 32;
  set.playback.rowCount = 1;
  set.effectCode = 1;
  set.effectAmplitude = 6;
  set.Save();
  const std::vector<std::int32_t> expected = {
      1,  1, 2,  -1, 1, 0, 1,  // selection and shown flag
      1,  3, 0,  0,  0, 0,     // five lists
      1,  7, -8, 0,            // two position lists
      32, 1,                   // previous event-1 picture, row count
      3,  2, 5,                // P, then the uses of pictures 1 and 2
      1,  0, 1,  6,  0, 0};    // animated, previously animated, effect
  EXPECT_EQ(Words(set.saveBuffer), expected);
  EXPECT_EQ(set.saveBuffer.capacity() % 64, 0);

  AnimationSet copy = set;
  copy.ResetState();
  copy.shownFlag = 0;
  copy.pictureUseCounts = {{10, 0}, {11, 0}, {12, 0}};
  copy.playback.Reset();
  copy.playback.rowElapsedTimes = {99, 99};  // emptied by the load
  copy.Load();
  copy.Save();
  EXPECT_EQ(Words(copy.saveBuffer), expected);
  EXPECT_TRUE(copy.playback.rowElapsedTimes.empty());

  AnimationSet none;
  none.Reset();
  none.Save();
  EXPECT_EQ(Words(none.saveBuffer)[16], 0);  // no pictures: the count and no uses
  EXPECT_EQ(Words(none.saveBuffer).size(), 23u);
}

TEST_F(SetFixture, LoadOfShortForeignOrDamagedBlobs) {
  auto blob = [](std::vector<std::int32_t> words) {
    ByteBuffer b{ByteBuffer::kStepSprite};
    for (const std::int32_t w : words)
      for (int i = 0; i < 4; ++i)
        b.Append(&(static_cast<const std::uint8_t*>(static_cast<const void*>(&w))[i]), 1);
    return b;
  };
  // A short blob: the fields it holds are taken, the rest keep their values.
  set.SelectState(2);
  set.effectAmplitude = 8;
  set.saveBuffer = blob({1, -1, 3});
  set.Load();
  EXPECT_EQ(set.state, 1);
  EXPECT_EQ(set.placement, 3);
  EXPECT_EQ(set.effectAmplitude, 8);

  // A save of a set with more pictures: the extra uses are skipped, later fields stay in step.
  set.saveBuffer =
      blob({2, -1, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1, 0, 5, 4, 6, 7, 8, 0, 0, 3, 0, 0, 0});
  set.Load();
  EXPECT_EQ(set.pictureUseCounts[11], 4);
  EXPECT_EQ(set.pictureUseCounts[12], 6);
  EXPECT_EQ(set.effectCode, 3);
  EXPECT_EQ(set.state, 2);

  // A huge list count reads only what is there; a state the set lacks leaves it off screen.
  set.saveBuffer = blob({9, -1, 0, -1, 0, 0, 1, 0x7fffffff, 1, 2});
  set.Load();
  EXPECT_EQ(set.playback.rowFrameIndexes.size(), 2u);
  EXPECT_EQ(set.state, -1);
  EXPECT_EQ(set.shownFlag, 1);
}

// A loaded set's rows are drawn at their places, its pictures counted by its uses: a blob whose
// place or use lies beyond what a game holds does not fit, one far off the screen does. The
// check leaves the set as it was.
TEST_F(SetFixture, ASavedStateFitsWhileItsPlacesAndUsesStayWithinTheBounds) {
  // The words of SaveBlobWordsAndRoundTrip: a row at (7, -8), a saved row at (1, 2), uses 2, 5.
  const std::vector<std::int32_t> good = {1,  1, 2, -1, 1,  0, 1, 1, 3, 0, 0, 0, 0, 1, 7,
                                          -8, 1, 1, 2,  32, 1, 3, 2, 5, 1, 0, 1, 6, 0, 0};
  constexpr std::size_t kRowX = 14, kRowY = 15, kSavedX = 17, kSavedY = 18, kUses = 22;
  const auto bytes = [](const std::vector<std::int32_t>& words) {
    std::vector<std::uint8_t> b;
    for (const std::int32_t w : words)
      for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * i)));
    return b;
  };
  set.pictureUseCounts[11] = 9;
  EXPECT_TRUE(set.SavedStateFits(bytes(good)));
  constexpr std::int32_t kFar = 1 << 24;
  for (const std::size_t at : {kRowX, kRowY, kSavedX, kSavedY, kUses}) {
    for (const std::int32_t v : {-kFar, kFar}) {
      std::vector<std::int32_t> words = good;
      words[at] = v;
      EXPECT_TRUE(set.SavedStateFits(bytes(words))) << at << " := " << v;
    }
    for (const std::int32_t v : {INT32_MIN, -kFar - 1, kFar + 1, INT32_MAX}) {
      std::vector<std::int32_t> words = good;
      words[at] = v;
      EXPECT_FALSE(set.SavedStateFits(bytes(words))) << at << " := " << v;
    }
  }
  EXPECT_EQ(set.pictureUseCounts[11], 9);
  EXPECT_EQ(set.state, -1);
  EXPECT_TRUE(set.playback.rowPositions.empty());
}

}  // namespace
}  // namespace quill
