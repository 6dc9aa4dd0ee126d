/*
 * Opens the power-ups pop-up with notifications, works it through taps on its rows, tabs and
 * button, and compares the texts shown with the user's balance, level and unlocked game types. One
 * content object serves two lists: DISPLAY_POWER_UPS brings up the helpers and DISPLAY_REWARDS the
 * features, and the tabs switch between them. A test creates a game and sets the balance before it
 * asks for the screen, because the button is judged against the balance of that moment. A tap then
 * leads to the purchase, which changes the user and rebuilds the list.
 */
#include <gtest/gtest.h>

#include <string>

#include "tessilon/model/UserProxy.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/components/popup/CreateNewGamePopUpContent.h"
#include "tessilon/view/components/popup/PowerUpsPopUpContent.h"
#include "tessilon/view/components/renderers/PowerUpItemRenderer.h"
#include "tessilon/view/popup/PopUpFixture.h"

namespace tessilon::test {
namespace {

class PowerUpsScreenTest : public PopUpFixture {
 protected:
  [[nodiscard]] std::shared_ptr<PowerUpsPopUpContent> screen() const { return frame->powerUpsContent(); }
  // The preset travels as the notification's body and names the row to select; with the empty
  // default the screen picks one itself. The 0.6 s let the opening animation run before a test
  // reads or taps anything.
  void open(const char* request, platform::mvc::Body preset = {}) {
    send(request, std::move(preset));
    animate(0.6);
  }
  // Takes out exactly what the account holds before adding, so the result does not depend on the
  // balance a new user starts with.
  void setBalance(double balance) {
    user->removeTessilons(user->tessilons());
    user->addTessilons(balance);
  }
};

TEST_F(PowerUpsScreenTest, HelpersTabListsThePricesAndBuysTheSelectedHelper) {
  create(GameType::SINGLE_PLAYER, 0);
  setBalance(600);
  open("DISPLAY_POWER_UPS");
  ASSERT_EQ(frame->content(), screen());
  EXPECT_TRUE(registered("PowerUpsMediator"));
  EXPECT_EQ(screen()->listDisplayState(), IPowerUpsPopUpContent::HELPERS_STATE);
  EXPECT_EQ(frame->titleField()->text(), getString("popup.rewards.title"));
  ASSERT_TRUE(screen()->selectedPowerUp());
  const auto first = screen()->selectedPowerUp();
  // The cast gives null for a row of another renderer type, so the assertion has to come before
  // the labels are read.
  const auto row = std::dynamic_pointer_cast<PowerUpItemRenderer>(screen()->list()->rendererAt(0));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->label()->text(), first->title);
  EXPECT_EQ(row->priceLabel()->text(), formatNumber(first->costs));
  EXPECT_TRUE(row->isSelected());
  EXPECT_EQ(screen()->powerBar()->points(), 600);
  // the hint (500) is offered, the change (1500) is not
  for (std::size_t i = 0; i < screen()->list()->items().size(); ++i) {
    // The list stores its items as std::any, and the cast throws if one holds anything but a
    // PowerUpPtr. The comparison after the tap is between pointers: the selection has to be the
    // very object in the list, not an equal copy.
    const auto item = std::any_cast<PowerUpPtr>(screen()->list()->items()[i]);
    tapOn(*screen()->list()->rendererAt(i));
    EXPECT_EQ(screen()->selectedPowerUp(), item);
    // The comparison is inclusive. With 600 in hand a price of 500 enables the button, 600 would
    // too, and 1500 does not.
    EXPECT_EQ(screen()->activateButton()->enabled(), item->costs <= 600) << item->title;
    EXPECT_EQ(screen()->detailTexts()[2], formatNumber(item->costs));
    // Slot 2 of the detail texts holds the price; slot 3 is filled only while the balance falls
    // short, here by 900 for a price of 1500.
    EXPECT_EQ(screen()->detailTexts()[3].empty(), item->costs <= 600) << "what is missing is said";
  }
}

// Buying charges once, however often the button is pressed, and the features list then
// offers the next level with its own price.
TEST_F(PowerUpsScreenTest, ALevelBoughtByADoubleClickChargesOnce) {
  create(GameType::SINGLE_PLAYER, 0);
  // Kept from before the purchase, since user->level() itself moves on and the later expectations
  // count from the old level.
  const auto level = user->level();
  const auto next = RewardsUtil::getLevelReward(level + 1);
  ASSERT_TRUE(next);
  // The 100 on top is what one charge must leave behind, so a second charge would show up in the
  // balance.
  setBalance(next->costs + 100);
  open("DISPLAY_REWARDS");
  ASSERT_EQ(screen()->listDisplayState(), IPowerUpsPopUpContent::FEATURES_STATE);
  ASSERT_EQ(screen()->selectedPowerUp(), next) << "the next level comes first";
  ASSERT_TRUE(screen()->activateButton()->enabled());
  tapOn(*screen()->activateButton());
  // No time passes between the two taps, so the second one meets the screen just as the first
  // purchase left it.
  tapOn(*screen()->activateButton());
  animate(0.1);
  EXPECT_EQ(user->level(), level + 1);
  EXPECT_DOUBLE_EQ(user->tessilons(), 100) << "charged exactly once";
  EXPECT_EQ(screen()->powerBar()->points(), 100);
  EXPECT_EQ(screen()->powerBar()->level(), level + 1);
  ASSERT_TRUE(screen()->selectedPowerUp());
  // Equality of pointers again: getLevelReward has to return the same object for the same level on
  // repeated calls.
  EXPECT_EQ(screen()->selectedPowerUp(), RewardsUtil::getLevelReward(level + 2)) << "the list was rebuilt";
  EXPECT_FALSE(screen()->activateButton()->enabled()) << "100 does not cover the next level";
  EXPECT_EQ(screen()->detailTexts()[3],
            getString("popup.rewards.activated", {platform::mvc::Body(next->title)}))
      << "the purchase is confirmed, not answered with what the next level still costs";
  // the player's own choice of a row answers with its price again
  tapOn(*screen()->list()->rendererAt(1));
  // The rebuilt list already has row 0 selected, so the test goes to row 1 and back to make this a
  // real change of selection, which replaces the confirmation.
  tapOn(*screen()->list()->rendererAt(0));
  EXPECT_EQ(
      screen()->detailTexts()[3],
      getString("popup.rewards.missing",
                {platform::mvc::Body(formatNumber(RewardsUtil::getLevelReward(level + 2)->costs - 100))}));
}

TEST_F(PowerUpsScreenTest, AnUnlockAskedForOnTheNewGameScreenShowsItsPriceAndWhatIsMissing) {
  create(GameType::SINGLE_PLAYER, 0);
  setBalance(150);
  send("DISPLAY_NEW_GAME_DIALOG");
  animate(0.6);
  frame->createNewGameContent()->setSelectedGameType(GameType::AI_NORMAL);
  // The balance of 150 does not pay for this game type and the player has not unlocked it, so
  // start opens the features list with that item selected instead of beginning a match.
  tapOn(*frame->createNewGameContent()->startButton());
  animate(0.6);
  ASSERT_EQ(frame->content(), screen()) << "the unlock leads to the power-ups screen";
  const auto item = RewardsUtil::getGameTypePowerUp(GameType::AI_NORMAL);
  EXPECT_EQ(screen()->listDisplayState(), IPowerUpsPopUpContent::FEATURES_STATE);
  EXPECT_EQ(screen()->selectedPowerUp(), item);
  EXPECT_EQ(screen()->detailTexts()[2], formatNumber(item->costs));
  // The amount named is the price less the balance; a price of 1000 would give 850.
  EXPECT_EQ(screen()->detailTexts()[3],
            getString("popup.rewards.missing", {platform::mvc::Body(formatNumber(item->costs - 150))}));
  EXPECT_FALSE(screen()->activateButton()->enabled());
  // A tap on the disabled button must leave both the balance and the unlock as they were.
  tapOn(*screen()->activateButton());
  EXPECT_DOUBLE_EQ(user->tessilons(), 150);
  EXPECT_FALSE(user->hasActivatedGameType(GameType::AI_NORMAL));
  // with the price in hand the same request can buy it
  setBalance(item->costs);
  // Asking again while the pop-up is open makes the screen judge the button against the new
  // balance. Here the body carries the item itself, so it is selected directly.
  send("DISPLAY_REWARDS", platform::mvc::Body(item));
  EXPECT_TRUE(screen()->activateButton()->enabled()) << "a balance equal to the price is enough";
  tapOn(*screen()->activateButton());
  EXPECT_TRUE(user->hasActivatedGameType(GameType::AI_NORMAL));
  EXPECT_DOUBLE_EQ(user->tessilons(), 0);
}

TEST_F(PowerUpsScreenTest, APurchaseTurnedDownIsNeverConfirmed) {
  create(GameType::SINGLE_PLAYER, 0);
  const auto next = RewardsUtil::getLevelReward(user->level() + 1);
  ASSERT_TRUE(next);
  setBalance(next->costs);
  open("DISPLAY_REWARDS");
  ASSERT_TRUE(screen()->activateButton()->enabled());
  // The screen is not told of this change, so its button stays enabled and the tap gets through.
  // The balance therefore has to be checked again at the purchase itself.
  setBalance(next->costs - 1);  // spent elsewhere: the button was judged before
  tapOn(*screen()->activateButton());
  EXPECT_DOUBLE_EQ(user->tessilons(), next->costs - 1) << "the mediator turned it down";
  // The refresh writes the texts anew. A confirmation noted down before the refused purchase was
  // settled would surface here.
  send("REFRESH_FEATURE_POWER_UPS");
  EXPECT_EQ(screen()->detailTexts()[3],
            getString("popup.rewards.missing", {platform::mvc::Body(formatNumber(1))}))
      << "what is missing, not a purchase that did not happen";
}

TEST_F(PowerUpsScreenTest, AfterAMatchHasEndedTheHelpersTabSwitchesAndSaysWhenHelpersCanBeUsed) {
  create(GameType::SINGLE_PLAYER, 0);
  // Has to follow create(), which starts the match that is ended here. With no match running, the
  // helpers list comes up empty and slot 1 of the detail texts gives the reason.
  TessilonFacade::gameProxy()->endGame();  // the match is over
  open("DISPLAY_REWARDS");
  ASSERT_EQ(screen()->listDisplayState(), IPowerUpsPopUpContent::FEATURES_STATE);
  EXPECT_TRUE(screen()->helpersTab()->enabled());
  tapOn(*screen()->helpersTab());
  EXPECT_EQ(screen()->listDisplayState(), IPowerUpsPopUpContent::HELPERS_STATE) << "the tab switched";
  EXPECT_TRUE(screen()->list()->items().empty());
  EXPECT_EQ(screen()->detailTexts()[1], getString("popup.rewards.nohelpers"));
  EXPECT_FALSE(screen()->activateButton()->enabled());
  tapOn(*screen()->featuresTab());
  EXPECT_EQ(screen()->listDisplayState(), IPowerUpsPopUpContent::FEATURES_STATE);
}

TEST_F(PowerUpsScreenTest, APresetNotListedSelectsTheFirstAndTabsSwitchWithoutReloading) {
  create(GameType::SINGLE_PLAYER, 0);
  setBalance(0);
  // The hint belongs to the helpers, so the features list has no such row and the selection falls
  // back to the first one.
  open("DISPLAY_REWARDS", platform::mvc::Body(RewardsUtil::hintReward()));
  ASSERT_FALSE(screen()->list()->items().empty());
  EXPECT_EQ(screen()->selectedPowerUp(), std::any_cast<PowerUpPtr>(screen()->list()->items().front()));
  // Sent while the pop-up is still open: the same content changes its list, with no closing in
  // between.
  send("DISPLAY_POWER_UPS");
  EXPECT_EQ(screen()->listDisplayState(), IPowerUpsPopUpContent::HELPERS_STATE);
  tapOn(*screen()->featuresTab());
  EXPECT_EQ(screen()->listDisplayState(), IPowerUpsPopUpContent::FEATURES_STATE);
  send("HIDE_POWER_UPS");
  animate(0.6);
  EXPECT_FALSE(registered("PowerUpsMediator"));
}

}  // namespace
}  // namespace tessilon::test
