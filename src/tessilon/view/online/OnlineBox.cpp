/*
 * Gives the lobby's screens their shared building blocks: buttons that turn a tap into a named
 * bubbling event, and centred text fields. Both helpers add what they make as a child and return
 * it, so that a screen can keep it and place it in its own update().
 */
#include "tessilon/view/online/OnlineBox.h"

#include "platform/display/TextField.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

void OnlineBox::dispatchPopUpEvent(const std::string& name, platform::mvc::Body data) {
  dispatchEventWith(name, true, std::move(data));
}

OnlineButtonPtr OnlineBox::addEventButton(const std::string& text, const platform::display::TexturePtr& icon,
                                          const std::string& event) {
  auto button = OnlineButton::make(text, icon);
  // The raw tap ends here and only the named event travels on, so a listener further up never sees
  // both. The event name is captured by value because the parameter is gone by the time of a tap.
  button->addEventListener(platform::display::Event::TRIGGERED, [this, event](platform::display::Event& e) {
    e.stopPropagation();
    dispatchPopUpEvent(event);
  });
  addChild(button);
  return button;
}

OnlineButtonPtr OnlineBox::addBackButton(const std::string& text, const std::string& event) {
  const auto& p = TessilonSprite::bitmapProvider;
  auto button = addEventButton(text, p ? p->buttonIconWhiteBack() : nullptr, event);
  button->setPosition(0, 0);
  return button;
}

// The text starts empty and is set by the caller, who may also change the alignment afterwards.
// With word wrap and auto scale on, a long text wraps and shrinks within width x height. Without a
// bitmap provider the font name is empty.
platform::display::TextFieldPtr OnlineBox::addText(double width, double height, double size, bool green,
                                                   std::uint32_t color) {
  const auto& p = TessilonSprite::bitmapProvider;
  const int fontSize = static_cast<int>(size);
  const std::string font = p ? (green ? p->getGreenFont(fontSize) : p->getSizedFont(fontSize)) : "";
  auto field = std::make_shared<platform::display::TextField>(width, height, "", font, size, color);
  field->setHAlign(platform::display::HAlign::Center);
  field->setVAlign(platform::display::VAlign::Center);
  field->setWordWrap(true);
  field->setAutoScale(true);
  field->setTouchable(false);
  addChild(field);
  return field;
}

}  // namespace tessilon
