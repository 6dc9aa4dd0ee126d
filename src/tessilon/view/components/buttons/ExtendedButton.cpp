/*
 * Turns touches into a press with visible feedback and a "triggered" event, and manages a label
 * that is made only when needed. onTouch() drives the press: press() and resetContents() change
 * _isDown, the background and the transform of the contents together. Texture and label changes
 * end in reflatten(), because owners may flatten the contents and would otherwise go on seeing the
 * old recording.
 */
#include "tessilon/view/components/buttons/ExtendedButton.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/ui/ControlEvent.h"

namespace tessilon {

using namespace platform::display;

ExtendedButton::ExtendedButton(TexturePtr upState, const std::string& text, TexturePtr downState)
    : _upState(std::move(upState)), _downState(std::move(downState)) {
  // Tests the member, as the parameter has been moved from. It must come before the size of the
  // texture is read below.
  if (!_upState) throw std::invalid_argument("Texture cannot be null");
  // Must precede the fallback on the next line: without a down texture the button shrinks to 0.9,
  // with one it keeps its size. After the fallback _downState is set in both cases.
  _scaleWhenDown = _downState ? 1.0 : 0.9;
  if (!_downState) _downState = _upState;
  _textBounds = {0, 0, _upState->width(), _upState->height()};
  _contents = std::make_shared<Sprite>();
  _background = Image::make(_upState);
  _contents->addChild(_background);
  Sprite::addChild(_contents);
  // One touch target, the size of the background.
  setHitArea([this](Point p) {
    // Reads the background at each test, so the target follows readjustSize(). It is in the
    // button's own coordinates and does not shrink with the contents during a press.
    return Rectangle{0, 0, _background->width(), _background->height()}.contains(p);
  });
  Sprite::addListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) { onTouch(e); });
  Sprite::addEventListener(platform::ui::ControlEvent::TOUCH_CANCEL, [this](Event&) {
    if (_isDown) resetContents();
  });
  // With an empty text no label is made yet, so a subclass's hAlign() can still decide its
  // alignment. A virtual call from this constructor would reach only this class's version.
  if (!text.empty()) setText(text);
}

ExtendedButton::~ExtendedButton() = default;

void ExtendedButton::dispose() {
  // A label taken off by setText("") has no parent, so disposing the children would not reach it.
  if (_textField && !_textField->parent()) _textField->dispose();
  Sprite::dispose();
}

void ExtendedButton::setEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  // The alpha is read only at this switch; setAlphaWhenDisabled() on a disabled button shows the
  // next time it is disabled.
  _contents->setAlpha(value ? 1.0 : _alphaWhenDisabled);
  // Ends a press in progress without a trigger.
  resetContents();
}

void ExtendedButton::onTouch(TouchEvent& event) {
  if (!_enabled) return;
  const Touch* touch = event.getTouch(*this);
  if (!touch) return;
  switch (touch->phase) {
    case TouchPhase::Began:
      // A further Began during a press is ignored.
      if (!_isDown) press();
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (_isDown) {
        // The button's own box, not the shrunken contents of the press.
        const Point topLeft = localToGlobal({0, 0});
        const Point bottomRight = localToGlobal({_background->width(), _background->height()});
        // min and abs keep the box valid when a negative scale on the button or a parent swaps the
        // corners.
        const Rectangle b{std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
                          std::abs(bottomRight.x - topLeft.x), std::abs(bottomRight.y - topLeft.y)};
        const Point p = touch->global;
        // With bounds from x = 0 to 100, a touch at 150 keeps the press and one at 151 lets it go.
        if (p.x < b.left() - MAX_DRAG_DIST || p.y < b.top() - MAX_DRAG_DIST ||
            p.x > b.right() + MAX_DRAG_DIST || p.y > b.bottom() + MAX_DRAG_DIST) {
          resetContents();
        }
      }
      break;
    case TouchPhase::Ended:
      if (_isDown) {
        // Reset before dispatching, so listeners find the button up and may disable or change it.
        resetContents();
        dispatchEventWith(Event::TRIGGERED, true);
      }
      break;
    case TouchPhase::Hover:
      break;
  }
}

void ExtendedButton::press() {
  _isDown = true;
  showBackground(_downState);
  // Shrink about the centre of the background.
  const double w = _background->width(), h = _background->height();
  _contents->setScale(_scaleWhenDown);
  // At scale 0.9 a background 100 wide moves by 5, so it covers 5 to 95.
  _contents->setPosition((1 - _scaleWhenDown) / 2 * w, (1 - _scaleWhenDown) / 2 * h);
}

void ExtendedButton::resetContents() {
  _isDown = false;
  showBackground(_upState);
  _contents->setScale(1);
  _contents->setPosition(0, 0);
}

void ExtendedButton::showBackground(const TexturePtr& texture) {
  // Without a separate down texture both states share one, so a press costs no new recording;
  // moving and scaling the group needs none.
  if (_background->texture() == texture) return;
  _background->setTexture(texture);
  reflatten();
}

void ExtendedButton::reflatten() {
  // Flattens only what is already flattened; whether to flatten at all is left to the owner or
  // subclass.
  if (_contents->isFlattened()) _contents->flatten();
}

std::string ExtendedButton::text() const { return _textField ? _textField->text() : ""; }

void ExtendedButton::setText(const std::string& value) {
  if (value.empty()) {
    if (_textField) {
      // The label is kept with its font settings for the next text.
      _textField->setText("");
      _textField->removeFromParent();
    }
  } else {
    createTextField();
    _textField->setText(value);
    // A label already shown keeps its place among the children; one put back goes on top.
    if (!_textField->parent()) _contents->addChild(_textField);
  }
  reflatten();
}

void ExtendedButton::createTextField() {
  if (_textField) return;
  _textField = std::make_shared<TextField>(_textBounds.width, _textBounds.height, "", DEFAULT_FONT_NAME,
                                           DEFAULT_FONT_SIZE, 0x000000, false);
  _textField->setVAlign(VAlign::Center);
  // A virtual call, so a subclass picks the alignment if the label is made after the base
  // constructor.
  _textField->setHAlign(hAlign());
  _textField->setTouchable(false);
  _textField->setAutoScale(true);
  _textField->setPosition(_textBounds.x, _textBounds.y);
}

std::string ExtendedButton::fontName() const {
  return _textField ? _textField->fontName() : DEFAULT_FONT_NAME;
}
void ExtendedButton::setFontName(const std::string& value) {
  // The font setters may make the label early; it stays off the contents until setText() gets a
  // text.
  createTextField();
  _textField->setFontName(value);
  reflatten();
}

double ExtendedButton::fontSize() const { return _textField ? _textField->fontSize() : DEFAULT_FONT_SIZE; }
void ExtendedButton::setFontSize(double value) {
  createTextField();
  _textField->setFontSize(value);
  reflatten();
}

std::uint32_t ExtendedButton::fontColor() const { return _textField ? _textField->color() : 0; }
void ExtendedButton::setFontColor(std::uint32_t value) {
  createTextField();
  _textField->setColor(value);
  reflatten();
}

bool ExtendedButton::fontBold() const { return _textField && _textField->bold(); }
void ExtendedButton::setFontBold(bool value) {
  createTextField();
  _textField->setBold(value);
  reflatten();
}

VAlign ExtendedButton::textVAlign() const { return _textField ? _textField->vAlign() : VAlign::Center; }
void ExtendedButton::setTextVAlign(VAlign value) {
  createTextField();
  _textField->setVAlign(value);
  reflatten();
}

HAlign ExtendedButton::textHAlign() const { return _textField ? _textField->hAlign() : HAlign::Center; }
void ExtendedButton::setTextHAlign(HAlign value) {
  createTextField();
  _textField->setHAlign(value);
  reflatten();
}

void ExtendedButton::setTextBounds(const Rectangle& value) {
  // Kept even without a label, for createTextField() to use later.
  _textBounds = value;
  if (_textField) {
    _textField->setPosition(value.x, value.y);
    _textField->setWidth(value.width);
    _textField->setHeight(value.height);
  }
  reflatten();
}

void ExtendedButton::setUpState(TexturePtr value) {
  _upState = std::move(value);
  // During a press the new texture waits for resetContents() to show it.
  if (!_isDown) showBackground(_upState);
}

void ExtendedButton::setDownState(TexturePtr value) {
  _downState = std::move(value);
  // Otherwise press() shows it next time. The scale chosen in the constructor stays as it was.
  if (_isDown) showBackground(_downState);
}

// The texture setters do not call this, so a texture of another size needs it. The touch target
// follows, the text bounds do not.
void ExtendedButton::readjustSize() {
  _background->readjustSize();
  reflatten();
}

}  // namespace tessilon
