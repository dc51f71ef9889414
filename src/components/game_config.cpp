// The scene's configuration holder.
#include "components/game_config.h"

GameConfig* GameConfig::instance = nullptr;
