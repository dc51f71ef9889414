// Local notifications as the desktop stands in for them: channels and the pending schedule are kept
// in "notifications.json" in the data folder (written whole at every change); nothing is displayed.
#pragma once

#include <string>
#include <vector>

#include "engine/text/date_time.h"

namespace engine {

class LocalNotifications {
 public:
  enum class Importance { Low = 2, Default = 3, High = 4 };

  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
  };
  struct Notification {
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // Local wall-clock time.
    DateTime fireTime;
  };

  // The current engine's notifications. Main thread.
  static LocalNotifications& Instance();

  // Each of these rewrites the file; a write that fails throws IOException and leaves the old file.
  // Registering an existing channel again replaces it.
  void RegisterChannel(const Channel& channel);
  // Throws ArgumentException for a channel never registered.
  void Schedule(const Notification& notification);
  void CancelAllScheduled();
  // Nothing is ever displayed on the desktop: logged only.
  void CancelAllDisplayed();

  // The file's contents; a missing file is empty, a damaged one is logged and read as empty.
  std::vector<Channel> Channels() const;
  std::vector<Notification> Scheduled() const;

  // The data folder followed by "/notifications.json".
  static std::string FilePath();
};

}  // namespace engine
