/*
 * Fills a pop-up with a framed scrolling text and two buttons below it, and reports the button
 * chosen. createChildren() builds the parts and then lays them out; later size changes come
 * through updateLayout() to the same applyLayout(). Both buttons send POPUP_SELECT, told apart by
 * a boolean body.
 */
#include "tessilon/view/components/popup/AboutPopUpContent.h"

#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::mvc::Body;
using platform::ui::Button;

namespace {
constexpr std::uint32_t GREY = 0x666666;
// Right padding that keeps the label clear of that icon.
constexpr double LABEL_RIGHT_PADDING = 60;  ///< the skin's icon sits there
}  // namespace

AboutPopUpContent::AboutPopUpContent() : PopUpContent("AboutPopUpContent") {}

std::string AboutPopUpContent::title() const { return getString("popup.about.title"); }

platform::ui::ButtonPtr AboutPopUpContent::makeButton(const platform::display::TexturePtr& skin,
                                                      const std::string& label, bool choice) {
  // Dereferenced without a test, so the provider must be set before the children are made.
  const auto& p = *bitmapProvider;
  auto button = Button::make();
  auto up = platform::display::Image::make(skin);
  button->setSkin(Button::State::Up, up);
  // Takes the size of the picture at once, as applyLayout() reads the buttons' sizes to place
  // them.
  button->setSize(up->width(), up->height());
  button->setPadding(0, LABEL_RIGHT_PADDING, 4, 0);
  button->label()->setFontName(p.getGreenFont(32));
  button->label()->setFontSize(32);
  button->label()->setColor(0xffffff);
  button->setText(label);
  button->addEventListener(platform::display::Event::TRIGGERED,
                           [this, choice](platform::display::Event& event) {
                             // Ends the button's own event here; ancestors do not receive it.
                             event.stopPropagation();
                             // The body is true for feedback and false for restarting the
                             // tutorial. The event does not bubble, so a listener must be on this
                             // content itself.
                             dispatchEventWith(TessilonEvent::POPUP_SELECT, false, Body(choice));
                           });
  addChild(button);
  return button;
}

void AboutPopUpContent::createChildren() {
  PopUpContent::createChildren();
  const auto& p = *bitmapProvider;
  // The rectangle is the stretching centre of the skin; the 4 points to its left and above it keep
  // their size.
  _frame = std::make_shared<platform::display::Scale9Image>(p.scrollerBackground(), Rectangle{4, 4, 120, 53});
  _frame->setTouchable(false);
  addChild(_frame);

  _text = platform::ui::ScrollingText::make(ScreenJuggler::shared());
  _text->setFont(p.getSizedFont(20), 20, GREY);
  _text->setSize(TEXT_WIDTH, TEXT_HEIGHT);
  _text->setText(getString("popup.about.text"));
  addChild(_text);

  _feedback = makeButton(p.popUpSendFeedbackButtonSkin(), getString("popup.about.sendfeedback"), true);
  _restart = makeButton(p.popUpRestartTutorialButtonSkin(), getString("popup.about.restartturorial"), false);
  // Set once all four parts exist, since applyLayout() uses each of them.
  initialized = true;
  applyLayout();
}

void AboutPopUpContent::updateLayout(const Rectangle& area) {
  PopUpContent::updateLayout(area);
  // A layout that arrives before the children is skipped here; createChildren() catches up from
  // contentBounds().
  if (initialized) applyLayout();
}

void AboutPopUpContent::applyLayout() {
  const auto& area = contentBounds();
  const double frameHeight = area.height - BUTTON_ROW;
  _frame->setWidth(area.width);
  _frame->setHeight(frameHeight);
  _text->setPosition((area.width - TEXT_WIDTH) / 2, (frameHeight - TEXT_HEIGHT) / 2);
  // Centres the buttons in the row under the frame: with an area 400 high, a row of 100 and
  // buttons of 60, the frame is 300 high and y = 300 + 20 = 320.
  const double buttonY = frameHeight + (BUTTON_ROW - _feedback->height()) / 2;
  _feedback->setPosition(0, buttonY);
  // Ends flush with the right edge, as the other button starts at the left one.
  _restart->setPosition(area.width - _restart->width(), buttonY);
}

}  // namespace tessilon
