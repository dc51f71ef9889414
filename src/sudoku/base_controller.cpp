// Game master creation and the scene-entered hook.
#include "sudoku/base_controller.h"

#include "components/game_master.h"
#include "components/job_worker.h"

namespace Marvolt::Sudoku {

void BaseController::Awake() {
  if (!GameMaster::instance && gameMaster) scene()->Instantiate(gameMaster);
}

void BaseController::Start() {
  if (JobWorker::instance && !JobWorker::instance->onEnterScene.Empty()) {
    JobWorker::instance->onEnterScene.Invoke(sceneName);
  }
}

}  // namespace Marvolt::Sudoku
