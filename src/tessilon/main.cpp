#include <cstdio>

#include "tessilon/Version.h"

int main() {
  std::printf("Tessilon %s\n", tessilon::APP_VERSION);
  return 0;
}
