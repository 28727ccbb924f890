// gen-assets DIR: writes every generated sprite and sound below DIR (the assets
// folder). The output depends only on this program, so running it again gives the
// same files.

#include <cstdio>

#include "output.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen-assets ASSET_DIRECTORY\n");
    return 2;
  }
  gen::Output out(argv[1]);
  gen::GenerateAll(out);
  if (!out.Finish()) return 1;
  std::printf("gen-assets: wrote %zu files below %s\n", out.written().size(), argv[1]);
  return 0;
}
