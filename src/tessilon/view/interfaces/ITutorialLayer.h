#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Rectangle.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/view/interfaces/IDisplayObject.h"
#include "tessilon/view/interfaces/IEffect.h"

namespace tessilon {

/// The tutorial's overlay: guide character, speech bubble, text, fingers, glows and
/// pictures over the game screen. It holds no tutorial logic; the step mediators drive it.
///
/// Two coordinate spaces: content points (C) lie in a 960 x 640 area centred in the
/// stage; stage points (S) are global and have the content offset taken off.
class ITutorialLayer : public virtual IDisplayObject {
 public:
  using OptionalPoint = std::optional<Point>;

  ~ITutorialLayer() override = default;

  // backing and parts the steps listen on
  /// True puts the white backing under everything; false takes it away.
  virtual void setModal(bool value) = 0;
  [[nodiscard]] virtual platform::display::DisplayObjectPtr speechBubble() const = 0;
  [[nodiscard]] virtual platform::display::DisplayObjectPtr loginButton() const = 0;
  /// The stage position of content point (0, 0).
  [[nodiscard]] virtual Point contentOffset() const = 0;
  /// Stops the items' animations and takes every item out; backing, banner and particles stay.
  /// The banner sits in the top bar right of the score, where it hides neither the score
  /// nor a pop-up's title.
  virtual void clear() = 0;

  // guide and bubble (C points)
  /// `scale` below 1 for a screen with less room; the scaled bubble's top-left rests on the point.
  virtual void speechBubbleSmall(double x, double y, double scale = 1) = 0;
  virtual void speechBubbleBig(double x, double y) = 0;
  virtual void monsterWaving(double x, double y) = 0;
  virtual void monsterSmiling(double x, double y) = 0;
  virtual void monsterCheering(double x, double y) = 0;
  virtual void monsterSad(double x, double y) = 0;
  /// (-1, -1) gives the picture back to the image pool.
  virtual void neighborsImage(double x, double y) = 0;
  virtual void setText(const std::string& text, double x, double y, double width, double height,
                       double size) = 0;
  /// Replaces the shown text and pops the bubble again.
  virtual void updateText(const std::string& text) = 0;

  // pointers and marks (S points unless said)
  virtual void questionMark(double x, double y) = 0;
  /// Loops a finger dragging a copy of `coin` from one stage point to another until clear().
  virtual void dragCoin(const CoinPtr& coin, Point from, Point to) = 0;
  virtual void coinGlow(Point p1, OptionalPoint p2 = std::nullopt, OptionalPoint p3 = std::nullopt) = 0;
  virtual void coinBorder(Point p1, OptionalPoint p2 = std::nullopt, OptionalPoint p3 = std::nullopt) = 0;
  /// A content point when `includeLayout`, else a stage point; rotation 0 keeps the turn.
  virtual void clickFinger(double x, double y, double rotation = 0, double delay = 0,
                           bool includeLayout = false) = 0;

  // pictures (C points)
  /// Level 1 and the balance 200.
  virtual void powerBar(double x, double y) = 0;
  /// A new multiplier badge (x2) at the point; it starts itself on the stage.
  virtual std::shared_ptr<IEffect> doubleModeEffect(double x, double y) = 0;
  virtual void addLoginButton(double x, double y) = 0;
  virtual void playStarfireEffect() = 0;
  virtual void disposeStarfireEffect() = 0;

  // layout
  virtual void updateLayout(const platform::display::Rectangle& size) = 0;
};

using TutorialLayerPtr = std::shared_ptr<ITutorialLayer>;

}  // namespace tessilon
