/*
 * Declares a ring icon whose type is fixed at construction, while its identifier and need for
 * activation can change before or after its children are created.
 */
#pragma once

#include <cstdint>

#include "platform/display/Image.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

/// One 80 x 80 item of a wheel ring; dimmed with a badge while it needs activation.
class WheelIcon : public TessilonSprite {
 public:
  static constexpr std::int32_t GAME_TYPE = 0;
  static constexpr std::int32_t GAME_MODE = 1;
  static constexpr double ICON_SIZE = 80;

  explicit WheelIcon(std::int32_t type);
  ~WheelIcon() override;

  [[nodiscard]] std::int32_t identifier() const { return _identifier; }
  void setIdentifier(std::int32_t value);
  [[nodiscard]] bool needsActivation() const { return _needsActivation; }
  void setNeedsActivation(bool value);
  [[nodiscard]] bool hasBadge() const { return _badge != nullptr; }

 protected:
  void createChildren() override;

 private:
  // Needs _picture, so it runs only once the children exist.
  void showIdentifier();
  void showActivation();

  std::int32_t _type;
  std::int32_t _identifier = 0;
  bool _needsActivation = false;
  // From the image pool, taken in createChildren and given back in the destructor.
  platform::display::ImagePtr _picture;
  // Also from the pool; null whenever no badge is shown, which hasBadge() relies on.
  platform::display::ImagePtr _badge;
};

}  // namespace tessilon
