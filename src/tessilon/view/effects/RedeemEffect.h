/*
 * Collects the figures of one redemption and gives the two stage points between which the reward's
 * images fly. The setters only store, so a caller sets the values first and then calls
 * updateDisplay() to bring them onto the card.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "tessilon/view/components/CalendarWeekIcon.h"
#include "tessilon/view/components/PowerBar.h"
#include "tessilon/view/effects/RecordCard.h"
#include "tessilon/view/interfaces/IRedeemEffect.h"

namespace tessilon {

/// The card of last week's records redeemed: the week, how many records, what they
/// earned, and the power bar with the balance after it.
class RedeemEffect : public RecordCard, public IRedeemEffect {
 public:
  static constexpr double WIDTH = 476;
  static constexpr double HEIGHT = 176;

  RedeemEffect();

  void setRecords(std::int32_t value) override { _records = value; }
  void setReward(double value) override { _reward = value; }
  void setLevel(std::int32_t value) override { _level = value; }
  void setTessilons(double value) override { _tessilons = value; }
  // Fixed in the card's own coordinates and converted at each call, so it follows the card:
  // unscaled at stage (100, 50), it gives (145, 187).
  [[nodiscard]] Point rewardSource() const override { return localToGlobal({45, 137}); }
  [[nodiscard]] Point rewardTarget() const override { return localToGlobal({386, 117}); }
  void updateDisplay() override;
  // IEffect requires both calls; here they do nothing.
  void start() override {}
  void stop() override {}

  [[nodiscard]] const CalendarWeekIconPtr& weekIcon() const { return _week; }
  [[nodiscard]] const PowerBarPtr& powerBar() const { return _powerBar; }

 protected:
  void createChildren() override;

 private:
  std::int32_t _records = 0, _level = 0;
  double _reward = 0, _tessilons = 0;
  CalendarWeekIconPtr _week;
  PowerBarPtr _powerBar;
  platform::display::TextFieldPtr _header, _recordsLine, _rewardLine;
};

}  // namespace tessilon
