/*
 * Checks two mediators that must keep working with little or nothing on screen. Notifications go
 * through the facade to EffectLayerMediator, here without a layer, while pop-up events are
 * dispatched on the root view and PopUpMediator turns them into pausing and resuming the match.
 * The fixture stops short of START_UP, so each test registers the mediator it needs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Event.h"
#include "tessilon/app/StartupFixture.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/mediators/EffectLayerMediator.h"
#include "tessilon/view/mediators/PopUpMediator.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyMap;

class LeastOverlayMediators : public StartupFixture {
 protected:
  void registerEffects(std::shared_ptr<IEffectLayer> layer) {
    TessilonFacade::instance().registerMediator(
        BaseMediator::make<EffectLayerMediator>(std::move(layer), root));
  }
  // Both handlers write into the caller's vector by reference, so it must outlive the prompt.
  static PromptDialogPtr prompt(std::vector<std::string>& answers) {
    auto p = std::make_shared<PromptDialogVO>();
    p->message = "Use it?";
    p->acceptButtonHandler = [&answers](PromptDialogVO&) { answers.emplace_back("accept"); };
    p->cancelButtonHandler = [&answers](PromptDialogVO&) { answers.emplace_back("cancel"); };
    return p;
  }
};

TEST_F(LeastOverlayMediators, WithoutAnOverlayAPromptIsDeclinedAndEffectsAreHeardQuietly) {
  registerEffects(nullptr);
  std::vector<std::string> answers;
  auto& facade = TessilonFacade::instance();
  facade.sendNotification("SHOW_PROMPT_DIALOG_EFFECT", Body(prompt(answers)));
  // With no overlay to ask on, the prompt still has to be answered, exactly once.
  EXPECT_EQ(answers, (std::vector<std::string>{"cancel"}));
  // every effect the match sends, with odd bodies too
  for (const char* name :
       {"GAIN_POINTS_EFFECT", "GAIN_MULTIPLIER_EFFECT", "LUCKY_CHARM_EFFECT", "GAIN_REWARD_EFFECT",
        "COIN_BOARD_VALID_OVER", "COIN_GLOW_FADE_OUT_EFFECT", "HINT_EFFECT", "NEW_WORLD_RECORD_EFFECT",
        "MISSION_COMPLETED_EFFECT", "SHOW_ERROR_MESSAGE_EFFECT", "SHOW_BUSY_MESSAGE_EFFECT",
        "HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT", "PLAYER_STATUS_CHANGED"}) {
    // No body, a bare number, and a map whose message is a number instead of text: 13 names with 3
    // bodies make 39 sends, none of which may throw.
    for (const Body& body : {Body(), Body(3), Body(BodyMap{{"message", 7}})}) {
      EXPECT_NO_THROW(facade.sendNotification(name, body)) << name;
    }
  }
}

TEST_F(LeastOverlayMediators, APopUpPausesTheMatchAndClosingItResumes) {
  TessilonFacade::instance().registerMediator(BaseMediator::make<PopUpMediator>(root));
  create(GameType::TIME_ATTACK, 0);
  auto game = TessilonFacade::gameProxy();
  // A match that was not running would make the pause below prove nothing.
  ASSERT_TRUE(game->isRunning());
  platform::display::Event show(TessilonEvent::POPUP_SHOW);
  root->dispatchEvent(show);
  EXPECT_TRUE(game->isPaused());
  platform::display::Event hide(TessilonEvent::POPUP_HIDE);
  root->dispatchEvent(hide);
  EXPECT_TRUE(game->isRunning());
}

}  // namespace
}  // namespace tessilon::test
