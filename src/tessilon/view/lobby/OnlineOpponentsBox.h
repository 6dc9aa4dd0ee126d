#pragma once

#include <array>
#include <memory>

#include "platform/ui/ScrollContainer.h"
#include "tessilon/view/online/OnlineBox.h"

namespace tessilon {

/// The choice of opponent ("opponents"): six rows that scroll, each an action button
/// with its explanation beside it; a tap on either dispatches the row's event.
class OnlineOpponentsBox : public OnlineBox {
 public:
  static constexpr double BUTTON_WIDTH = 350;
  static constexpr double BUTTON_HEIGHT = 100;
  static constexpr double EXPLANATION_WIDTH = 545;
  static constexpr std::size_t ROWS = 6;

  OnlineOpponentsBox();

  // the twelve buttons, row by row
  OnlineButtonPtr lobbyButton, lobbyExplanation, randomButton, randomExplanation, searchButton,
      searchExplanation, friendsButton, friendsExplanation, facebookButton, facebookExplanation,
      gameCenterButton, gameCenterExplanation;

  [[nodiscard]] const platform::ui::ScrollContainerPtr& scroller() const { return _scroller; }

 protected:
  void initialize() override;
  void update() override;

 private:
  platform::ui::ScrollContainerPtr _scroller;
};

}  // namespace tessilon
