/*
 * Gives pop-up tests a game screen with the real frame and PopUpMediator, so that a notification
 * sent through the facade opens a screen and popUpTrace records what comes back out. SetUp builds
 * on the root view made by the base, and TearDown undoes its own part before the base takes that
 * view down. A subclass that overrides either one must call it.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/view/ScreenFixture.h"
#include "tessilon/view/components/popup/GameEndPopUpContent.h"
#include "tessilon/view/components/popup/PopUp.h"
#include "tessilon/view/mediators/PopUpMediator.h"
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"

namespace tessilon::test {

/// The game screen with the real pop-up frame and its mediator registered last.
class PopUpFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // A failed ASSERT in the base only returns from the base's SetUp, so control still arrives
    // here. Stopping now avoids using a root that may not exist.
    if (HasFatalFailure()) return;
    frame = std::dynamic_pointer_cast<PopUp>(root->popUp());
    ASSERT_TRUE(frame) << "the root view makes the real frame";
    popUpMediator = BaseMediator::make<PopUpMediator>(root);
    TessilonFacade::instance().registerMediator(popUpMediator);
    // Listens for these names only; a test that counts others needs a trace of its own, as the
    // missions tests have.
    popUpTrace = NotificationTrace::listen({"CREATE_NEW_GAME", "SAVE_HIGHSCORE", "GAIN_REWARD_EFFECT",
                                            "HIDE_BUSY_MESSAGE_EFFECT", "SHOW_ERROR_MESSAGE_EFFECT",
                                            "ACTION_DISPLAY_HIGHSCORE", "DISPLAY_REWARDS",
                                            "ACTION_DISPLAY_ONLINE_LOBBY"});
  }
  // Content mediators go first and PopUpMediator last, each only if registered, since a test may
  // end with any screen open or none. The facade is shared by all tests, so whatever stays
  // registered would reach the next one.
  void TearDown() override {
    auto& facade = TessilonFacade::instance();
    for (const char* name : {"GameEndMediator", "CreateNewGameMediator", "PowerUpsMediator",
                             "HighscoresMediator", "MessagesMediator", "LoginMediator", "PopUpMediator"}) {
      if (facade.hasMediator(name)) facade.removeMediator(name);
    }
    popUpMediator.reset();
    frame.reset();
    ScreenFixture::TearDown();
  }

  /// The body the end of a match sends.
  static platform::mvc::Body endBody(double points, std::int32_t mode, double bonus, std::int32_t reward,
                                     double percentage) {
    return platform::mvc::Body(platform::mvc::BodyMap{{"points", points},
                                                      {"gameMode", mode},
                                                      {"bonusMultiplier", bonus},
                                                      {"reward", reward},
                                                      {"rewardPercentage", percentage}});
  }
  void send(const std::string& name, platform::mvc::Body body = {}) {
    TessilonFacade::instance().sendNotification(name, std::move(body));
  }
  [[nodiscard]] std::shared_ptr<GameEndPopUpContent> gameEnd() const {
    return std::dynamic_pointer_cast<GameEndPopUpContent>(frame->gameEndContent());
  }
  [[nodiscard]] static bool registered(const std::string& name) {
    return TessilonFacade::instance().hasMediator(name);
  }
  // Taps the centre of the object's bounds: x 100 with width 40 is tapped at 120. It goes through
  // normal touch handling, so an overlay or a disabled state can still stop it, which some tests
  // rely on.
  void tapOn(const platform::display::DisplayObject& object) {
    const auto b = object.getBounds(nullptr);
    tap({b.x + b.width / 2, b.y + b.height / 2});
  }

  std::shared_ptr<PopUp> frame;
  std::shared_ptr<PopUpMediator> popUpMediator;
  std::shared_ptr<NotificationTrace> popUpTrace;
};

}  // namespace tessilon::test
