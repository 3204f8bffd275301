/*
 * Runs write jobs one after another on a thread that the first Start creates. One mutex guards the
 * waiting job, the flags and the result; wake_ tells the thread of a job or of the end, done_
 * tells Finish that a job is over.
 */
#include "save/background_writer.h"

#include <utility>

namespace quill {

BackgroundWriter::~BackgroundWriter() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable())
    thread_.join();
}

void BackgroundWriter::Start(Job job) {
  {
    const std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
    if (!thread_.joinable())
      thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void BackgroundWriter::Finish() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !waiting_ && !running_; });
}

std::optional<platform::WriteResult> BackgroundWriter::TakeResult() {
  const std::lock_guard lock(mutex_);
  return std::exchange(result_, std::nullopt);
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return waiting_ || ending_; });
    // ending_ alone does not stop the loop: a job still waiting runs first.
    if (!waiting_)
      return;
    Job job = std::exchange(waiting_, nullptr);
    running_ = true;
    // Unlocked during the job, so that Start need not wait for the disk.
    lock.unlock();
    platform::WriteResult result = job();
    lock.lock();
    running_ = false;
    result_ = std::move(result);
    done_.notify_all();
  }
}

}  // namespace quill
