/*
 * Configures a list row for power-ups entirely in the constructor, through functions the base
 * renderer calls with a record. Each function unpacks the record with itemOf and copes with a null
 * item. Icons are made anew per call, while the price is one label that the row keeps and refills.
 */
#include "tessilon/view/components/renderers/PowerUpItemRenderer.h"

#include "platform/display/Image.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

namespace {
constexpr double ICON_SIZE = 60;
constexpr double TEXT_SIZE = 32;

// Yields null both for a record of another type and for one holding a null pointer, so callers
// need a single check.
PowerUpPtr itemOf(const std::any& record) {
  const auto* item = std::any_cast<PowerUpPtr>(&record);
  return item ? *item : nullptr;
}
}  // namespace

PowerUpItemRenderer::PowerUpItemRenderer() : _price(platform::ui::Label::make()) {
  const auto& provider = TessilonSprite::bitmapProvider;
  const std::string font = provider ? provider->getGreenFont(static_cast<int>(TEXT_SIZE)) : "";
  label()->setFontName(font);
  label()->setFontSize(TEXT_SIZE);
  // Lets a long title shrink to fit its field.
  label()->textField()->setAutoScale(true);
  _price->setFontName(font);
  _price->setFontSize(TEXT_SIZE);
  _price->setWordWrap(false);
  if (provider) setSelectedSkin(platform::display::Image::make(provider->getColoredPixel("62a21d_20")));
  setSeparator(0xdddddd, 1);
  setPadding(12, 16);
  setLabelFunction([](const std::any& record) {
    const auto item = itemOf(record);
    return item ? item->title : std::string();
  });
  setIconFunction([](const std::any& record) -> platform::display::DisplayObjectPtr {
    const auto item = itemOf(record);
    const auto& p = TessilonSprite::bitmapProvider;
    // An item without an icon name, or a missing bitmap provider, gives a row without an icon.
    if (!item || !p || !item->iconName) return nullptr;
    auto icon = platform::display::Image::make(p->getPopUpRewardsIcon(*item->iconName));
    // Width and height are forced after the texture is set, so icons of differing texture sizes
    // all come out 60 x 60.
    icon->setWidth(ICON_SIZE);
    icon->setHeight(ICON_SIZE);
    return icon;
  });
  // Captures this because the row's one price label is refilled and returned; the function must
  // therefore not outlive the row.
  setAccessoryFunction([this](const std::any& record) -> platform::display::DisplayObjectPtr {
    const auto item = itemOf(record);
    if (!item) return nullptr;
    _price->setText(formatNumber(item->costs));
    return _price;
  });
}

PowerUpPtr PowerUpItemRenderer::item() const { return data() ? itemOf(*data()) : nullptr; }

}  // namespace tessilon
