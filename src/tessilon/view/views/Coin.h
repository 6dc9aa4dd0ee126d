#pragma once

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/ICoin.h"

namespace tessilon {

/// A tile view: a background and up to two digit (or field icon) images in a 91 x 80
/// box, hit by touch only inside the tile-shape picture. The tile itself is the hit,
/// never one of its images.
class Coin : public TessilonSprite, public virtual ICoin {
 public:
  static constexpr double WIDTH = 91;
  static constexpr double HEIGHT = 80;

  explicit Coin(std::string name = "Coin");
  ~Coin() override;

  [[nodiscard]] const CoinPtr& data() const override { return _data; }
  void setData(CoinPtr coin) override;

  // parts (tests)
  [[nodiscard]] const platform::display::ImagePtr& background() const { return _background; }
  [[nodiscard]] const platform::display::ImagePtr& firstDigit() const { return _digit1; }
  [[nodiscard]] const platform::display::ImagePtr& secondDigit() const { return _digit2; }

 protected:
  void createChildren() override;
  void applyData() override;
  /// Draws the record on the images; subclasses add their own state after it.
  virtual void redraw();

  platform::display::SpritePtr _inner;  ///< background and digits

 private:
  CoinPtr _data;
  platform::display::ImagePtr _background;
  platform::display::ImagePtr _digit1;
  platform::display::ImagePtr _digit2;
};

}  // namespace tessilon
