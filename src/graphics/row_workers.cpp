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
constexpr int EndOf(std::uint64_t state) {
  return static_cast<int>((state >> 8) & kFieldMask);
}
constexpr int NextOf(std::uint64_t state) {
  return static_cast<int>(state & kFieldMask);
}

// How long what the processors' load said holds: a few frames, as the system counts processor
// time in ticks of 10 ms.
constexpr auto kLoadLook = std::chrono::milliseconds(100);

}  // namespace

RowWorkers::RowWorkers(int threads, Sharing sharing) : sharing_(sharing) {
  if (threads <= 0)
    threads = platform::ProcessorsThisProcessMayUse();
  threads_ = std::clamp(threads, 1, kMaxThreads);
  calls_ = std::vector<std::atomic<int>>(static_cast<std::size_t>(threads_ - 1));
}

RowWorkers::~RowWorkers() {
  quit_.store(true, std::memory_order_release);
  for (std::size_t i = 0; i < workers_.size(); ++i) {
    calls_[i].fetch_add(1, std::memory_order_release);
    calls_[i].notify_one();
  }
  for (std::thread& t : workers_)
    t.join();
}

int RowWorkers::BandsFor(int rows, std::int64_t pixelsPerRow) const {
  if (threads_ <= 1 || rows < 2 || pixelsPerRow <= 0)
    return 1;
  const std::int64_t pixels = std::int64_t{rows} * pixelsPerRow;
  if (pixels < kPixelsToSplit)
    return 1;
  const std::int64_t worth = pixels / kPixelsPerBand;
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
  for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(threads_); ++i)
    workers_.emplace_back([this, i] { WorkerLoop(calls_[i]); });
}

void RowWorkers::Share(int rows, std::int64_t pixels, int bands, void* fn, Call call) {
  if (sharing_ == Sharing::Always) {
    Run(rows, bands, threads_, fn, call);
    return;
  }
  const int free = FreeThreads();
  if (free <= 1) {
    // What the kind learnt holds for a machine with processors to spare: it is kept for then.
    call(fn, 0, rows);
    return;
  }
  auto kind =
      std::find_if(kinds_.begin(), kinds_.end(), [&](const auto& k) { return k.first == call; });
  if (kind == kinds_.end())
    kind = kinds_.insert(kinds_.end(), {call, ShareLevels(threads_)});
  ShareLevels& levels = kind->second;
  if (workers_.empty()) {
    // Starting the threads is no part of what the pass costs: the pass runs alone.
    Start();
    call(fn, 0, rows);
    return;
  }
  const int level = levels.Next(free);
  const int threads = std::min(level, free);
  if (!levels.Timed()) {
    if (threads <= 1)
      call(fn, 0, rows);
    else
      Run(rows, bands, threads, fn, call);
    return;
  }
  const Clock::time_point start = Clock::now();
  const std::int64_t callerStart = platform::ThreadProcessorTimeNs();
  std::int64_t workersCpu = 0;
  if (threads <= 1)
    call(fn, 0, rows);
  else
    workersCpu = Run(rows, bands, threads, fn, call);
  if (threads != level)
    return;  // cut down by the load: not what the level costs
  const std::int64_t cpu = platform::ThreadProcessorTimeNs() - callerStart + workersCpu;
  levels.Record(threads, pixels,
                std::chrono::duration<double, std::nano>(Clock::now() - start).count(),
                static_cast<double>(cpu));
}

std::int64_t RowWorkers::Run(int rows, int bands, int threads, void* fn, Call call) {
  if (workers_.empty())
    Start();
  bands = std::min(bands, threads * kBandsPerThread);
  const std::uint64_t pass = PassOf(state_.load(std::memory_order_relaxed)) + 1;
  fn_ = fn;
  call_ = call;
  rows_ = rows;
  bands_ = bands;
  bandsLeft_.store(bands, std::memory_order_relaxed);
  workersCpu_.store(0, std::memory_order_relaxed);
  state_.store(pass << 16 | static_cast<std::uint64_t>(bands) << 8, std::memory_order_release);
  // Only as many workers as the pass may take, the first ones each time: the others sleep on,
  // and a pass shared among few threads finds the rows it had in the same processors' caches.
  const auto called = static_cast<std::size_t>(std::min(bands, threads) - 1);
  for (std::size_t i = 0; i < called; ++i) {
    calls_[i].fetch_add(1, std::memory_order_release);
    calls_[i].notify_one();
  }
  TakeBands(pass, nullptr);
  // The caller sleeps until the last band is done rather than watching for it: watching costs
  // as much processor time as the bands still running take, sleeping a few microseconds.
  for (int left = bandsLeft_.load(std::memory_order_acquire); left != 0;
       left = bandsLeft_.load(std::memory_order_acquire))
    bandsLeft_.wait(left, std::memory_order_acquire);
  return workersCpu_.load(std::memory_order_acquire);
}

int RowWorkers::FreeThreads() {
  const Clock::time_point now = Clock::now();
  if (now - loadLooked_ >= kLoadLook) {
    loadLooked_ = now;
    freeThreads_ = std::clamp(load_.FreeProcessors(), 1, threads_);
  }
  return freeThreads_;
}

void RowWorkers::TakeBands(std::uint64_t pass, std::int64_t* cpuMark) {
  // The caller takes bands from the top, the workers from the bottom: from pass to pass the
  // rows stay with the same thread but near where the two meet, and so do their bytes in its
  // processor's caches.
  const bool fromTop = cpuMark == nullptr;
  std::uint64_t state = state_.load(std::memory_order_acquire);
  for (;;) {
    if (PassOf(state) != pass || NextOf(state) >= EndOf(state))
      return;
    const std::uint64_t taken = fromTop ? state + 1 : state - (std::uint64_t{1} << 8);
    if (!state_.compare_exchange_weak(state, taken, std::memory_order_acquire,
                                      std::memory_order_acquire))
      continue;
    // Holding a band keeps the pass, so its fields stay as they are.
    const int band = fromTop ? NextOf(state) : EndOf(state) - 1;
    const int first = static_cast<int>(std::int64_t{rows_} * band / bands_);
    const int end = static_cast<int>(std::int64_t{rows_} * (band + 1) / bands_);
    call_(fn_, first, end);
    if (cpuMark != nullptr) {
      // Counted before the band is given back, so the caller sees it when the pass ends.
      const std::int64_t now = platform::ThreadProcessorTimeNs();
      workersCpu_.fetch_add(now - *cpuMark, std::memory_order_relaxed);
      *cpuMark = now;
    }
    if (bandsLeft_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      // The last band: the caller may be asleep waiting for it.
      bandsLeft_.notify_one();
      return;
    }
    state = state_.load(std::memory_order_acquire);
  }
}

void RowWorkers::WorkerLoop(std::atomic<int>& calls) {
  // A worker sleeps between passes: a frame's passes are few, and a thread watching for the next
  // one burns a processor the rest of the program, or another program, could use.
  int seen = 0;
  // What going to sleep after a pass and waking for the next took is counted with the bands of
  // the next: the processor time a shared pass costs is all of it. What starting the thread took
  // is not a pass's.
  std::int64_t cpuMark = -1;
  for (;;) {
    calls.wait(seen, std::memory_order_acquire);
    seen = calls.load(std::memory_order_acquire);
    if (quit_.load(std::memory_order_acquire))
      return;
    if (cpuMark < 0)
      cpuMark = platform::ThreadProcessorTimeNs();
    TakeBands(PassOf(state_.load(std::memory_order_acquire)), &cpuMark);
  }
}

}  // namespace quill
