#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Touch.h"
#include "tessilon/model/ai/IAIController.h"
#include "tessilon/view/interfaces/IButton.h"
#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// Free play to the end of the tutorial match: every control is open again, and
/// one-time tips explain folding, changing, hints, the multiplier and operator fields
/// as the situation comes up; waiting 30 s for a move brings the hint tip and then free
/// hints. The end of the match shows the tutorial reward; a touch on it completes the step.
/// Whether a drop is left it asks the move search it is given (without one, it assumes so).
class TutorialMediatorIntroMastered : public BaseTutorialMediator {
 public:
  static constexpr std::int64_t HINT_TIMEOUT_MS = 30000;
  static constexpr std::int64_t TIP_DELAY_MS = 50;
  static constexpr std::int64_t RELEASE_DELAY_MS = 100;
  static constexpr std::int64_t BADGE_DELAY_MS = 300;
  static constexpr double REWARD = 200;

  enum class Tip { Fold, Pass, Change, Hint, Special, Multiplier };

  TutorialMediatorIntroMastered(std::shared_ptr<ITutorialLayer> layer, AIControllerPtr moveSearch)
      : BaseTutorialMediator(std::move(layer)), _moveSearch(std::move(moveSearch)) {}

  void activate() override;
  void deactivate() override;

  // state (tests)
  [[nodiscard]] bool hintTimerPending() const { return _hintTimeoutID != 0; }
  [[nodiscard]] bool isActive() const { return _isActive; }

 protected:
  void initializeNotifications() override;

 private:
  void evaluateToken();
  [[nodiscard]] bool hasValidMove() const;
  void hintTimerExpired();
  void showTipLater(Tip tip, const std::string& sign = {});
  void showTip(Tip tip, const std::string& sign);
  void showReward();

  AIControllerPtr _moveSearch;  ///< lists the current player's legal drops
  bool _hasShownFoldMessage = false;
  bool _hasShownSpecialMessage = false;
  bool _hasShownMultiplierMessage = false;
  bool _hasShownChangeMessage = false;
  bool _hasShownHintMessage = false;
  platform::runtime::TimerId _hintTimeoutID = 0;  ///< 0 when none is pending
  bool _isActive = false;
  std::shared_ptr<IEffect> _doubleModeEffect;
};

}  // namespace tessilon
