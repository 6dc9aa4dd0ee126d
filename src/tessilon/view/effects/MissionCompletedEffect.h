#pragma once

#include <cstdint>
#include <string>

#include "tessilon/view/effects/RecordCard.h"
#include "tessilon/view/interfaces/IMissionCompletedEffect.h"

namespace tessilon {

/// The card of a completed mission level: the mission's title, the level's star and the
/// reward.
class MissionCompletedEffect : public RecordCard, public IMissionCompletedEffect {
 public:
  static constexpr double WIDTH = 499;
  static constexpr double HEIGHT = 257;

  MissionCompletedEffect();

  void setTitle(const std::string& value) override { _title = value; }
  void setLevel(std::int32_t value) override { _level = value; }
  void setReward(std::int32_t value) override { _reward = value; }
  /// On the reward line, where its currency images start.
  [[nodiscard]] Point rewardSource() const override { return localToGlobal({120, 128}); }
  void updateDisplay() override;
  void start() override {}
  void stop() override {}

  [[nodiscard]] const platform::display::ImagePtr& levelStar() const { return _star; }

 protected:
  void createChildren() override;

 private:
  std::string _title;
  std::int32_t _level = 1;
  std::int32_t _reward = 0;
  platform::display::ImagePtr _star;
  platform::display::TextFieldPtr _header, _label, _rewardLine;
};

}  // namespace tessilon
