#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/tween/Juggler.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/IEffect.h"

namespace tessilon {

/// The chain-multiplier badge of a score panel: a turning ring around a pulsing
/// multiplier text ("x2", "x4", ...). Takes no touches.
///
/// Built when it first reaches the stage, and started then unless its multiplier is
/// 1. Both images are centred on the badge's origin, which is its centre.
class DoubleModeEffect : public TessilonSprite, public IEffect {
 public:
  static constexpr double RING_DEGREES_PER_SECOND = -355;  ///< not a full turn: the ring seems to creep
  static constexpr double TEXT_SCALE_FROM = 1.8;
  static constexpr double TEXT_SCALE_TO = 0.2;
  static constexpr double TEXT_PULSE_SECONDS = 0.65;  ///< each way

  /// The pictures: the ring, and the text of a multiplier. Unset ones come from the
  /// catalogue (multiplierRing, getMultiplierText).
  struct Art {
    std::function<platform::display::TexturePtr()> ring;
    std::function<platform::display::TexturePtr(std::int32_t multiplier)> text;
  };

  /// Made with multiplier 2; the juggler drives its animations.
  explicit DoubleModeEffect(std::shared_ptr<platform::tween::Juggler> juggler, Art art = {});
  ~DoubleModeEffect() override;

  // multiplier
  [[nodiscard]] std::int32_t multiplier() const { return _multiplier; }
  /// Keeps the value and, once built, shows its text.
  void setMultiplier(std::int32_t value);

  // IEffect
  /// Ends a running animation; once built, runs the ring's turn and the text's pulse without end.
  void start() override;
  /// Ends both animations where they stand.
  void stop() override;
  /// The stage position of the badge's centre (its origin).
  [[nodiscard]] Point globalCenter() const override;

  // state (tests and the score panel)
  [[nodiscard]] bool isBuilt() const { return _ring != nullptr; }
  [[nodiscard]] bool isRunning() const;
  [[nodiscard]] const platform::display::ImagePtr& ringImage() const { return _ring; }
  [[nodiscard]] const platform::display::ImagePtr& textImage() const { return _text; }

 protected:
  void createChildren() override;

 private:
  [[nodiscard]] platform::display::TexturePtr ringTexture() const;
  [[nodiscard]] platform::display::TexturePtr textTexture() const;
  void showText();

  std::shared_ptr<platform::tween::Juggler> _juggler;
  Art _art;
  std::int32_t _multiplier = 2;
  platform::display::ImagePtr _ring;  ///< none until built
  platform::display::ImagePtr _text;  ///< none until built
};

}  // namespace tessilon
