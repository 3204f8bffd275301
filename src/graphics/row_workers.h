// Worker threads that share the rows of one large pixel pass. A full-screen blit or transition
// step reads more picture bytes than one core can pull from memory in a frame; cut into bands of
// rows, each written by one thread, the pass runs at the speed of several cores and gives the
// same bytes as a single pass. Small passes stay on the calling thread, and each kind of pass is
// shared among as many threads as its recent passes show to pay (share_levels.h).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "graphics/share_levels.h"
#include "platform/processors.h"

namespace quill {

class RowWorkers {
 public:
  // A pass of fewer pixels stays on the calling thread: it ends before a sleeping worker would
  // be awake to help, and on a busy machine a worker may not run for a whole time slice.
  static constexpr std::int64_t kPixelsToSplit = 256 * 1024;
  // A band holds at least this many pixels: fewer are not worth handing to another thread.
  static constexpr std::int64_t kPixelsPerBand = 16 * 1024;
  // A pass is cut into up to this many bands a thread, taken in turn by whichever thread is
  // free: a thread the system holds back delays a small band, not a whole share of the pass.
  static constexpr int kBandsPerThread = 4;

  // Learnt: each kind of pass takes the threads that pay; Always: every pass worth splitting is
  // shared among all of them (tests that compare split passes with single ones).
  enum class Sharing { Learnt, Always };

  // threads: how many threads may share a pass, the caller's own among them; 0 takes the
  // processors the process may use, at most 8. The workers start with the first pass that needs
  // them.
  explicit RowWorkers(int threads = 0, Sharing sharing = Sharing::Learnt);
  RowWorkers(const RowWorkers&) = delete;
  RowWorkers& operator=(const RowWorkers&) = delete;
  ~RowWorkers();

  int Threads() const { return threads_; }

  // Calls fn(first, end) on bands of the rows [0, rows) that together cover each row once, and
  // returns when every band is done. A row holds pixelsPerRow pixels, which sets how many bands
  // the pass is worth. Bands run at once on different threads: fn may write only what belongs to
  // its own rows.
  template <class Fn>
  void ForRows(int rows, std::int64_t pixelsPerRow, Fn&& fn) {
    using F = std::remove_reference_t<Fn>;
    const int bands = BandsFor(rows, pixelsPerRow);
    if (bands <= 1) {
      if (rows > 0)
        fn(0, rows);
      return;
    }
    // The call is one function per kind of pass: what is learnt of a kind is kept under it.
    Share(rows, std::int64_t{rows} * pixelsPerRow, bands,
          const_cast<void*>(static_cast<const void*>(&fn)),
          [](void* f, int first, int end) { (*static_cast<F*>(f))(first, end); });
  }

  // A batch gathers the passes over a frame buffer's rows made while it is open (a redraw's
  // layers, drawn one over the other) and runs them as one: each band of buffer rows takes every
  // pass in the order they were made. Each pass then needs no wait of its own, and a band's rows
  // stay in the cache from one layer to the next.
  void BeginBatch() { ++batchDepth_; }
  void RunBatch();

  // As ForRows, for rows that are the frame buffer's rows [firstBufferRow, firstBufferRow + rows).
  // In a batch fn is kept and run by RunBatch, so it must own copies of what it reads.
  template <class Fn>
  void ForBufferRows(int firstBufferRow, int rows, std::int64_t pixelsPerRow, Fn&& fn) {
    if (batchDepth_ == 0) {
      ForRows(rows, pixelsPerRow, fn);
      return;
    }
    if (rows > 0)
      batch_.push_back({firstBufferRow, rows, pixelsPerRow, std::forward<Fn>(fn)});
  }

 private:
  using Call = void (*)(void*, int, int);
  using Clock = std::chrono::steady_clock;

  int BandsFor(int rows, std::int64_t pixelsPerRow) const;
  // How many threads may share a pass now: on busy processors a woken worker waits for one, and
  // the pass for the band it holds. The processors are looked at again after kLoadLook.
  int FreeThreads();
  // Runs a pass worth `bands` bands on the caller or shared, as the kind's levels say.
  void Share(int rows, std::int64_t pixels, int bands, void* fn, Call call);
  // Runs the pass in bands on up to `threads` threads; returns the processor time the workers
  // spent on it, in ns.
  std::int64_t Run(int rows, int bands, int threads, void* fn, Call call);
  // Takes bands of pass `pass` until none is left. A worker passes the processor time it had
  // used when it last counted (cpuMark), to count what its bands took since.
  void TakeBands(std::uint64_t pass, std::int64_t* cpuMark);
  // Sleeps until `calls` moves on, then takes bands of the pass being run.
  void WorkerLoop(std::atomic<int>& calls);
  void Start();

  struct BatchedPass {
    int firstBufferRow;
    int rows;
    std::int64_t pixelsPerRow;
    std::function<void(int, int)> fn;
  };

  int threads_ = 1;
  Sharing sharing_;
  std::vector<std::pair<Call, ShareLevels>> kinds_;
  platform::ProcessorLoad load_;
  int freeThreads_ = 1;
  Clock::time_point loadLooked_{};
  int batchDepth_ = 0;
  std::vector<BatchedPass> batch_;
  std::vector<std::thread> workers_;

  // Worker i is called to a pass by moving calls_[i] on.
  std::vector<std::atomic<int>> calls_;
  std::atomic<bool> quit_{false};
  // The pass's number (bits 16 up), the end of the bands left (bits 8 to 15) and the first of
  // them (bits 0 to 7). A band is taken by moving the first on or the end back while the pass
  // is still the one read, so a late worker can never take a band of a pass it has not seen.
  std::atomic<std::uint64_t> state_{0};
  // Bands taken but not finished, or not yet taken; the pass ends when it reaches 0, and the
  // caller sleeps on it until then.
  std::atomic<int> bandsLeft_{0};
  // The processor time the workers spent on the pass, in ns.
  std::atomic<std::int64_t> workersCpu_{0};

  // The current pass: written before state_ announces it, read only by a thread holding one of
  // its bands (so never while the next pass is being set up).
  void* fn_ = nullptr;
  Call call_ = nullptr;
  int rows_ = 0;
  int bands_ = 1;
};

}  // namespace quill
