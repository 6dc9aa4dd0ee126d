#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tessilon/model/vo/PlayerVO.h"
#include "tessilon/view/interfaces/IPowerBar.h"
#include "tessilon/view/interfaces/popup/IPopUpContent.h"

namespace tessilon {

/// The game end screen: winner and loser with a chart of their points, the reward
/// breakdown, and the name box for saving the score, or the next actions once saved.
/// Dispatches "popupSelect" (bubbling) with the name to save or a "###select###" choice.
class IGameEndPopUpContent : public virtual IPopUpContent {
 public:
  static constexpr const char* SELECT_NEW_GAME = "###select###newgame";
  static constexpr const char* SELECT_SCORES = "###select###scores";
  static constexpr const char* SELECT_REWARDS = "###select###rewards";

  ~IGameEndPopUpContent() override = default;

  /// Stage point at the right edge of the reward total, half way down.
  [[nodiscard]] virtual Point rewardPointsCenter() const = 0;
  [[nodiscard]] virtual std::shared_ptr<IPowerBar> rewardBar() const = 0;
  [[nodiscard]] virtual bool closable() const = 0;
  virtual void setClosable(bool value) = 0;
  /// A name other than the input's text replaces it and enables save.
  virtual void setUserName(const std::string& name) = 0;
  virtual void setPlayers(const PlayerPtr& winner, const PlayerPtr& looser = nullptr) = 0;
  virtual void setReward(double points, std::int32_t gameMode, double percentage, double bonus,
                         std::int32_t reward, std::int32_t level, double tessilons) = 0;
  /// Puts the next actions in place of the name box.
  virtual void disableInput() = 0;
  /// The score box names the scorer (the winner or the loser shown) by the name its
  /// score was saved under.
  virtual void showSavedName(const PlayerPtr& scorer, const std::string& name) = 0;
};

}  // namespace tessilon
