// Keeps the first game master and removes later duplicates.
#include "components/game_master.h"

#include "engine/core/scene.h"

GameMaster* GameMaster::instance = nullptr;

GameMaster::~GameMaster() {
  if (instance == this) instance = nullptr;
}

void GameMaster::Awake() {
  if (instance && instance != this) {
    scene()->Destroy(gameObject());
    return;
  }
  instance = this;
  gameObject()->DontDestroyOnLoad();
}
