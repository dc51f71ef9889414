// Stand-ins for the analytics and attribution services: events by name, kept in memory (for tests and
// the driver), logged at debug level, and posted to a collector when the "analyticsCollectorUrl"
// setting names one.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Analytics {
 public:
  // Which service an event was handed to.
  enum class Service { AppAnalytics, SecondAnalytics, Attribution };

  struct Record {
    Service service;
    std::string name;
  };

  // Main thread.
  static void LogEvent(Service service, const std::string& name);
  // Attribution events need the attribution key (the "attributionKey" setting: 32 upper-case letters
  // and digits); without a valid key nothing is sent. The key is never logged.
  static void TrackAttribution(const std::string& name);
  // The recent events (at least the last thousand), oldest first.
  static const std::vector<Record>& Recorded();
  static void ClearRecorded();
  // True for 32 characters of A-Z and 0-9.
  static bool IsValidAttributionKey(const std::string& key);
};

}  // namespace engine
