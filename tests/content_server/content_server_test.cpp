// The real content-server binary on 127.0.0.1: the sample folder served with its own address, every
// hostile path refused without a byte from outside the folder, and the report store of "/save".
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/file_system.h"
#include "engine/render/picture_codec.h"
#include "support/child_process.h"
#include "support/content_server_process.h"
#include "tools/content-server/sample_content.h"

namespace {

namespace fs = std::filesystem;
using content_server::SampleContent;
using testing_support::ChildProcess;
using testing_support::ContentServerProcess;

constexpr const char* kSecret = "secret-outside-the-content-folder";

// The whole answer to a request sent byte for byte as given (no client normalises the target).
std::string RawRequest(int port, const std::string& requestLine) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  timeval timeout{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    std::string request = requestLine;
    request += "\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      char buffer[4096];
      for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, std::size_t(n));
    }
  }
  ::close(fd);
  return answer;
}

int StatusOf(const std::string& answer) {
  // "HTTP/1.1 403 Forbidden"
  return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

std::vector<std::string> ReportFiles(const std::string& folder) {
  std::vector<std::string> files;
  if (!fs::exists(folder)) return files;
  for (auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().string());
  return files;
}

class ContentServerTest : public ::testing::Test {
 protected:
  // Drawing the sample's pictures takes a while: once per suite, copied for each test.
  static void SetUpTestSuite() {
    sample_ = (fs::temp_directory_path() / ("zorva-content-sample-" + std::to_string(::getpid()))).string();
    fs::remove_all(sample_);
    SampleContent::Write(sample_);
  }
  static void TearDownTestSuite() { fs::remove_all(sample_); }

  void SetUp() override {
    root_ = (fs::temp_directory_path() / ("zorva-content-server-" + std::to_string(::getpid()))).string();
    fs::remove_all(root_);
    content_ = root_ + "/content";
    reports_ = root_ + "/reports";
    fs::create_directories(root_);
    fs::copy(sample_, content_, fs::copy_options::recursive);
    engine::FileSystem::WriteAllText(root_ + "/secret.txt", kSecret);
    fs::create_directories(root_ + "/outside");
    engine::FileSystem::WriteAllText(root_ + "/outside/secret.txt", kSecret);
    fs::create_symlink(root_ + "/secret.txt", content_ + "/link-out.txt");
    fs::create_directory_symlink(root_ + "/outside", content_ + "/linked-dir");
    fs::create_symlink(content_ + "/" + SampleContent::kRemoteParametersPath, content_ + "/link-in.json");
    engine::FileSystem::WriteAllText(content_ + "/.hidden", kSecret);
    server_ = std::make_unique<ContentServerProcess>(content_, reports_, root_);
  }
  void TearDown() override {
    server_.reset();
    fs::remove_all(root_);
  }

  httplib::Client Client() const { return httplib::Client("127.0.0.1", server_->port()); }

  static inline std::string sample_;
  std::string root_, content_, reports_;
  std::unique_ptr<ContentServerProcess> server_;
};

TEST_F(ContentServerTest, ServesTheSampleDocumentsAndEveryPictureTheyName) {
  auto client = Client();
  const std::string base = server_->Base();

  auto daily = client.Get("/api/app/configs/daily.json");
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->status, 200);
  EXPECT_EQ(daily->get_header_value("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(daily->body.find("${CONTENT_BASE}"), std::string::npos);
  auto months = nlohmann::json::parse(daily->body)["months"];
  ASSERT_FALSE(months.empty());
  EXPECT_EQ(months.back()["year"], SampleContent::kLastYear);
  EXPECT_EQ(months.back()["month"], 12);

  auto puzzle = nlohmann::json::parse(client.Get("/api/app/configs/puzzle.json")->body);
  ASSERT_GE(puzzle["puzzles"].size(), 2u);
  EXPECT_EQ(puzzle["puzzles"][0]["code"], SampleContent::kNewEventCode);

  std::vector<std::string> pictures;
  for (auto& month : months) {
    EXPECT_EQ(month["version"], SampleContent::kPictureVersion);
    pictures.push_back(month["cupUri"]);
  }
  for (auto& event : puzzle["puzzles"]) {
    EXPECT_EQ(event["version"], SampleContent::kPictureVersion);
    EXPECT_EQ(event["cells"].size(), 25u);
    pictures.push_back(event["spriteUri"]);
  }
  for (const std::string& url : pictures) {
    SCOPED_TRACE(url);
    ASSERT_EQ(url.rfind(base + "/", 0), 0u) << "every picture is on this server";
    auto answer = client.Get(url.substr(base.size()));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Type"), "image/png");
    std::vector<uint8_t> bytes(answer->body.begin(), answer->body.end());
    EXPECT_GT(engine::PictureCodec::Decode(bytes).width, 0);
  }

  auto parameters = nlohmann::json::parse(client.Get("/api/app/configs/remote.json")->body);
  EXPECT_EQ(parameters["IsAllGameModesEnabled"], true);
  EXPECT_EQ(parameters["IsAdsOnLevelStart"], false);
  EXPECT_EQ(parameters["DailyConfigURL"], base + "/api/app/configs/daily.json");
  EXPECT_EQ(parameters["PuzzlesConfigURL"], base + "/api/app/configs/puzzle.json");

  auto report = nlohmann::json::parse(client.Get("/v2games/sudoku_analytic.txt")->body);
  EXPECT_TRUE(report["reportId"].is_string());

  auto head = client.Head("/api/app/configs/daily.json");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_TRUE(head->body.empty());
  EXPECT_EQ(client.Get("/api/app/configs/none.json")->status, 404);
  EXPECT_EQ(client.Get("/link-in.json")->status, 200) << "a link that stays inside is served";
}

TEST_F(ContentServerTest, RefusesEveryPathOutsideItsFolder) {
  const char* targets[] = {
      "/../secret.txt",
      "/images/../../secret.txt",
      "/%2e%2e/secret.txt",
      "/%2E%2E/%2e%2e/secret.txt",
      "/images/..%2f..%2fsecret.txt",
      "/%2e%2e%2fsecret.txt",
      "/images%5c..%5c..%5csecret.txt",
      "/..\\secret.txt",
      "//secret.txt",
      "/link-out.txt",
      "/linked-dir/secret.txt",
      "/.hidden",
      "/%2ehidden",
      "/images/%00/../../secret.txt",
      "/",
      "/images",
      "/images/",
      "http://127.0.0.1/../secret.txt",
  };
  for (const char* target : targets) {
    SCOPED_TRACE(target);
    std::string answer = RawRequest(server_->port(), std::string("GET ") + target + " HTTP/1.1");
    ASSERT_FALSE(answer.empty()) << "the server answers";
    EXPECT_NE(StatusOf(answer), 200) << answer;
    EXPECT_EQ(answer.find(kSecret), std::string::npos) << answer;
  }
  EXPECT_TRUE(server_->process().Running()) << "hostile requests never stop the server";
  EXPECT_EQ(StatusOf(RawRequest(server_->port(), "GET /api/app/configs/daily.json HTTP/1.1")), 200);
}

TEST_F(ContentServerTest, SaveKeepsEachValidReportAsOneFileAndRefusesTheRest) {
  auto client = Client();
  const std::string first = R"({"Subject":"[Sudoku Zorva] Error","Message":"<b>boom <br /> <br />at Ü"})";
  const std::string second = R"({"Subject":"[Sudoku Zorva] Feedback","Message":"nice"})";
  auto answer = client.Post("/save", first, "application/json; charset=utf-8");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "{}");
  EXPECT_EQ(client.Post("/save", second, "application/json")->status, 200);

  auto files = ReportFiles(reports_);
  ASSERT_EQ(files.size(), 2u);
  std::vector<std::string> bodies;
  for (auto& file : files) bodies.push_back(engine::FileSystem::ReadAllText(file));
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{first, second}));

  struct Case {
    const char* body;
    const char* type;
    int status;
  } cases[] = {
      {"not json", "application/json", 400},
      {"[1,2]", "application/json", 400},
      {R"({"Subject":"x"})", "application/json", 400},
      {R"({"Subject":3,"Message":"m"})", "application/json", 400},
      {R"({"Subject":"s","Message":"m"})", "text/plain", 415},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    auto refused = client.Post("/save", c.body, c.type);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, c.status);
  }
  std::string huge = R"({"Subject":"s","Message":")" + std::string(2u << 20, 'x') + "\"}";
  auto tooLarge = client.Post("/save", huge, "application/json");
  ASSERT_TRUE(tooLarge);
  EXPECT_EQ(tooLarge->status, 413);
  EXPECT_EQ(ReportFiles(reports_).size(), 2u) << "refused reports leave no file";
  EXPECT_EQ(ReportFiles(content_ + "/reports").size(), 0u);
}

TEST_F(ContentServerTest, StopsCleanlyOnTerminate) {
  EXPECT_EQ(server_->process().Terminate(), 0);
  EXPECT_NE(server_->Log().find("content-server: stopped"), std::string::npos) << server_->Log();
}

TEST(ContentServerCommandLineTest, BadStartsAreClearErrors) {
  const std::string dir =
      (fs::temp_directory_path() / ("zorva-content-args-" + std::to_string(::getpid()))).string();
  fs::remove_all(dir);
  fs::create_directories(dir + "/content");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{}, 2, "usage: content-server"},
      {{"--content", dir + "/content"}, 2, "usage: content-server"},
      {{"--content", dir + "/content", "--reports", dir + "/r", "--port", "99999"}, 2, "bad port '99999'"},
      {{"--content", dir + "/content", "--reports"}, 2, "missing value after --reports"},
      {{"--content", dir + "/none", "--reports", dir + "/r"}, 1, "does not exist"},
      {{"--content", dir + "/content", "--reports", dir + "/content/reports"}, 1, "must not lie inside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ChildProcess child(ZORVA_CONTENT_SERVER, c.args, dir + "/out.txt");
    EXPECT_EQ(child.Wait(10), c.exitCode);
    EXPECT_NE(child.Output().find(c.message), std::string::npos) << child.Output();
  }
  // A port that is taken.
  ContentServerProcess first(dir + "/content", dir + "/r", dir);
  ChildProcess second(
      ZORVA_CONTENT_SERVER,
      {"--content", dir + "/content", "--reports", dir + "/r", "--port", std::to_string(first.port())},
      dir + "/second.txt");
  EXPECT_EQ(second.Wait(10), 1);
  EXPECT_NE(second.Output().find("cannot listen on 127.0.0.1:"), std::string::npos) << second.Output();
  fs::remove_all(dir);
}

}  // namespace
