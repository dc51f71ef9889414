// Entry point of the game binary.
#include "app/app.h"

int main(int argc, char** argv) { return app::App::Main(argc, argv); }
