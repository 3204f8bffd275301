// LZSS decoding against zlib's inflate on the same content (zlib level 6), a picture-like and a
// script-like input of 4 MiB each; a memcpy of the output gives the scale. Throughput is bytes
// of output per second.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "archive/lzss.h"
#include "kit/lzss_encoder.h"
#include "kit/sample_content.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kInputSize = 4 << 20;

// Members initialise in declaration order, so plain must stay ahead of lzss, which is encoded from
// it after data has been moved away.
struct Content {
  Bytes plain;
  Bytes lzss;
  Bytes zlib;
  explicit Content(Bytes data) : plain(std::move(data)), lzss(quill::kit::LzssEncode(plain)) {
    // compressBound gives the worst-case packed size. compress2 then overwrites size with the
    // length it really wrote, and the second resize trims the buffer to that.
    uLongf size = compressBound(plain.size());
    zlib.resize(size);
    compress2(zlib.data(), &size, plain.data(), plain.size(), 6);
    zlib.resize(size);
  }
};

// Built on the first call and kept, so the benchmarks share one input and its packing stays
// outside their timed loops.
const Content& Picture() {
  static const Content c(quill::kit::SamplePictureBytes(kInputSize));
  return c;
}
const Content& Script() {
  static const Content c(quill::kit::SampleScriptBytes(kInputSize));
  return c;
}
const Content& Of(const benchmark::State& state) {
  return state.range(0) == 0 ? Picture() : Script();
}

void Label(benchmark::State& state, const Content& c, const Bytes& packed) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.plain.size()));
  // Integer division drops the fraction: 1,500,000 bytes packed from 4,194,304 shows as 35%.
  state.SetLabel(std::string(state.range(0) == 0 ? "picture" : "script") + ", packed to " +
                 std::to_string(100 * packed.size() / c.plain.size()) + "%");
}

void BM_LzssDecode(benchmark::State& state) {
  const Content& c = Of(state);
  Bytes out(c.plain.size());
  for (auto _ : state) {
    const std::size_t n = quill::lzss::Decode(c.lzss, out);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  // Compared after the loop so that the check is not timed; it sees what the last iteration left
  // in out.
  if (out != c.plain)
    state.SkipWithError("LZSS output differs");
  Label(state, c, c.lzss);
}

void BM_ZlibInflate(benchmark::State& state) {
  const Content& c = Of(state);
  Bytes out(c.plain.size());
  for (auto _ : state) {
    // uncompress reads size as the room in out and overwrites it with the length produced, so each
    // iteration sets it afresh.
    uLongf size = out.size();
    uncompress(out.data(), &size, c.zlib.data(), c.zlib.size());
    benchmark::DoNotOptimize(size);
    benchmark::ClobberMemory();
  }
  if (out != c.plain)
    state.SkipWithError("zlib output differs");
  Label(state, c, c.zlib);
}

void BM_LzssMemcpy(benchmark::State& state) {
  const Content& c = Of(state);
  Bytes out(c.plain.size());
  for (auto _ : state) {
    std::memcpy(out.data(), c.plain.data(), out.size());
    benchmark::ClobberMemory();
  }
  // Passing plain as the packed form makes the label read 100%.
  Label(state, c, c.plain);
}

BENCHMARK(BM_LzssDecode)->Arg(0)->Arg(1);
BENCHMARK(BM_ZlibInflate)->Arg(0)->Arg(1);
BENCHMARK(BM_LzssMemcpy)->Arg(0)->Arg(1);

}  // namespace
