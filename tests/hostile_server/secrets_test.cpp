// Secrets and privacy: certificates are checked on every secure request, and neither the attribution
// key nor a secret carried in a configured address ever reaches the log (whose errors are posted to
// the log endpoint).
#include <gtest/gtest.h>
#include <httplib.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/debug.h"
#include "engine/platform/http.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"
#include "sudoku/game_manager.h"
#include "support/loopback_server.h"
#include "support/test_engine.h"

// A self-signed TLS server and a set of planted strings give each test a known bad outcome to look
// for. Both tests advance a TestEngine by hand, with short sleeps that leave background work time
// to finish. One then inspects the result of its request, the other searches what a log hook
// collected.
extern char** environ;

namespace {

using testing_support::TestEngine;

// A self-signed certificate for 127.0.0.1, made by the openssl tool.
bool MakeSelfSignedCertificate(const std::string& cert, const std::string& key) {
  std::vector<std::string> args = {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                   "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must stay alive and unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The order matters: after a failed spawn pid may still be 0, and waitpid(0) would wait for any
  // child in the process group. An exit code exists only if the child was not killed by a signal.
  return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SecretsTest, ASecureAddressWithAnUntrustedCertificateIsRefused) {
  TestEngine engine;
  const std::string cert = engine.dataDir() + "/cert.pem", key = engine.dataDir() + "/key.pem";
  ASSERT_TRUE(MakeSelfSignedCertificate(cert, key));
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/doc", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  server.set_keep_alive_max_count(1);
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread = testing_support::ListenInBackground(server);

  auto request = engine::Http::Get("https://127.0.0.1:" + std::to_string(port) + "/doc");
  for (int i = 0; i < 400 && !request.IsDone(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.Step();
  }
  // Stopping and joining come before the assertions because a failed ASSERT returns at once, and
  // destroying a joinable std::thread terminates the process.
  server.stop();
  thread.join();
  ASSERT_TRUE(request.IsDone());
  EXPECT_FALSE(request.Result().transportOk);
  EXPECT_TRUE(request.Result().body.empty());
  // The error text tells a certificate refusal from other transport failures, such as a refused
  // connection.
  EXPECT_NE(request.Result().error.find("certificate"), std::string::npos) << request.Result().error;
}

TEST(SecretsTest, NoKeyOrAddressSecretIsEverLogged) {
  TestEngine engine;
  engine::Reachability::Override(true);
  const std::string key = "K3M8UUHUUX6OQEVUULWBNL6055255451";
  const std::string token = "t0ken-in-the-query";
  engine::Settings::Override("attributionKey", key);
  engine::Settings::Override("remoteConfigUrl", "http://127.0.0.1:1/params?key=" + token);
  engine::Settings::Override("analyticsCollectorUrl", "http://127.0.0.1:1/collect?key=" + token);
  // Here the token sits in the path, so hiding query strings alone would not keep it out of a
  // logged address.
  engine::Settings::Override("logEndpoint", "http://127.0.0.1:1/" + token);
  std::vector<std::string> messages;
  std::mutex mutex;
  // Declared after messages and mutex, so it is destroyed first and the callback is removed before
  // the objects it captures by reference go away.
  struct Hook {
    int id;
    ~Hook() { engine::Debug::RemoveHook(id); }
  } hook{engine::Debug::AddHook([&](const std::string& text, const std::string& stack, engine::LogType) {
    std::lock_guard lock(mutex);
    messages.push_back(text + stack);
  })};

  engine.scene().CreateObject("GameManager")->AddComponent<Marvolt::Sudoku::GameManager>();
  Marvolt::Sudoku::GameManager::Backend__To_Event("level_start");
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    engine.Step();
  }
  engine::Debug::LogError("a failure that is reported");
  engine.Run(0.5);

  std::lock_guard lock(mutex);
  // Without a captured message the loop below would pass having checked nothing.
  ASSERT_FALSE(messages.empty());
  for (const auto& message : messages) {
    EXPECT_EQ(message.find(key), std::string::npos) << message;
    EXPECT_EQ(message.find(token), std::string::npos) << message;
  }
}

}  // namespace
