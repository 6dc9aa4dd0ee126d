#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tessilon/TessilonDesktop.h"
#include "tessilon/Version.h"

namespace {

void usage() {
  std::printf(
      "Usage: tessilon [options]\n"
      "  --version             print the version and exit\n"
      "  --measure-startup     print the time to the first frame of the game screen and the\n"
      "                        resident memory, then quit\n"
      "  --measure-idle        print the CPU time and frames drawn over 10 s of the game screen\n"
      "                        left alone and over 10 s with an animation running, then quit\n"
      "  --autoplay N          play N of the player's moves with synthetic mouse events, then quit\n"
      "  --screenshot FILE     write a PNG of the last frame before quitting\n"
      "  --quit-after MS       quit MS milliseconds after the game screen shows\n"
      "  --driver NAME         SDL render driver: opengles2, opengl or software\n");
}

bool wholeNumber(const char* text, long long* out) {
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value < 0) return false;
  *out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  tessilon::TessilonDesktop::Options options;
  options.processStart = std::chrono::steady_clock::now();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long long number = 0;
    if (arg == "--version") {
      std::printf("Tessilon %s\n", tessilon::APP_VERSION);
      return 0;
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else if (arg == "--measure-startup") {
      options.measureStartup = true;
    } else if (arg == "--measure-idle") {
      options.measureIdle = true;
    } else if (arg == "--autoplay" && hasValue && wholeNumber(argv[i + 1], &number)) {
      options.autoplayMoves = static_cast<int>(number);
      ++i;
    } else if (arg == "--screenshot" && hasValue) {
      options.screenshot = argv[++i];
    } else if (arg == "--quit-after" && hasValue && wholeNumber(argv[i + 1], &number)) {
      options.quitAfterMs = number;
      ++i;
    } else if (arg == "--driver" && hasValue) {
      options.driver = argv[++i];
    } else {
      std::fprintf(stderr, "tessilon: unknown or incomplete option: %s\n", arg.c_str());
      usage();
      return 2;
    }
  }
  const int code = tessilon::TessilonDesktop(options).run();
  // Everything is saved by now; the process-wide caches (facade, fonts, textures) are
  // not torn down one by one, since their order of destruction is not defined.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}
