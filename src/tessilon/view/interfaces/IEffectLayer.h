#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "tessilon/model/vo/DropHitVO.h"
#include "tessilon/model/vo/HighscoreVO.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

class IBoard;
class IScoreDisplay;

/// The effects overlay as its mediator drives it: message banners, the prompt
/// dialog and the layout. Above the game screen; it takes touches only while its
/// prompt dialog shows. Nothing it does changes the model.
class IEffectLayer : public virtual IDisplayObject {
 public:
  static constexpr double DEFAULT_MESSAGE_DURATION = 2.5;  ///< seconds

  ~IEffectLayer() override = default;

  /// The game's overlay (an EffectLayer on the screen juggler).
  [[nodiscard]] static std::shared_ptr<IEffectLayer> create();

  // banners; a new banner replaces the one shown
  virtual void showErrorMessage(const std::string& text, double duration = DEFAULT_MESSAGE_DURATION) = 0;
  virtual void showInfoMessage(const std::string& text, double duration = DEFAULT_MESSAGE_DURATION) = 0;
  /// Shown until hideBusyMessage().
  virtual void showBusyMessage(const std::string& text) = 0;
  virtual void hideBusyMessage() = 0;

  // prompt
  /// Dims the screen and shows the one prompt dialog with the record; a second
  /// record replaces the first in the same dialog.
  virtual void showPromptDialog(const PromptDialogPtr& prompt) = 0;
  virtual void hidePromptDialog() = 0;

  /// Shows or hides the pass-the-device text (info style, no time limit).
  virtual void passDeviceText(bool visible) = 0;
  /// A row at the top of the screen that folds away after `duration` seconds.
  virtual void showNotification(std::int32_t type, const std::string& text, double duration = 4) = 0;

  // flights and bursts; points are stage coordinates
  virtual void gainPointsEffect(const std::vector<DropHitPtr>& dropHits, const std::shared_ptr<IBoard>& board,
                                const std::shared_ptr<IScoreDisplay>& score, double points,
                                double multiplier = 1, bool detailed = true) = 0;
  virtual void specialPoints(Point source, Point target, double points, double scaleBy = 1) = 0;
  virtual void finishedPointsEffect(Point source, Point target) = 0;
  virtual void gainOrLoseSeconds(Point source, Point target, bool gain) = 0;
  virtual void playerStatusChangedEffect(Point source, std::int32_t status) = 0;
  virtual void multiDropHitEffect(Point target, std::int32_t quantity) = 0;
  virtual void gainDoubleMode(Point source, Point target, std::int32_t multiplier) = 0;
  virtual void gainReward(Point source, Point target, bool positive, double speedFactor = 1,
                          std::int32_t count = 14) = 0;
  virtual void gainLevel(std::int32_t level) = 0;
  virtual void activateGameType(std::int32_t type) = 0;
  virtual void becomePro() = 0;
  virtual void luckyCharm(Point source) = 0;

  // cards, one at a time: a card asked for while another shows waits its turn
  /// The slot is read when its card plays (a queued slot shows its values of then).
  virtual void newLocalRecord(const HighscorePtr& score) = 0;
  virtual void newWeeklyRecord(const HighscorePtr& score) = 0;
  virtual void newWorldRecord(const HighscorePtr& score) = 0;
  virtual void redeemWeeklyRecord(std::int32_t count, double reward, std::int32_t level,
                                  double tessilons) = 0;
  virtual void missionCompleted(const std::string& title, std::int32_t level, std::int32_t reward) = 0;
  /// Where a mission's reward flies to, asked when the flight starts (the power-up
  /// button's centre, wherever it is then); none or nullopt: no flight.
  virtual void setMissionRewardTarget(std::function<std::optional<Point>()> target) = 0;
  /// Whether a record card stands at the bottom of the layer instead of its middle,
  /// asked each time one shows: over a pop-up it must leave the pop-up's upper boxes
  /// (the next actions of the game end screen) free. None: always the middle.
  // NOLINTNEXTLINE(performance-unnecessary-value-param): the layer keeps the function
  virtual void setRecordCardsLow(std::function<bool()> low) { (void)low; }

  // glows over tiles; the handle goes back to glowCoinFadeOut
  using GlowHandle = platform::display::ImagePtr;
  virtual GlowHandle glowCoinRed(Point position) = 0;
  virtual GlowHandle glowCoinBlue(Point position) = 0;
  virtual GlowHandle glowCoinGreen(Point position) = 0;
  virtual GlowHandle glowCoinGreenBorder(Point position) = 0;
  virtual GlowHandle glowCoinBlueBorder(Point position) = 0;
  virtual GlowHandle glowCoinUnequal(Point position) = 0;
  virtual void glowCoinFadeOut(const GlowHandle& image, double delay = 0, double duration = 0.5) = 0;

  // layout
  /// The root view calls it on every layout with (0, 0, W, H).
  virtual void updateLayout(const platform::display::Rectangle& area) = 0;
};

}  // namespace tessilon
