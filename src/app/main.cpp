// Entry point of the game binary.
#include "app/app.h"
#include "engine/platform/process_environment.h"

int main(int argc, char** argv) {
  engine::PrepareProcessEnvironment();
  return app::App::Main(argc, argv);
}
