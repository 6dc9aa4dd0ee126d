#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tessilon/TessilonDesktop.h"
#include "tessilon/Version.h"

namespace {

constexpr int MMAP_THRESHOLD_BYTES = 128 * 1024;

void usage() {
  std::printf(
      "Usage: tessilon [options]\n"
      "  --version             print the version and exit\n"
      "  --measure-startup     print the time to the first frame of the game screen and the\n"
      "                        resident memory, then quit\n"
      "  --measure-memory      print the resident memory at the first frame of the game screen\n"
      "                        and once the splash has faded and the screen has settled, then quit\n"
      "  --measure-idle [SCREEN]  print the CPU time and frames drawn over 10 s of the game\n"
      "                        screen left alone and over 10 s with an animation running, then\n"
      "                        quit; with SCREEN (tutorial, game, drawer or popup) over 10 s of\n"
      "                        that screen left alone\n"
      "  --window-size WxH     open the window at W x H points (default 960x640)\n"
      "  --autoplay N          play the player's moves with synthetic mouse events (passing when\n"
      "                        there is none) until N tiles landed or the match ended; print what\n"
      "                        was played, then quit\n"
      "  --screenshot FILE     write a PNG of the last frame before quitting\n"
      "  --quit-after MS       quit MS milliseconds after the game screen shows\n"
      "  --driver NAME         SDL render driver: opengles2, opengl or software\n");
}

}  // namespace

int main(int argc, char** argv) {
  using tessilon::TessilonDesktop;
  const auto start = std::chrono::steady_clock::now();
#ifdef M_MMAP_THRESHOLD
  // Decoded pictures and read files are large and short-lived: from their own pages,
  // which go back to the system when they are freed, instead of a heap that keeps them.
  mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD_BYTES);
#endif
  auto line = TessilonDesktop::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case TessilonDesktop::CommandLine::Action::Version:
      std::printf("Tessilon %s\n", tessilon::APP_VERSION);
      return 0;
    case TessilonDesktop::CommandLine::Action::Help:
      usage();
      return 0;
    case TessilonDesktop::CommandLine::Action::Refuse:
      std::fprintf(stderr, "tessilon: %s\n", line.error.c_str());
      std::fprintf(stderr, "Run tessilon --help for the options.\n");
      return 2;
    case TessilonDesktop::CommandLine::Action::Run:
      break;
  }
  auto options = std::move(line.options);
  options.processStart = start;
  // The desktop entry owns the window, the loop and the game's state and lets go of them
  // in order before it returns.
  return TessilonDesktop(options).run();
}
