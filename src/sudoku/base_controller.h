// The scene's start-up component: makes sure the persistent game master exists and announces the scene.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace Marvolt::Sudoku {

class BaseController : public engine::Component {
 public:
  engine::Template gameMaster;
  std::string sceneName;

  void Awake() override;
  void Start() override;
};

}  // namespace Marvolt::Sudoku
