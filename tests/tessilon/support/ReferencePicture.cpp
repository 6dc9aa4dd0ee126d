/*
 * Writes or checks a reference picture for a drawn scene. A test first offers its frame to
 * updateReferencePicture, and compares only when that returns false. Both paths first ask
 * everyShownTextDraws about the scene, so a picture with a missing text is reported even when it
 * is being written as the new reference.
 */
#include "tessilon/support/ReferencePicture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tessilon/support/VisibleText.h"

namespace tessilon::test {

bool updateReferencePicture(const platform::display::DisplayObject& scene,
                            const platform::render::PixelImage& frame,
                            const std::filesystem::path& reference) {
  EXPECT_TRUE(everyShownTextDraws(scene));
  const char* update = std::getenv("TESSILON_UPDATE_REFERENCES");
  // Only the exact value "1" switches to writing; "true" or "0" still compares.
  if (!update || std::string(update) != "1") return false;
  std::filesystem::create_directories(reference.parent_path());
  std::string error;
  EXPECT_TRUE(frame.savePng(reference.string(), &error)) << error;
  return true;
}

::testing::AssertionResult matchesReferencePicture(const platform::display::DisplayObject& scene,
                                                   const platform::render::PixelImage& frame,
                                                   const std::filesystem::path& reference,
                                                   PictureTolerance tolerance) {
  if (auto texts = everyShownTextDraws(scene); !texts) return texts;
  std::string error;
  const auto expected = platform::render::PixelImage::load(reference.string(), &error);
  if (!expected) return ::testing::AssertionFailure() << "no reference picture: " << error;
  // Sizes must agree before the loop, which uses the frame's offsets to index the reference as
  // well.
  if (frame.width != expected->width || frame.height != expected->height) {
    return ::testing::AssertionFailure() << "frame " << frame.width << "x" << frame.height << ", reference "
                                         << expected->width << "x" << expected->height;
  }
  std::size_t off = 0;
  double total = 0;
  // Alpha is skipped. A pixel off by 30, 2 and 0 counts once in `off`, because 30 is above 24, and
  // adds 32 to `total`.
  for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
    int worst = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      const int d = std::abs(int{frame.rgba[i + c]} - int{expected->rgba[i + c]});
      worst = std::max(worst, d);
      total += d;
    }
    if (worst > 24) ++off;
  }
  // Averages over three channels per pixel: a 100x100 frame has 30000 of them, so with the default
  // limit of 0.05 `total` must stay below 1500.
  const double mean = total / (static_cast<double>(frame.rgba.size()) / 4 * 3.0);
  if (off <= tolerance.clearlyOffPixels && mean < tolerance.meanDifference)
    return ::testing::AssertionSuccess();
  const auto actual = std::filesystem::temp_directory_path() / (reference.stem().string() + "_actual.png");
  (void)frame.savePng(actual.string());
  return ::testing::AssertionFailure()
         << off << " pixels differ clearly, mean difference " << mean << "; this frame is in " << actual;
}

}  // namespace tessilon::test
