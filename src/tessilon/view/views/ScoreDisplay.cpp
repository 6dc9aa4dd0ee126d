/*
 * Draws one player's panel from pooled images, and counts the score up or down instead of jumping
 * to it. The setters store their value and return early until createChildren has run;
 * createChildren then calls them again with the stored values. Changes that can alter a picture's
 * height end in place(), which centres the parts again. The count and the panel's fade run on the
 * shared ScreenJuggler with different targets, so cancelling one leaves the other running.
 */
#include "tessilon/view/views/ScoreDisplay.h"

#include <cmath>

#include "tessilon/model/constants/PlayerStatus.h"
#include "tessilon/util/Factory.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::ImagePtr;

namespace {

// Cuts the offset to a whole number, so pictures do not start on half pixels: centred(46, 45) is
// 0, not 0.5.
double centred(double box, double part) {
  return static_cast<double>(static_cast<std::int64_t>((box - part) / 2));
}
constexpr std::uint32_t NAME_COLOR = 0x555555;  // dark grey on the board's light margin

// A null texture hides the image, and a later real one shows it again. The size is readjusted
// because the new texture may differ in size from the last.
void setPicture(const ImagePtr& image, const platform::display::TexturePtr& texture) {
  image->setTexture(texture);
  if (texture) image->readjustSize();
  image->setVisible(texture != nullptr);
}

}  // namespace

ScoreDisplay::ScoreDisplay() : TessilonSprite("ScoreDisplay") { setTouchable(false); }

ScoreDisplay::~ScoreDisplay() {
  // The images are null if createChildren never ran. Each is detached before it goes back to the
  // Factory, so it does not come out again with this panel as its parent.
  for (const auto& image : {_statusImage, _nameIndicator}) {
    if (image) {
      image->removeFromParent();
      Factory::putImage(image);
    }
  }
  for (const auto& digit : _digits) {
    if (digit) {
      digit->removeFromParent();
      Factory::putImage(digit);
    }
  }
}

void ScoreDisplay::createChildren() {
  TessilonSprite::createChildren();
  _nameIndicator = Factory::getImage();
  setPicture(_nameIndicator, bitmapProvider->getScoresType(_playerType));
  addChild(_nameIndicator);
  _points = std::make_shared<platform::display::Sprite>();
  for (int i = 0; i < DIGITS; ++i) {
    _digits[i] = Factory::getImage();
    _digits[i]->setX(DIGIT_STEP * i);
    _points->addChild(_digits[i]);
  }
  addChild(_points);
  // The lambdas hold their own copy of the provider and not this, so the badge can look up its art
  // without reaching back into the panel.
  const auto provider = bitmapProvider;
  _doubleModeEffect = std::make_shared<DoubleModeEffect>(
      ScreenJuggler::shared(),
      DoubleModeEffect::Art{[provider] { return provider->multiplierRing(); },
                            [provider](std::int32_t n) { return provider->getMultiplierText(n); }});
  _doubleModeEffect->setMultiplier(_multiplier);
  _statusImage = Factory::getImage();
  addChild(_statusImage);
  _nameField = std::make_shared<platform::display::TextField>(_bounds.width - 2 * TYPE_X, NAME_HEIGHT, "",
                                                              bitmapProvider->getSizedFont(NAME_SIZE),
                                                              NAME_SIZE, NAME_COLOR);
  _nameField->setHAlign(platform::display::HAlign::Left);
  _nameField->setVAlign(platform::display::VAlign::Center);
  _nameField->setAutoScale(true);
  _nameField->setTouchable(false);
  // Set before the calls below, because each of those that draws returns early without it.
  initialized = true;
  setPlayerName(_playerName);
  showPoints(_pointsInternal);
  setStatus(_status);
  setMultiplierVisible(_multiplierVisible);
  place();
}

void ScoreDisplay::setPlayerType(std::int32_t type) {
  _playerType = type;
  if (initialized) {
    setPicture(_nameIndicator, bitmapProvider->getScoresType(type));
    place();
  }
}

// Fills the digits from the right: 1234 gives 0 1 2 3 4 with the first digit hidden. Only that
// first place is blanked, so 7 shows as 0007. Negative values are drawn as zero, and a value above
// 99999 shows its last five digits.
void ScoreDisplay::showPoints(std::int32_t value) {
  _pointsInternal = value;
  if (!initialized) return;
  std::int32_t rest = std::max(0, value);
  for (int i = DIGITS - 1; i >= 0; --i) {
    const int digit = rest % 10;
    rest /= 10;
    setPicture(_digits[i], bitmapProvider->getScoresNumber(digit));
    if (i == 0 && digit == 0) _digits[i]->setVisible(false);
  }
  place();
}

// Counts from the number now on show to the new one, so a call during a running count carries on
// from where that had got to. Without children there is nothing to animate and the value is just
// stored.
void ScoreDisplay::setPoints(std::int32_t value) {
  auto& juggler = ScreenJuggler::get();
  if (_points) juggler.removeTweens(_points.get());
  if (!_points) {
    _pointsInternal = value;
    return;
  }
  // The step function uses this, so it first checks through the weak pointer that the panel still
  // exists.
  std::weak_ptr<platform::display::DisplayObject> self = ptr();
  auto& tween = juggler.tweenValue(_points, _pointsInternal, value, COUNT_SECONDS, [this, self](double v) {
    if (self.lock()) {
      const auto shown = static_cast<std::int32_t>(v);
      // Several steps can fall on the same whole number; the digits are redrawn when it changes.
      if (shown != _pointsInternal) showPoints(shown);
    }
  });
  // A reset to 0 starts at once; other values wait COUNT_DELAY first.
  if (value != 0) tween.delay(COUNT_DELAY);
}

void ScoreDisplay::setStatus(std::int32_t status) {
  _status = status;
  if (!initialized) return;
  // Hiding leaves the old picture in place; setPicture makes the image visible again with the next
  // status.
  if (status == PlayerStatus::NONE) {
    _statusImage->setVisible(false);
  } else {
    setPicture(_statusImage, bitmapProvider->getScoresStatus(status));
  }
  place();
}

void ScoreDisplay::setActive(bool value) {
  // Repeated calls are dropped so that they do not restart the fade. An inactive panel still at
  // full alpha goes through, because _active starts as false and the first setActive(false) must
  // dim it.
  if (value == _active && (value || alpha() < 1)) return;
  _active = value;
  auto& juggler = ScreenJuggler::get();
  juggler.removeTweens(this);
  juggler.tween(std::static_pointer_cast<platform::display::DisplayObject>(ptr()), FADE_SECONDS,
                {.alpha = value ? 1.0 : 0.5});
}

void ScoreDisplay::setMultiplier(std::int32_t value) {
  // A value of 1 is ignored, so the badge keeps the last multiplier it had.
  if (value == 1) return;
  _multiplier = value;
  if (_doubleModeEffect) _doubleModeEffect->setMultiplier(value);
}

void ScoreDisplay::setMultiplierVisible(bool value) {
  _multiplierVisible = value;
  if (!_doubleModeEffect) return;
  if (value) {
    if (!_doubleModeEffect->parent()) addChild(_doubleModeEffect);
    _doubleModeEffect->start();
  } else {
    // The badge is stopped before it is detached, and start() runs on each call that shows it.
    _doubleModeEffect->stop();
    _doubleModeEffect->removeFromParent();
  }
}

void ScoreDisplay::setPlayerName(const std::string& name) {
  _playerName = name;
  if (!initialized) return;
  _nameField->setText(name);
  // An empty name takes the field off the panel instead of leaving an empty text there.
  if (name.empty()) {
    _nameField->removeFromParent();
  } else if (!_nameField->parent()) {
    addChild(_nameField);
  }
  place();
}

void ScoreDisplay::updateLayout(const platform::display::Rectangle& area) {
  _bounds = area;
  setPosition(area.x, area.y);
  place();
}

void ScoreDisplay::place() {
  if (!initialized) return;
  const double h = _bounds.height;
  _nameIndicator->setPosition(TYPE_X, centred(h, _nameIndicator->height()));
  // The last digit is measured because showPoints never blanks it as a leading zero.
  const double digitHeight = _digits[DIGITS - 1]->height();
  _points->setPosition(DIGITS_X, centred(h, digitHeight));
  // the badge's pictures are centred on its origin
  _doubleModeEffect->setPosition(BADGE_X + BADGE_HEIGHT / 2, centred(h, BADGE_HEIGHT) + BADGE_HEIGHT / 2);
  _statusImage->setPosition(STATUS_X, centred(h, _statusImage->height()));
  // the bar has no room left: the name stands just below the panel, over the board's margin
  _nameField->setPosition(TYPE_X, h);
}

// Before the children exist, the middle is estimated from the layout constants. Halves are cut to
// whole numbers: a picture 55 wide gives 27.
IDisplayObject::Point ScoreDisplay::statusGlobalCenter() const {
  if (!_statusImage) return localToGlobal({STATUS_X, _bounds.height / 2});
  const std::int64_t halfWidth = static_cast<std::int64_t>(_statusImage->width()) / 2;
  const std::int64_t halfHeight = static_cast<std::int64_t>(_statusImage->height()) / 2;
  return _statusImage->localToGlobal({static_cast<double>(halfWidth), static_cast<double>(halfHeight)});
}

IDisplayObject::Point ScoreDisplay::multiplierGlobalCenter() const {
  if (!_doubleModeEffect) return localToGlobal({BADGE_X + BADGE_HEIGHT / 2, _bounds.height / 2});
  // The badge's position is its centre in panel coordinates, so this also works while the badge is
  // detached.
  return localToGlobal({_doubleModeEffect->x(), _doubleModeEffect->y()});
}

IDisplayObject::Point ScoreDisplay::pointsGlobalCenter() const {
  if (!_points) return localToGlobal({DIGITS_X, _bounds.height / 2});
  // The box is measured in the digit group's own space, which is the space localToGlobal on that
  // group expects.
  const auto box = _points->getBounds(_points.get());
  return _points->localToGlobal({box.x + box.width / 2, box.y + box.height / 2});
}

}  // namespace tessilon
