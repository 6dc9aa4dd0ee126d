#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/TextField.h"
#include "platform/ui/ScrollingText.h"
#include "tessilon/view/components/popup/PopUpContent.h"
#include "tessilon/view/interfaces/popup/IUpdatesPopUpContent.h"

namespace tessilon {

/// The updates screen: the release notes of the running version in a scrolling frame,
/// and below it the thanks line with the currency icon and the reward.
class UpdatesPopUpContent : public PopUpContent, public IUpdatesPopUpContent {
 public:
  static constexpr double FRAME_WIDTH = 900;
  static constexpr double FRAME_HEIGHT = 430;
  static constexpr double TEXT_WIDTH = 870;
  static constexpr double TEXT_HEIGHT = 418;
  static constexpr Point ICON_AT{653, 447};       ///< the currency icon's top left
  static constexpr Point REWARD_START{653, 475};  ///< content points the reward flies between
  static constexpr Point REWARD_END{790, 475};
  static constexpr double REWARD_RIGHT = 890;  ///< the reward value's right edge

  UpdatesPopUpContent();
  ~UpdatesPopUpContent() override;

  // IPopUpContent
  [[nodiscard]] std::string title() const override;

  // IUpdatesPopUpContent
  [[nodiscard]] Point rewardEffectStart() const override;
  [[nodiscard]] Point rewardEffectEnd() const override;
  void setReward(std::int32_t amount) override;

  // parts, for the mediator's tests and pictures
  [[nodiscard]] const platform::ui::ScrollingTextPtr& text() const { return _text; }
  [[nodiscard]] const platform::display::TextFieldPtr& thanks() const { return _thanks; }
  [[nodiscard]] const platform::display::TextFieldPtr& rewardValue() const { return _reward; }
  [[nodiscard]] const platform::display::ImagePtr& currencyIcon() const { return _icon; }

 protected:
  void createChildren() override;

 private:
  std::shared_ptr<platform::display::Scale9Image> _frame;
  platform::ui::ScrollingTextPtr _text;
  platform::display::TextFieldPtr _thanks, _reward;
  platform::display::ImagePtr _icon;  ///< from the image pool, given back at the end
  std::string _rewardText = "000";    ///< until a reward is set
};

}  // namespace tessilon
