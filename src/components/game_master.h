// The persistent object of the template layer: one per run, kept across scene loads; a later copy
// destroys its own object.
#pragma once

#include "engine/core/component.h"

class GameMaster : public engine::Component {
 public:
  static GameMaster* instance;
  ~GameMaster() override;
  void Awake() override;
};
