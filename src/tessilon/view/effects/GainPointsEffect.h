#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/Image.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

/// A signed number drawn from the digit pictures, centred on its position: the
/// flying points of the effects layer. Pooled and reused; owns five images for life.
class GainPointsEffect : public TessilonSprite {
 public:
  static constexpr int BUFFER_SIZE = 5;  ///< a sign and four digits
  static constexpr double DIGIT_OVERLAP = 30;

  GainPointsEffect();
  ~GainPointsEffect() override;

  [[nodiscard]] std::int32_t number() const { return _number; }
  /// Lays the digits out at once when built, else when first on the stage.
  void setNumber(std::int32_t value);
  [[nodiscard]] bool negative() const { return _negative; }
  [[nodiscard]] double currentWidth() const { return _currentWidth; }
  [[nodiscard]] double currentHeight() const { return _currentHeight; }

  bool useSign = true;

 protected:
  void createChildren() override;
  void applyData() override;

 private:
  void place(const platform::display::TexturePtr& texture, double advance);

  bool _negative = false;
  double _currentWidth = 0;
  double _currentHeight = 0;
  std::vector<platform::display::ImagePtr> _imageBuffer;
  std::vector<platform::display::ImagePtr> _availableImages;
  std::int32_t _number = 0;
};

}  // namespace tessilon
