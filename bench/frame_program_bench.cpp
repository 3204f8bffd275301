// The frame programs of 1000 playing sets, each a clip of three rows (shown frames, blanks,
// random times and a repeat), stepped by 16 ms as the set tick and action sequences do.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "animation/animation_set.h"
#include "script/mt_random.h"

namespace {

quill::AnimationDataFrame Frame(int type, int picture, int duration, int minimum = -1,
                                int range = -1) {
  quill::AnimationDataFrame f;
  f.type = type;
  f.picture = picture;
  f.x = f.y = 0;
  f.duration = duration;
  f.randomMinimum = minimum;
  f.randomRange = range;
  return f;
}

void BM_StepPlayingSets(benchmark::State& state) {
  quill::AnimationData clip;
  clip.coverPicture = 1;
  clip.sequences = {
      {Frame(1, 2, 40), Frame(1, 3, 40), Frame(6, 0, 30), Frame(2, -3, 3)},
      {Frame(9, 4, 0, 20, 60), Frame(3, 0, 0), Frame(1, 5, 50)},
      {Frame(1, 6, 100), Frame(4, -1, 0)},
  };
  clip.sequences[1][1].x = 10;  // random blank: minimum
  clip.sequences[1][1].y = 40;  // and range
  clip.sequenceCount = 3;
  quill::MTRandom random(4357);
  std::vector<std::unique_ptr<quill::AnimationSet>> sets;
  for (int i = 0; i < 1000; ++i) {
    auto set = std::make_unique<quill::AnimationSet>();
    set->pictures = {0};
    set->clips = {&clip};
    set->placementPositions[0] = {i, i};
    set->SelectState(1);
    set->SetPlacement(0);
    set->StartPlayback(random);
    sets.push_back(std::move(set));
  }
  for (auto _ : state) {
    for (const auto& set : sets) {
      for (std::size_t row = 0; row < 3; ++row)
        benchmark::DoNotOptimize(set->playback.StepFrameProgram(16, random, row));
    }
  }
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_StepPlayingSets);

}  // namespace
