#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>

#include "platform/display/DisplayObject.h"
#include "platform/render/PixelImage.h"

namespace tessilon::test {

/// How far a frame may stray from its reference picture. Drivers round blends and
/// filtering a little differently: small differences anywhere, larger ones (a channel
/// off by more than 24) in a few edge pixels.
struct PictureTolerance {
  std::size_t clearlyOffPixels = 150;
  double meanDifference = 0.05;  ///< per channel, 0 to 255
};

/// With TESSILON_UPDATE_REFERENCES=1 writes the frame as the new reference and returns
/// true (the caller skips the comparison); otherwise returns false. Either way the scene
/// the frame was drawn from must show every one of its texts (everyShownTextDraws).
bool updateReferencePicture(const platform::display::DisplayObject& scene,
                            const platform::render::PixelImage& frame,
                            const std::filesystem::path& reference);

/// Compares the frame with the reference picture; on a mismatch the frame is written
/// to the temporary folder and the failure names it. Fails too when a shown text of the
/// scene draws nothing or is cut, whatever the picture says.
::testing::AssertionResult matchesReferencePicture(const platform::display::DisplayObject& scene,
                                                   const platform::render::PixelImage& frame,
                                                   const std::filesystem::path& reference,
                                                   PictureTolerance tolerance = {});

}  // namespace tessilon::test
