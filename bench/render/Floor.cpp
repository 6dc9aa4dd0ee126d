// The floor under the game's start-up and memory: a bare SDL program that opens a window
// of the game's size with the renderer the game would use, shows one cleared frame, and
// prints the time to that frame and its resident memory. Run it as the game runs
// (xvfb-run -a bench/render/render_floor [opengles2|software]) and compare with
// `tessilon --measure-startup`.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

double residentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      double kb = 0;
      fields >> kb;
      return kb / 1024.0;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const std::string driver = argc > 1 ? argv[1] : "software";
  const bool gl = driver != "software";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "render_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
  if (!gl) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game asks
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640,
                       SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | (gl ? SDL_WINDOW_OPENGL : 0));
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(
                   window, -1,
                   SDL_RENDERER_TARGETTEXTURE | (gl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE))
             : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "render_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0xf3, 0xf3, 0xf3, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("floor_first_frame_ms=%.1f floor_rss_mb=%.1f driver=%s\n", ms, residentMb(), info.name);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
