#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

#include "animation/animation_set.h"
#include "save/save_image.h"
#include "support/demo_player.h"

namespace quill {
namespace {

using test::DemoPlayer;
using Bytes = std::vector<std::uint8_t>;

Bytes ImageOf(MainExecutive& e) {
  e.savedGames.BuildImage();
  return Bytes(e.savedGames.Image().data(),
               e.savedGames.Image().data() + e.savedGames.Image().size());
}

// The counts of the cached pictures an image holds, by picture number.
std::map<int, int> CountsIn(MainExecutive& e, const Bytes& image) {
  const std::optional<SaveImageParts> parts = SplitSaveImage(image);
  EXPECT_TRUE(parts);
  std::map<int, int> counts;
  if (!parts)
    return counts;
  const std::optional<SavedExecutive> s = e.savedGames.ReadExecutive(parts->blobs[kExecutiveBlob]);
  EXPECT_TRUE(s);
  for (const SavedExecutive::Picture& p : s ? s->pictures : std::vector<SavedExecutive::Picture>{})
    counts[p.number] = p.refCount;
  return counts;
}

// The demo at the resting place: the count in the corner is a number display of digit picture
// 18, shown once; the map's five buttons (sets 3 to 7) show their normal pictures 19, 21, 23, 25
// and 27, drawn once when the map opened. Each is held once, and each set uses its picture once.
TEST(LoadedPictureCounts, ALoadedGameSavedAgainAtOnceHoldsItsPicturesAsTheSavedOne) {
  DemoPlayer saved;
  std::deque<int> picks{0};
  ASSERT_TRUE(saved.PlayUntil([&] { return saved.OpenMap() == DemoPlayer::kRestMap; }, picks));
  saved.Run(20);
  const Bytes image = ImageOf(saved.E());
  const std::map<int, int> counts = CountsIn(saved.E(), image);
  const std::map<int, int> byHand{{18, 1}, {19, 1}, {21, 1}, {23, 1}, {25, 1}, {27, 1}};
  for (const auto& [picture, count] : byHand)
    EXPECT_EQ(counts.at(picture), count) << "picture " << picture;

  DemoPlayer loaded;
  ASSERT_TRUE(loaded.PlayToWait());
  loaded.E().savedGames.SetImage(image);
  ASSERT_TRUE(loaded.E().ApplySaveImage());
  EXPECT_EQ(CountsIn(loaded.E(), ImageOf(loaded.E())), counts);
  for (int set = 3; set <= 7; ++set) {
    const AnimationSet& s = *loaded.E().draw.Animations().sets.at(static_cast<std::size_t>(set));
    EXPECT_EQ(s.pictureUseCounts, saved.E().draw.Animations().sets.at(set)->pictureUseCounts)
        << "set " << set;
    EXPECT_EQ(s.pictureUseCounts.at(17 + 2 * (set - 2)), 1) << "set " << set;
  }

  // Going on takes the map off in both games: its pictures leave the cache alike.
  for (DemoPlayer* g : {&saved, &loaded}) {
    g->ClickButton(DemoPlayer::kGoOn);
    g->Run(200);
  }
  for (const int picture : {18, 19, 21, 23, 25, 27}) {
    const auto held = [&](DemoPlayer& g) { return g.E().lzw.CachedPicture(picture) != nullptr; };
    EXPECT_EQ(held(loaded), held(saved)) << "picture " << picture;
  }
  EXPECT_EQ(loaded.E().lzw.CachedPicture(18)->refCount, 1);
}

}  // namespace
}  // namespace quill
