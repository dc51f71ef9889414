// Records every drawn frame of one engine for the performance scripts: when it was presented
// (CLOCK_MONOTONIC, so another process can compare it with the moment it started the game) and the
// main thread's CPU time the frame took, from its input stage to the end of its draw stage. The
// lines "presented_ns cpu_ns" are written as one file when the log is saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Runtime;

class FrameLog {
 public:
  struct Frame {
    int64_t presentedNs;
    int64_t cpuNs;
  };

  // Hooks into runtime's first and last stages; create it after the host (whose draw stage must run
  // first). Main thread.
  FrameLog(Runtime& runtime, std::string path);
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  const std::vector<Frame>& frames() const { return frames_; }
  // Writes the file whole; throws IOException.
  void Save() const;

 private:
  Runtime& runtime_;
  std::string path_;
  int inputStage_ = 0;
  int drawStage_ = 0;
  int64_t frameCpuStart_ = 0;
  std::vector<Frame> frames_;
};

}  // namespace engine
