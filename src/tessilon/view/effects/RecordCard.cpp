/*
 * Provides the base on which the cards are built: a stretched background, helpers that create and
 * add texts and images, and a final flatten. A subclass calls createChildren here first, so that
 * the background lies below everything it adds, then sets initialized and fills in its content.
 * The helpers add children in call order, which is also the drawing order.
 */
#include "tessilon/view/effects/RecordCard.h"

#include <chrono>

#include "tessilon/util/FlattenUtil.h"

namespace tessilon {

namespace {
constexpr std::uint32_t GREY = 0x666666;
}  // namespace

RecordCard::RecordCard(std::string name, double width, double height)
    : TessilonSprite(std::move(name)), _cardWidth(width), _cardHeight(height) {
  TessilonSprite::setTouchable(false);
  // Whole pixels, rounded down: a card of 499 x 257 gets the pivot 249, 128.
  setPivot(static_cast<double>(static_cast<int>(width) >> 1),
           static_cast<double>(static_cast<int>(height) >> 1));
}

platform::display::Rectangle RecordCard::getBounds(const DisplayObject* targetSpace) const {
  // The fixed size applies only when the parent's space is asked for. At x 300 with pivot 249 the
  // left edge is reported as 51, even while the card is scaled.
  if (!parent() || targetSpace != parentSpace()) return TessilonSprite::getBounds(targetSpace);
  return {x() - pivotX(), y() - pivotY(), _cardWidth, _cardHeight};
}

std::int64_t RecordCard::nowMs() {
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void RecordCard::createChildren() {
  TessilonSprite::createChildren();
  if (!bitmapProvider) return;
  // one background for every card, stretched to the card's own size
  auto background = addImage(bitmapProvider->newRecordEffectBackground(), 0, 0);
  background->setWidth(_cardWidth);
  background->setHeight(_cardHeight);
}

platform::display::TextFieldPtr RecordCard::addText(double x, double y, double w, double h, bool green,
                                                    double size, platform::display::HAlign align) {
  const int whole = static_cast<int>(size);
  // The provider is used unchecked, so callers must have tested it. The green font is tinted
  // white, which leaves its own colour as it is; the other takes the grey.
  auto field = std::make_shared<platform::display::TextField>(
      w, h, "", green ? bitmapProvider->getGreenFont(whole) : bitmapProvider->getSizedFont(whole), size,
      green ? 0xffffff : GREY);
  field->setHAlign(align);
  field->setVAlign(platform::display::VAlign::Center);
  field->setWordWrap(false);
  field->setAutoScale(true);  // a long name shrinks instead of leaving its box
  field->setPosition(x, y);
  field->setTouchable(false);
  addChild(field);
  // Kept in creation order for texts(), which reads the fields' current content.
  _texts.push_back(field);
  return field;
}

platform::display::ImagePtr RecordCard::addImage(const platform::display::TexturePtr& texture, double x,
                                                 double y) {
  auto image = platform::display::Image::make(texture);
  image->setPosition(x, y);
  image->setTouchable(false);
  addChild(image);
  return image;
}

std::vector<std::string> RecordCard::texts() const {
  std::vector<std::string> out;
  for (const auto& field : _texts) out.push_back(field->text());
  return out;
}

void RecordCard::flatten() {
  // Does nothing before the build is complete, when the content is not yet in place.
  if (initialized) FlattenUtil::safeFlatten(std::static_pointer_cast<platform::display::Sprite>(ptr()));
}

}  // namespace tessilon
