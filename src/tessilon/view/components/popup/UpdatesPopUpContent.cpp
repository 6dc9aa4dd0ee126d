/*
 * Lays out the screen once in createChildren: the framed text on top, and the thanks line, icon
 * and reward in a row below. The reward may be set before or after that, because setReward keeps
 * the formatted text and the field starts with it. The effect's two end points are fixed in
 * content coordinates and converted to global ones at each call.
 */
#include "tessilon/view/components/popup/UpdatesPopUpContent.h"

#include "tessilon/model/constants/Constants.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::HAlign;
using platform::display::TextField;
using platform::display::VAlign;

namespace {
constexpr std::uint32_t GREY = 0x666666;
}  // namespace

UpdatesPopUpContent::UpdatesPopUpContent() : PopUpContent("UpdatesPopUpContent") {}

UpdatesPopUpContent::~UpdatesPopUpContent() {
  // Null if the children were never created, and then there is nothing to give back.
  if (_icon) Factory::putImage(_icon);
}

std::string UpdatesPopUpContent::title() const { return getString("popup.updates.title"); }

void UpdatesPopUpContent::createChildren() {
  PopUpContent::createChildren();
  const auto& p = *bitmapProvider;
  _frame = std::make_shared<platform::display::Scale9Image>(p.scrollerBackground(), Rectangle{4, 4, 120, 53});
  _frame->setWidth(FRAME_WIDTH);
  _frame->setHeight(FRAME_HEIGHT);
  _frame->setTouchable(false);
  addChild(_frame);

  _text = platform::ui::ScrollingText::make(ScreenJuggler::shared());
  _text->setFont(p.getSizedFont(20), 20, GREY);
  _text->setSize(TEXT_WIDTH, TEXT_HEIGHT);
  // Centres the text in the frame: (900 - 870) / 2 = 15 from the left and (430 - 418) / 2 = 6 from
  // the top.
  _text->setPosition((FRAME_WIDTH - TEXT_WIDTH) / 2, (FRAME_HEIGHT - TEXT_HEIGHT) / 2);
  _text->setText(getString("popup.updates.text", {platform::mvc::Body(Constants::system().version)}));
  addChild(_text);

  // The row starts at 440, so the thanks line, 6 lower and 49 tall, has its middle at 470.5.
  const double rowY = FRAME_HEIGHT + 10;
  _thanks = std::make_shared<TextField>(616, 49, getString("popup.updates.reward.title"), p.getGreenFont(48),
                                        48, 0xffffff);
  _thanks->setHAlign(HAlign::Left);
  _thanks->setVAlign(VAlign::Center);
  _thanks->setAutoScale(true);
  _thanks->setPosition(0, rowY + 6);
  _thanks->setTouchable(false);
  addChild(_thanks);

  _icon = Factory::getImage();
  _icon->setTexture(p.popUpRewardsDetailsCostsIcon());
  _icon->readjustSize();
  _icon->setPosition(ICON_AT.x, ICON_AT.y);
  _icon->setTouchable(false);
  addChild(_icon);

  constexpr double REWARD_WIDTH = 178, REWARD_HEIGHT = 65;
  // Holds the amount if setReward was called before creation, otherwise the initial text.
  _reward =
      std::make_shared<TextField>(REWARD_WIDTH, REWARD_HEIGHT, _rewardText, p.getGreenFont(64), 64, 0xffffff);
  _reward->setHAlign(HAlign::Right);
  _reward->setVAlign(VAlign::Center);
  _reward->setAutoScale(true);
  // The field spans 712 to 890 and is right-aligned, so longer amounts grow to the left. Its
  // middle lies at 475, the height of REWARD_END.
  _reward->setPosition(REWARD_RIGHT - REWARD_WIDTH, REWARD_END.y - REWARD_HEIGHT / 2);
  _reward->setTouchable(false);
  addChild(_reward);
  initialized = true;
}

UpdatesPopUpContent::Point UpdatesPopUpContent::rewardEffectStart() const {
  // Converted on request, so the result follows the content's current place on the stage.
  return localToGlobal(REWARD_START);
}

UpdatesPopUpContent::Point UpdatesPopUpContent::rewardEffectEnd() const { return localToGlobal(REWARD_END); }

void UpdatesPopUpContent::setReward(std::int32_t amount) {
  _rewardText = formatNumber(amount);
  // Before creation there is no field yet; the stored text waits for createChildren.
  if (_reward) _reward->setText(_rewardText);
}

}  // namespace tessilon
