// The dialog demo: the game scene, then, once it runs, an OK message with a question stacked over it.
// "No" or closing the question brings the message back; "Yes" loads the scene again through the fader.
#include "scene/dialog_demo_scene.h"

#include "common/localization.h"
#include "components/c_utils.h"
#include "components/dialog_controller.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "scene/game_scene.h"

namespace scene {
namespace {

class DialogDemo : public engine::Component {
 public:
  void Start() override {
    auto* controller = DialogController::instance;
    if (!controller) return;
    using Marvolt::Common::Localization;
    if (Dialog* ok = controller->GetDialog(DialogType::Ok)) {
      if (auto* title = ok->title.Get()) title->SetText(Localization::Translate("nointernet_title"));
      if (auto* message = ok->message.Get()) message->SetText(Localization::Translate("nointernet_message"));
      controller->ShowDialog(ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    }
    const int sceneIndex = scene()->runtime()->ActiveSceneIndex();
    controller->ShowYesNoDialog(
        Localization::Translate("replay_title"), Localization::Translate("replay_message"),
        [sceneIndex] { CUtils::LoadScene(sceneIndex, true); }, nullptr, DialogShow::STACK);
  }
};

}  // namespace

void BuildDialogDemoScene(engine::Scene& scene) {
  BuildGameScene(scene);
  scene.Build([&] { scene.CreateObject("DialogDemo")->AddComponent<DialogDemo>(); });
}

}  // namespace scene
