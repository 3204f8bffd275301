// Real slots of the demo with one number at a time set to the int limits: every 4-byte field of
// the image, one after the other, set to INT_MIN and to INT_MAX. Each changed slot is refused
// whole, or loads and draws its frames; under the sanitizers (scripts/test.sh --sanitize) an
// overflow in the load or in the drawing that follows stops the test there. The fields are
// walked in shards, so that ctest runs them side by side. With QUILL_WRITE_SAVE_SEEDS set to a
// folder, the slots are written there as seeds of the save image's fuzz target.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "save/save_image.h"
#include "support/demo_player.h"
#include "support/file_bytes.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::DemoPlayer;

constexpr int kShards = 8;

std::int32_t IntAt(const Bytes& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(v);
}

// Where the numbers of an image begin, in its layout: the header's version and lengths, then
// every integer of the blobs. The bytes of the strings (title, description, the executive's
// stamp and lines, the message window's page texts) are text and are passed over; the thumbnail
// too.
class FieldOffsets {
 public:
  explicit FieldOffsets(const Bytes& image) : b_(image) {
    Int();
    Text();  // thumbnail
    Text();  // title
    Text();  // description
    const std::optional<SaveImageParts> parts = SplitSaveImage(image);
    if (!parts)
      return;
    for (int blob = 0; blob < kSaveImageBlobCount; ++blob) {
      Int();
      const std::size_t end = at_ + parts->blobs[static_cast<std::size_t>(blob)].size();
      if (blob == kExecutiveBlob) {
        // The stamp, the key, the two lines and their lengths; numbers only after them. The
        // call frames come before the game variables.
        Text();
        Int();
        Text();
        Text();
        Int();
        const std::int32_t frames = IntAt(b_, at_);
        Int();
        for (std::int32_t f = 0; f < frames && at_ < end; ++f) {
          for (int k = 0; k < 5; ++k)
            Int();
          Pairs(false);
        }
        Int();
        Pairs(true);
      } else if (blob == kTextWindowBlob) {
        // The shown flag, the page text, eleven numbers, then the backlog's pages: voice, text
        // and height each.
        Int();
        Text();
        for (int i = 0; i < 11; ++i)
          Int();
        const std::int32_t pages = at_ + 4 <= end ? IntAt(b_, at_) : 0;
        Int();
        for (std::int32_t i = 0; i < pages && at_ < end; ++i) {
          Int();
          Text();
          Int();
        }
      }
      while (at_ + 4 <= end)
        Int();
      at_ = end;
    }
  }
  // The fields walked one by one.
  const std::vector<std::size_t>& Singles() const { return offsets_; }
  // The keys and the values of the game variables that hold 0: a thousand alike, walked
  // together (all keys at once, all values at once).
  const std::vector<std::size_t>& QuietKeys() const { return quietKeys_; }
  const std::vector<std::size_t>& QuietValues() const { return quietValues_; }

 private:
  // A count and its pairs (key, value).
  void Pairs(bool gameVariables) {
    const std::int32_t n = IntAt(b_, at_);
    Int();
    for (std::int32_t i = 0; i < n; ++i) {
      if (gameVariables && IntAt(b_, at_ + 4) == 0) {
        quietKeys_.push_back(at_);
        quietValues_.push_back(at_ + 4);
        at_ += 8;
      } else {
        Int();
        Int();
      }
    }
  }
  void Int() {
    offsets_.push_back(at_);
    at_ += 4;
  }
  // A length and its bytes.
  void Text() {
    const std::int32_t n = IntAt(b_, at_);
    Int();
    at_ += static_cast<std::size_t>(n);
  }

  const Bytes& b_;
  std::size_t at_ = 0;
  std::vector<std::size_t> offsets_;
  std::vector<std::size_t> quietKeys_;
  std::vector<std::size_t> quietValues_;
};

Bytes ImageOf(MainExecutive& e) {
  e.savedGames.BuildImage();
  return Bytes(e.savedGames.Image().data(),
               e.savedGames.Image().data() + e.savedGames.Image().size());
}

// The waits the slots are saved at: the popup that asks which way to go (its layout and the
// choice picture's sprite), the list of rows on the hill (the select-pop's), and the resting
// place half-way (the map's buttons and their sets, the number display of the count, the
// background and the character on their layers, the page under the map).
enum class Wait { kPopup, kSelectpop, kRestingPlace };

struct SavedAt {
  explicit SavedAt(Wait wait) {
    MainExecutive& e = player.E();
    const auto choice = [&](int kind) {
      return e.Mode() == ModeChoice && e.textWin.ChoiceKind() == kind &&
             !e.textWin.Choices().choiceRegions.rects.empty();
    };
    std::deque<int> picks{wait == Wait::kSelectpop ? 1 : 0};
    EXPECT_TRUE(player.PlayUntil(
        [&] {
          switch (wait) {
            case Wait::kPopup:
              return choice(3);
            case Wait::kSelectpop:
              return choice(4);
            case Wait::kRestingPlace:
              return player.OpenMap() == DemoPlayer::kRestMap;
          }
          return false;
        },
        picks));
    player.Run(20);
    image = ImageOf(e);
    if (const char* folder = std::getenv("QUILL_WRITE_SAVE_SEEDS"))
      WriteSeed(folder, wait);
  }
  // The slot as a seed of the save image's fuzz target (fuzz/corpus/save_image_fuzz), without
  // its thumbnail: the loader passes over it whatever its length, so the mutations fall on the
  // numbers.
  void WriteSeed(const std::string& folder, Wait wait) const {
    const std::optional<SaveImageParts> parts = SplitSaveImage(image);
    ASSERT_TRUE(parts);
    Bytes seed(image.begin(), image.begin() + 4);
    seed.insert(seed.end(), 4, 0);
    seed.insert(seed.end(), parts->thumbnail.data() + parts->thumbnail.size(),
                image.data() + image.size());
    const char* names[] = {"demo_popup", "demo_selectpop", "demo_resting_place"};
    test::WriteFileBytes(folder + "/" + names[static_cast<int>(wait)], seed);
  }
  DemoPlayer player;
  Bytes image;
};

class SlotFieldLimits : public testing::TestWithParam<std::tuple<Wait, int>> {};

TEST_P(SlotFieldLimits, EachFieldAtAnIntLimitIsRefusedOrLoadsAndDraws) {
  const auto [wait, shard] = GetParam();
  SavedAt place(wait);
  MainExecutive& e = place.player.E();
  const FieldOffsets fields(place.image);
  ASSERT_GT(fields.Singles().size(), 300u);
  ASSERT_GT(fields.QuietValues().size(), 500u);
  // Each change sets the fields of one group; the quiet variables go with the first shard.
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t i = static_cast<std::size_t>(shard); i < fields.Singles().size(); i += kShards)
    groups.push_back({fields.Singles()[i]});
  if (shard == 0) {
    groups.push_back(fields.QuietKeys());
    groups.push_back(fields.QuietValues());
  }
  int loaded = 0;
  for (const std::vector<std::size_t>& group : groups) {
    for (const std::int32_t v : {INT_MIN, INT_MAX}) {
      Bytes changed = place.image;
      const auto u = static_cast<std::uint32_t>(v);
      for (const std::size_t at : group) {
        for (std::size_t k = 0; k < 4; ++k)
          changed[at + k] = static_cast<std::uint8_t>(u >> (8 * k));
      }
      SCOPED_TRACE("field at " + std::to_string(group.front()) + " := " + std::to_string(v));
      e.savedGames.SetImage(changed);
      if (!e.ApplySaveImage())
        continue;
      ++loaded;
      place.player.Run(2);
      // A script error after the load stops the engine; the next slot starts it again.
      e.startup.SetRunning(1);
    }
  }
  // The walk reached loads, not only refusals.
  EXPECT_GT(loaded, 0);
}

// Named as the fuzz target's seeds are looked for: RestingPlaceShard0 and so on.
std::string ShardName(const testing::TestParamInfo<std::tuple<Wait, int>>& info) {
  const char* waits[] = {"Popup", "Selectpop", "RestingPlace"};
  return waits[static_cast<int>(std::get<0>(info.param))] + std::string("Shard") +
         std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Shards, SlotFieldLimits,
                         testing::Combine(testing::Values(Wait::kPopup, Wait::kSelectpop,
                                                          Wait::kRestingPlace),
                                          testing::Range(0, kShards)),
                         ShardName);

}  // namespace
}  // namespace quill
