/*
 * Builds the picker from two rings, two pictures and one button, and keeps the chosen type and
 * mode in step with the rings. A choice can come from outside through the setters, which turn the
 * ring to the matching item, or from a ring's change event, which ringChanged passes on to the
 * same setters. The lists may be filled before createChildren runs; the button, background and
 * overlay exist only after it.
 */
#include "tessilon/view/components/popup/WheelPopUpContent.h"

#include <any>

#include "platform/display/Event.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/FlattenUtil.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

WheelPopUpContent::WheelPopUpContent(std::string name) : PopUpContent(std::move(name)) {
  // Both rings share one centre: 13 + the outer radius 240 and 128 + 125 both give 253. A change
  // to a radius in the header needs a matching position here.
  _typeRing->setPosition(13, 13);
  _typeRing->setSpeedFactor(0.3);
  _modeRing->setPosition(128, 128);
  _modeRing->setSpeedFactor(0.6);
}

WheelPopUpContent::~WheelPopUpContent() {
  // The pictures were borrowed from Factory in createChildren and go back to it here; they are
  // null if the content was never built.
  if (_background) Factory::putImage(_background);
  if (_overlay) Factory::putImage(_overlay);
}

void WheelPopUpContent::createChildren() {
  PopUpContent::createChildren();
  const auto& p = *bitmapProvider;
  // the white font: our green one does not read on the green skin
  _startButton = std::make_shared<WheelButton>(p.wheelButtonSkin(), p.getSizedFont(48), startButtonIcon(),
                                               startButtonText());
  _startButton->setPosition(250, 376);
  addChild(_startButton);
  auto picture = [](const platform::display::TexturePtr& texture) {
    auto image = Factory::getImage();
    image->setTexture(texture);
    image->setScale(1);
    image->readjustSize();
    image->setPosition(13, 13);
    image->setTouchable(false);
    return image;
  };
  // Later children draw over earlier ones, so the rings must be added between background and
  // overlay.
  _background = picture(p.wheelBackground());
  addChild(_background);
  addChild(_typeRing);
  addChild(_modeRing);
  _overlay = picture(p.wheelOverlay());
  addChild(_overlay);
  _typeRing->addEventListener(TessilonEvent::CHANGE, [this](auto& event) { ringChanged(event, true); });
  _modeRing->addEventListener(TessilonEvent::CHANGE, [this](auto& event) { ringChanged(event, false); });
  _startButton->addEventListener(platform::display::Event::TRIGGERED, [this](auto& event) {
    event.stopPropagation();
    startButtonTriggered();
  });
  initialized = true;
}

std::string WheelPopUpContent::activateButtonText() const {
  return getString("popup.creategame.activate",
                   {platform::mvc::Body(getString("gametype.title." + std::to_string(_selectedGameType)))});
}

// Stores the type even when no item carries it; ring and button then stay as they are. Before
// createChildren there is no button, so only the ring turns. The first item with a matching
// identifier wins.
void WheelPopUpContent::setSelectedGameType(std::int32_t type) {
  _selectedGameType = type;
  for (const auto& item : _typeRing->dataProvider()) {
    if (item->identifier != type) continue;
    _typeRing->setSelectedItem(item);
    if (_startButton) {
      _startButton->setEnabled(item->supported);
      _startButton->setText(item->activated ? startButtonText() : activateButtonText());
      _startButton->setIcon(item->activated ? startButtonIcon() : activateButtonIcon());
      FlattenUtil::safeFlatten(_startButton->contents());
    }
    return;
  }
}

void WheelPopUpContent::setSelectedGameMode(std::int32_t mode) {
  _selectedGameMode = mode;
  for (const auto& item : _modeRing->dataProvider()) {
    if (item->identifier == mode) {
      _modeRing->setSelectedItem(item);
      return;
    }
  }
}

// The setters store the id before they turn the ring, so a change event raised by that turn finds
// the id already equal and ends here instead of looping. Events without a WheelChange or without a
// new item are ignored.
void WheelPopUpContent::ringChanged(platform::display::Event& event, bool typeRing) {
  const auto* change = std::any_cast<WheelMenu::WheelChange>(&event.data());
  if (!change || !change->newItem) return;
  const auto id = change->newItem->identifier;
  if (typeRing && id != _selectedGameType) setSelectedGameType(id);
  if (!typeRing && id != _selectedGameMode) setSelectedGameMode(id);
}

}  // namespace tessilon
