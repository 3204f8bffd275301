// One write at a time on a thread of its own, for a write that must not hold up a frame: a
// flush to disk can take a long while (a slow disk, a network folder).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/folders.h"

namespace quill {

class BackgroundWriter {
 public:
  using Job = std::function<platform::WriteResult()>;

  BackgroundWriter() = default;
  // Finishes the job that waits and the one that runs.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // job runs after the one running now; one that waits still is replaced (each write holds the
  // whole file).
  void Start(Job job);
  // Returns once no job waits or runs.
  void Finish();
  // The outcome of the last job finished since the last call, once.
  std::optional<platform::WriteResult> TakeResult();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  Job waiting_;
  bool running_ = false;
  bool ending_ = false;
  std::optional<platform::WriteResult> result_;
  std::thread thread_;
};

}  // namespace quill
