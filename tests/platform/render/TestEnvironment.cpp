#include <gtest/gtest.h>

#include <cstdlib>

// Mesa's GL driver leaks at teardown, from modules it has unloaded by then, so no
// suppression can name them: leak checks are off for this binary only. The display
// tests keep them on and cover the display list's ownership.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// The binary also runs headless when started by hand, not only under ctest.
class OffscreenVideo : public ::testing::Environment {
 public:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new OffscreenVideo);

}  // namespace
