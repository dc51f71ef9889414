// Frame timing for the performance scripts.
#include "engine/platform/frame_log.h"

#include <time.h>

#include "engine/core/runtime.h"
#include "engine/platform/file_system.h"

namespace engine {
namespace {

int64_t Nanoseconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  // The cast widens the seconds before the multiplication, so the product is 64-bit; 2 s and 5 ns
  // give 2000000005.
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace

FrameLog::FrameLog(Runtime& runtime, std::string path) : runtime_(runtime), path_(std::move(path)) {
  frames_.reserve(4096);
  inputStage_ = runtime_.AddStage(Runtime::Stage::Input,
                                  [this] { frameCpuStart_ = Nanoseconds(CLOCK_THREAD_CPUTIME_ID); });
  drawStage_ = runtime_.AddStage(Runtime::Stage::Draw, [this] {
    // Thread CPU time leaves out sleeping, and the difference has a meaning only because both
    // stages run on the same thread.
    int64_t cpu = Nanoseconds(CLOCK_THREAD_CPUTIME_ID) - frameCpuStart_;
    frames_.push_back({Nanoseconds(CLOCK_MONOTONIC), cpu});
  });
}

FrameLog::~FrameLog() {
  // Both callbacks capture this, so they must be gone before the members are destroyed.
  runtime_.RemoveStage(drawStage_);
  runtime_.RemoveStage(inputStage_);
}

void FrameLog::Save() const {
  std::string text;
  // A size guess per line; longer lines just make the string grow.
  text.reserve(frames_.size() * 24);
  for (const Frame& f : frames_) {
    text += std::to_string(f.presentedNs);
    text += ' ';
    text += std::to_string(f.cpuNs);
    text += '\n';
  }
  FileSystem::WriteAllText(path_, text);
}

}  // namespace engine
