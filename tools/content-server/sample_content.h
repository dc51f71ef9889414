// The sample content folder of the development server: a daily configuration newer than the shipped
// one (months up to the end of 2029, every cup a downloaded picture at version 2), a puzzle
// configuration with a new event first and raised picture versions, remote parameters that change the
// advertising rules and unlock every difficulty, the template report, and the pictures, drawn here.
// Addresses of the server itself are written as "${CONTENT_BASE}" (see ContentFolder).
#pragma once

#include <string>

namespace content_server {

class SampleContent {
 public:
  static constexpr const char* kDailyPath = "api/app/configs/daily.json";
  static constexpr const char* kPuzzlePath = "api/app/configs/puzzle.json";
  static constexpr const char* kRemoteParametersPath = "api/app/configs/remote.json";
  static constexpr const char* kTemplateReportPath = "v2games/sudoku_analytic.txt";
  static constexpr const char* kNewEventCode = "aurora_2027";
  static constexpr int kPictureVersion = 2;
  static constexpr int kLastYear = 2029;

  // Writes (or rewrites) every file of the sample under folder.
  static void Write(const std::string& folder);

  // The documents, as written.
  static std::string DailyJson();
  static std::string PuzzleJson();
  static std::string RemoteParametersJson();
  // The picture addresses' paths under the folder.
  static std::string CupPath(int year, int month);
  static std::string PuzzlePicturePath(const std::string& code);
};

}  // namespace content_server
