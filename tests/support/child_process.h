// A program the tests start by argument vector (never through a shell), its output going to a file.
// The destructor stops a process that is still running, so a failing test leaves nothing behind.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

class ChildProcess {
 public:
  // Starts program with args; stdout and stderr go to outputFile. Throws when it cannot start.
  ChildProcess(const std::string& program, const std::vector<std::string>& args, std::string outputFile)
      : outputFile_(std::move(outputFile)) {
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    int error = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + program);
  }
  ~ChildProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      Wait(10);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit code once the process ended within seconds; -1 for a timeout or a death by signal.
  int Wait(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!exited_) {
      int status = 0;
      pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        exited_ = true;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        break;
      }
      if (std::chrono::steady_clock::now() > deadline) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return exitCode_;
  }
  // SIGTERM, then the exit code once it ended within seconds (-1 otherwise; the destructor kills it).
  int Terminate(double seconds = 10) {
    if (!exited_) ::kill(pid_, SIGTERM);
    return Wait(seconds);
  }
  bool Running() {
    Wait(0);
    return !exited_;
  }
  std::string Output() const {
    std::ifstream in(outputFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  pid_t pid() const { return pid_; }

  // Runs a program to its end (at most seconds) and returns its exit code.
  static int Run(const std::string& program, const std::vector<std::string>& args,
                 const std::string& outputFile, double seconds = 120) {
    ChildProcess child(program, args, outputFile);
    return child.Wait(seconds);
  }

 private:
  std::string outputFile_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int exitCode_ = -1;
};

}  // namespace testing_support
