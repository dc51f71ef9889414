// content-sample: writes the development server's sample content folder.
#include <cstdio>
#include <exception>

#include "tools/content-server/sample_content.h"

// Takes the target folder as its single argument and hands it to SampleContent::Write(); a wrong
// argument count exits with 2, an exception with 1.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: content-sample DIR   writes the sample content folder into DIR\n", stderr);
    return 2;
  }
  try {
    content_server::SampleContent::Write(argv[1]);
    std::printf("content-sample: wrote %s\n", argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "content-sample: %s\n", e.what());
    return 1;
  }
}
