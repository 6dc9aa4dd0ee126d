#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

/// What the three achievement cards share: the card background, texts in the game's
/// fonts, the calendar week of today, and one flattened batch after each update.
class RecordCard : public TessilonSprite {
 public:
  /// Milliseconds since the epoch; the system clock unless a test sets another.
  static inline std::function<std::int64_t()> clock;

  explicit RecordCard(std::string name, double width, double height);

  [[nodiscard]] double cardWidth() const { return _cardWidth; }
  [[nodiscard]] double cardHeight() const { return _cardHeight; }
  /// In the parent's space (width and height) a card reports its fixed size about its
  /// place, whatever its scale: it is 0 x 0 when its pop-in starts and bounces past its
  /// size, and the layer aims at its corners from the reported size. Other spaces (the
  /// stage, for drawing) get the drawn bounds.
  [[nodiscard]] Rectangle getBounds(const DisplayObject* targetSpace) const override;
  /// The texts the card shows now, in building order (for tests and pictures).
  [[nodiscard]] std::vector<std::string> texts() const;

 protected:
  [[nodiscard]] static std::int64_t nowMs();
  /// A text box of the card; `green` picks the green font, else the white one in grey.
  platform::display::TextFieldPtr addText(double x, double y, double w, double h, bool green, double size,
                                          platform::display::HAlign align);
  platform::display::ImagePtr addImage(const platform::display::TexturePtr& texture, double x, double y);
  /// Builds the background; subclasses build the rest after it.
  void createChildren() override;
  /// Flattens the card once it is built.
  void flatten();

 private:
  double _cardWidth, _cardHeight;
  std::vector<platform::display::TextFieldPtr> _texts;
};

}  // namespace tessilon
