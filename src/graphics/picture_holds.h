// How many holders a loaded game's pictures have, as its save counted them: each cached
// picture's count and each animation set's uses of its pictures. A load puts the scene on the
// screen again by drawing its sprites anew (number displays, the open map, the window's bar, the
// playing sets' frames), which counts their holders a second time; the counts taken when the
// saved ones are in place are put back once the screen stands, so that a picture leaves the cache
// when its last holder lets go, as in the game that was saved.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace quill {

class AnimationSet;
class CPicture;
class LZW;

class PictureHolds {
 public:
  static PictureHolds Of(const LZW& lzw, const std::vector<std::unique_ptr<AnimationSet>>& sets);
  // A picture that left the cache meanwhile stays out; one loaded meanwhile keeps its count.
  void PutBack(const LZW& lzw, const std::vector<std::unique_ptr<AnimationSet>>& sets) const;

 private:
  std::vector<std::pair<std::weak_ptr<CPicture>, int>> counts_;
  std::vector<std::map<std::int32_t, std::int32_t>> uses_;
};

}  // namespace quill
