// The template layer of the scene: the persistent game master carrying the dialog controller with its
// overlay, the screen fader, music and sound effects, and the dialog templates they use.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace scene {

// Sorting orders of the layer's canvases: above the game's screens, the fader above everything.
constexpr int kDialogOverlayOrder = 100;
constexpr int kDialogOrder = 110;
constexpr int kScreenFaderOrder = 1000;

// The game-master template: a root object kept across scene loads (parent is ignored).
engine::GameObject* BuildGameMaster(engine::Scene& scene, engine::GameObject* parent);
// The dialog templates: a question with Yes / No, and a message with OK. Each is its own root canvas.
engine::GameObject* BuildYesNoDialog(engine::Scene& scene, engine::GameObject* parent);
engine::GameObject* BuildOkDialog(engine::Scene& scene, engine::GameObject* parent);
// Adds the scene's base controller, which creates the game master when the run has none yet.
void AddTemplateLayer(engine::Scene& scene, const char* sceneName);

}  // namespace scene
