/*
 * Lays a caption of the form "value / maximum" over a bar whose track and fill stretch only in
 * their middle. The constructor fixes the size, and each update() lets the base class lay out the
 * bar first, then fits the caption to it.
 */
#include "tessilon/view/components/LabeledProgressBar.h"

#include <cmath>

#include "platform/display/Scale3Image.h"
#include "tessilon/util/formatNumber.h"

namespace tessilon {

using platform::display::Scale3Image;

namespace {
std::shared_ptr<Scale3Image> slices(const platform::display::TexturePtr& texture) {
  if (!texture) return nullptr;
  return std::make_shared<Scale3Image>(texture, LabeledProgressBar::REGION, LabeledProgressBar::REGION,
                                       Scale3Image::Direction::Horizontal);
}
}  // namespace

LabeledProgressBar::LabeledProgressBar(const IBitmapProvider& provider)
    : ProgressBar(slices(provider.progressBarTrack()), slices(provider.progressBarFill())),
      _caption(platform::ui::Label::make("", provider.getSizedFont(static_cast<int>(FONT_SIZE)), FONT_SIZE,
                                         0xffffff)) {
  setMinWidth(WIDTH);
  setMaxWidth(WIDTH);
  setMinHeight(HEIGHT);
  setMaxHeight(HEIGHT);
  _caption->setHAlign(platform::display::HAlign::Center);
  addChild(_caption);
}

LabeledProgressBar::~LabeledProgressBar() = default;

void LabeledProgressBar::update() {
  ProgressBar::update();
  _caption->setWidth(actualWidth());
  // Centred on the glyphs every caption may hold, from the digits' tops to the comma's
  // tail, so each caption sits alike and wholly on the bar.
  _caption->setText("0123456789,");
  // Measured while the sample text is still set; measuring the real caption would shift it with
  // the digits it holds.
  const auto glyphs = _caption->textField()->textBounds();
  _caption->setText(formatNumber(value()) + " / " + formatNumber(maximum()));
  // In a bar 30 high, glyphs 24 high that start at 5 in a field at 0 give (30 - 24) / 2 - 5 - 0 =
  // -2.
  _caption->setPosition(
      0, std::round((actualHeight() - glyphs.height) / 2 - glyphs.y - _caption->textField()->y()));
  // Later children draw over earlier ones, so the last place keeps the caption visible.
  setChildIndex(_caption.get(), numChildren() - 1);
}

}  // namespace tessilon
