#include "graphics/row_workers.h"

#include <algorithm>
#include <chrono>

#include "platform/processors.h"

namespace quill {
namespace {

constexpr int kMaxThreads = 8;
constexpr std::uint64_t kFieldMask = 0xFF;

constexpr std::uint64_t PassOf(std::uint64_t state) {
  return state >> 16;
}
constexpr int BandsOf(std::uint64_t state) {
  return static_cast<int>((state >> 8) & kFieldMask);
}
constexpr int NextOf(std::uint64_t state) {
  return static_cast<int>(state & kFieldMask);
}

// How long a thread between passes keeps watching before it sleeps: the passes of one frame come
// one right after the other, and a sleeping thread takes tens of microseconds to wake.
constexpr auto kWatch = std::chrono::microseconds(200);

// Pauses between looks at the clock while watching.
constexpr int kPausesPerLook = 64;

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace

RowWorkers::RowWorkers(int threads) {
  if (threads <= 0)
    threads = platform::ProcessorsThisProcessMayUse();
  threads_ = std::clamp(threads, 1, kMaxThreads);
}

RowWorkers::~RowWorkers() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_)
    t.join();
}

int RowWorkers::BandsFor(int rows, std::int64_t pixelsPerRow) const {
  if (threads_ <= 1 || rows < 2 || pixelsPerRow <= 0)
    return 1;
  const std::int64_t worth = std::int64_t{rows} * pixelsPerRow / kPixelsPerBand;
  return static_cast<int>(
      std::clamp<std::int64_t>(worth, 1, std::min(threads_ * kBandsPerThread, rows)));
}

void RowWorkers::RunBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0)
    return;
  std::vector<BatchedPass> passes = std::move(batch_);
  batch_.clear();
  if (passes.empty())
    return;
  int top = passes.front().firstBufferRow;
  int bottom = top;
  std::int64_t pixels = 0;
  for (const BatchedPass& p : passes) {
    top = std::min(top, p.firstBufferRow);
    bottom = std::max(bottom, p.firstBufferRow + p.rows);
    pixels += std::int64_t{p.rows} * p.pixelsPerRow;
  }
  const int rows = bottom - top;
  ForRows(rows, pixels / std::max(rows, 1), [&](int first, int end) {
    for (const BatchedPass& p : passes) {
      const int from = std::max(first + top - p.firstBufferRow, 0);
      const int to = std::min(end + top - p.firstBufferRow, p.rows);
      if (from < to)
        p.fn(from, to);
    }
  });
}

void RowWorkers::Start() {
  workers_.reserve(static_cast<std::size_t>(threads_ - 1));
  for (int i = 1; i < threads_; ++i)
    workers_.emplace_back([this] { WorkerLoop(); });
}

void RowWorkers::Run(int rows, int bands, void* fn, Call call) {
  if (workers_.empty())
    Start();
  const std::uint64_t pass = PassOf(state_.load(std::memory_order_relaxed)) + 1;
  fn_ = fn;
  call_ = call;
  rows_ = rows;
  bandsLeft_.store(bands, std::memory_order_relaxed);
  {
    std::lock_guard lock(mutex_);
    state_.store(pass << 16 | static_cast<std::uint64_t>(bands) << 8, std::memory_order_release);
  }
  wake_.notify_all();
  TakeBands(pass);
  // Wait for the bands other threads took.
  const auto until = std::chrono::steady_clock::now() + kWatch;
  for (int looks = 0; bandsLeft_.load(std::memory_order_acquire) != 0; ++looks) {
    if (looks % kPausesPerLook == 0 && std::chrono::steady_clock::now() >= until) {
      std::unique_lock lock(mutex_);
      done_.wait(lock, [&] { return bandsLeft_.load(std::memory_order_acquire) == 0; });
      break;
    }
    Pause();
  }
}

void RowWorkers::TakeBands(std::uint64_t pass) {
  std::uint64_t state = state_.load(std::memory_order_acquire);
  for (;;) {
    if (PassOf(state) != pass || NextOf(state) >= BandsOf(state))
      return;
    if (!state_.compare_exchange_weak(state, state + 1, std::memory_order_acquire,
                                      std::memory_order_acquire))
      continue;
    // Holding a band keeps the pass, so its fields stay as they are.
    const int band = NextOf(state);
    const int bands = BandsOf(state);
    const int first = static_cast<int>(std::int64_t{rows_} * band / bands);
    const int end = static_cast<int>(std::int64_t{rows_} * (band + 1) / bands);
    call_(fn_, first, end);
    if (bandsLeft_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      // The last band: the caller may be asleep waiting for it.
      std::lock_guard lock(mutex_);
      done_.notify_all();
      return;
    }
    state = state_.load(std::memory_order_acquire);
  }
}

void RowWorkers::WorkerLoop() {
  std::uint64_t seen = 0;
  for (;;) {
    // Watch for the next pass for a while, then sleep until it comes.
    const auto until = std::chrono::steady_clock::now() + kWatch;
    std::uint64_t pass = PassOf(state_.load(std::memory_order_acquire));
    for (int looks = 1; pass == seen; ++looks) {
      if (looks % kPausesPerLook == 0 && std::chrono::steady_clock::now() >= until)
        break;
      Pause();
      pass = PassOf(state_.load(std::memory_order_acquire));
    }
    if (pass == seen) {
      std::unique_lock lock(mutex_);
      wake_.wait(lock,
                 [&] { return quit_ || PassOf(state_.load(std::memory_order_acquire)) != seen; });
      if (quit_)
        return;
      pass = PassOf(state_.load(std::memory_order_acquire));
    }
    seen = pass;
    TakeBands(pass);
  }
}

}  // namespace quill
