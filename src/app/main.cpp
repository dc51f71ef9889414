// Entry point of the game binary.
#include <malloc.h>

#include "app/app.h"

int main(int argc, char** argv) {
  // Large blocks (pictures, canvases, files) are mapped apart and given back when freed: glibc would
  // otherwise raise this threshold after the first such free and keep later ones in the heap for good.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024);
  return app::App::Main(argc, argv);
}
