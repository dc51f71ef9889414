// The leaderboard service's own overlay: a card over a dim listing players with their position, name and
// value of one field, the player's own row highlighted; a tap on the dim or the close button removes it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/services/leaderboards.h"

namespace engine {

class Scene;

class LeaderboardOverlay : public Component {
 public:
  // Builds the overlay on a canvas of its own above the game's; `me` is the player's row (with its
  // position) when it is shown under the list. Returns the overlay.
  static LeaderboardOverlay* Open(Scene& scene, const std::string& field,
                                  const std::vector<Leaderboards::Record>& shown,
                                  const std::optional<std::pair<int, Leaderboards::Record>>& me);
  // Removes the overlay at the end of the frame.
  void Close();

  void Awake() override;
  void OnDestroy() override;

  static constexpr int c_sortingOrder = 500;

 private:
  // Portrait screens match the reference width, landscape ones its height, as the game's canvas does.
  void FitScreen(int width, int height);
  Event<int, int>::Token resizeToken_ = 0;
};

}  // namespace engine
