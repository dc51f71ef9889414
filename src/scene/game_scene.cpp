// The game's scene, object by object.
#include "scene/game_scene.h"

#include "engine/platform/display.h"
#include "engine/render/geometry.h"

namespace scene {

void BuildGameScene(engine::Scene& /*scene*/) {
  engine::Display::Current().clearColor = engine::Color::FromHex("#F4F6FA");
}

}  // namespace scene
