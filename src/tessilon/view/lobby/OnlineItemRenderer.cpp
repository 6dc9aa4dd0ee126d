/*
 * Builds and drives the common row of the lobby lists: a white background, a green label, one
 * reusable icon and one reusable accessory button. Subclasses install functions that call iconOf
 * and showAccessory for the record at hand, and they turn that record into an event body through
 * bodyOf. Touches on the row pass through onTouch, which sends the row event after a press and a
 * release inside, while the accessory button sends its own event. Both read data() at the moment
 * of the tap, so a row that is given another record needs no new listeners.
 */
#include "tessilon/view/lobby/OnlineItemRenderer.h"

#include <utility>

#include "platform/display/Quad.h"
#include "platform/ui/ControlEvent.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

using platform::display::Image;
using platform::display::TexturePtr;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::ui::Button;

OnlineItemRenderer::OnlineItemRenderer(std::string rowEvent, std::string accessoryEvent, double fontSize,
                                       std::shared_ptr<const LobbyViewer> viewer)
    : _rowEvent(std::move(rowEvent)),
      _accessoryEvent(std::move(accessoryEvent)),
      _viewer(viewer ? std::move(viewer) : std::make_shared<const LobbyViewer>()),
      _background(std::make_shared<platform::display::Quad>(1, 1, 0xffffff)) {
  // the white row is what a finger hits; its texts and icon take no touches
  addChildAt(_background, 0);
  const auto& provider = TessilonSprite::bitmapProvider;
  // The row can be built without a bitmap provider, so the font lookup is guarded. The size is cut
  // to a whole number for the lookup only; setFontSize gets the full value.
  label()->setFontName(provider ? provider->getGreenFont(static_cast<int>(fontSize)) : "");
  label()->setFontSize(fontSize);
  label()->setWordWrap(true);
  label()->setVAlign(platform::display::VAlign::Center);
  label()->textField()->setAutoScale(true);
  setPadding(INSET, 16);
  setGap(GAP);
  // OnlineLobbyBox gives its list layout the same HEIGHT, so a row of another height would no
  // longer match the spacing of the list.
  setHeight(HEIGHT);
  setMinHeight(HEIGHT);
  addEventListener(TouchEvent::TOUCH,
                   [this](platform::display::Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
  // Clearing the press here means that the release which ends a cancelled touch finds _pressed
  // false and sends no row event.
  addEventListener(platform::ui::ControlEvent::TOUCH_CANCEL,
                   [this](platform::display::Event&) { _pressed = false; });
}

OnlineItemRenderer::~OnlineItemRenderer() = default;

// The constructor puts a default LobbyViewer in place of a null one, so the dereference needs no
// check.
const LobbyViewer& OnlineItemRenderer::viewer() const { return *_viewer; }

// Keeps a single image per row and swaps its texture for later records. A null texture returns
// null but leaves _icon in place for the next record that has one.
platform::display::DisplayObjectPtr OnlineItemRenderer::iconOf(const TexturePtr& texture) {
  if (!texture) return nullptr;
  if (!_icon) {
    _icon = Image::make(texture);
    _icon->setTouchable(false);
  } else {
    _icon->setTexture(texture);
    // The new texture may differ in size from the last one, and the image would otherwise keep the
    // old dimensions.
    _icon->readjustSize();
  }
  return _icon;
}

// Builds the button and its two images on the first call only; later calls swap the textures. The
// listener is therefore added once, and one tap sends one event however many records the row has
// shown.
platform::display::DisplayObjectPtr OnlineItemRenderer::showAccessory(const TexturePtr& skin,
                                                                      const TexturePtr& icon) {
  if (!_accessoryButton) {
    _accessoryButton = Button::make();
    _accessorySkin = Image::make(skin);
    _accessoryIcon = Image::make(icon);
    _accessoryButton->setSkin(Button::State::Up, _accessorySkin);
    _accessoryButton->setIcon(Button::State::Up, _accessoryIcon);
    _accessoryButton->setPadding(0, 0, 0, 0);
    _accessoryButton->addEventListener(platform::display::Event::TRIGGERED,
                                       [this](platform::display::Event& e) {
                                         // The button's own TRIGGERED event ends here; listeners
                                         // further up get _accessoryEvent with the record instead.
                                         e.stopPropagation();
                                         if (data())
                                           dispatchEventWith(_accessoryEvent, true, bodyOf(*data()));
                                       });
  }
  _accessoryButton->setVisible(true);
  _accessorySkin->setTexture(skin);
  _accessorySkin->readjustSize();
  _accessoryIcon->setTexture(icon);
  _accessoryIcon->readjustSize();
  // Takes its numbers from the skin, so it must come after readjustSize.
  _accessoryButton->setSize(_accessorySkin->width(), _accessorySkin->height());
  _accessoryButton->invalidate();
  return _accessoryButton;
}

TexturePtr OnlineItemRenderer::iconTexture() const {
  // _icon outlives a record that shows no icon, so its texture counts only while it is the icon
  // the row holds now. The two accessory getters follow the same rule.
  return icon() && icon() == _icon ? _icon->texture() : nullptr;
}

TexturePtr OnlineItemRenderer::accessorySkinTexture() const {
  return accessory() && accessory() == _accessoryButton ? _accessorySkin->texture() : nullptr;
}

TexturePtr OnlineItemRenderer::accessoryIconTexture() const {
  return accessory() && accessory() == _accessoryButton ? _accessoryIcon->texture() : nullptr;
}

void OnlineItemRenderer::update() {
  // the label's box is the row's height less a small margin; long texts shrink to fit
  label()->setHeight(HEIGHT - 8);
  // The label's height is set before the base class lays out the row, and the background is
  // stretched afterwards to the size that results.
  ListItemRenderer::update();
  _background->setWidth(actualWidth());
  _background->setHeight(actualHeight());
}

void OnlineItemRenderer::onTouch(TouchEvent& event) {
  const auto* touch = event.getTouch(*this);
  if (!touch) return;
  // the accessory's own tap is its event alone
  if (accessory() && event.getTouch(*accessory())) {
    // A press begun on the row is dropped once the touch belongs to the accessory, so no row event
    // can follow from it.
    _pressed = false;
    return;
  }
  if (touch->phase == TouchPhase::Began) {
    _pressed = true;
  } else if (touch->phase == TouchPhase::Ended) {
    // Reading and clearing in one step lets each press lead to one row event at most.
    const bool pressed = std::exchange(_pressed, false);
    const auto local = touch->getLocation(*this);
    // The location is in the row's own coordinates with the edges included: on a row 88 high a
    // release at y = 88 counts, one at y = 90 does not.
    const bool inside = local.x >= 0 && local.y >= 0 && local.x <= actualWidth() && local.y <= actualHeight();
    if (pressed && inside && data()) dispatchEventWith(_rowEvent, true, bodyOf(*data()));
  }
}

}  // namespace tessilon
