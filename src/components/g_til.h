// The start-up report request of the template layer: one GET to the report endpoint; a "reportId" in
// a good answer is kept under the preference key "ri", everything else is ignored without a word.
#pragma once

#include <string>

#include "engine/core/component.h"

class GTil {
 public:
  static constexpr const char* c_reportPath = "/v2games/sudoku_analytic.txt";

  // Starts PushInfo on the owner with the endpoint of the setting "templateReportHost"; nothing
  // when that setting is empty or the network is out of reach.
  static void Init(engine::Component* owner);
  static engine::Routine PushInfo(std::string url);
  // The setting followed by the report path; empty without a host.
  static std::string ReportAddress();
};
