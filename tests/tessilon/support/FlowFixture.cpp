/*
 * Lets a test drive the whole command flow of a match and read what happened. SetUp adds user
 * record, texts, stage and tracker to what MatchFixture provides, then starts a trace of the names
 * in flowNames. Some helpers change hands, fields and the pool directly, while create and drop act
 * by sending a notification; firstOf, lastOf and tracedNames search the trace.
 */
#include "tessilon/support/FlowFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tessilon/controller/commands/PassDeviceOverlay.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/TessilonLocale.h"

namespace tessilon::test {

namespace {

// Returns void because ASSERT_FALSE leaves the function with a plain return; a failure ends this
// function, not the SetUp that called it.
void loadEnglishBundle() {
  const auto path = sourceTree() / "assets/bundles/TessilonBundle_enUS.txt";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ResourceManager::getInstance().clear();
  const auto error = ResourceManager::getInstance().parseBundle("en_US", text.str());
  ASSERT_FALSE(error.has_value()) << *error;
  TessilonLocale::setLocale("en_US");
}

}  // namespace

void FlowFixture::SetUp() {
  // Comes before the facade is rebuilt, so the user proxy fetched below works on the in-memory
  // store.
  UserProxy::setDefaultStore(userStore);
  loadEnglishBundle();
  MatchFixture::SetUp();
  user = TessilonFacade::userProxy();
  app = TessilonFacade::tessilonProxy();
  app->setStage(stage);
  user->createLocalAndRemoteProgress();
  user->createMissions();
  user->setTutorialStatus(TutorialStatus::ALL_FINISHED);
  Constants::system().tracker = tracker;
  // Listening starts last, so the notifications of the setup itself stay out of the trace.
  trace = NotificationTrace::listen(flowNames());
}

void FlowFixture::TearDown() {
  // Cancels the overlay while the facade is still in place; the base class resets it further down.
  PassDeviceOverlay::cancel();
  Constants::system().tracker = nullptr;
  MatchFixture::TearDown();
  UserProxy::setDefaultStore(nullptr);
  TessilonLocale::setLocale("");
  ResourceManager::getInstance().clear();
}

const std::vector<std::string>& FlowFixture::flowNames() {
  // A name missing from this list is not traced, so firstOf and lastOf give null for it even if it
  // was sent.
  static const std::vector<std::string> names = {
      // match and board
      "CLEAR_UI", "BOARD_CREATED", "GAME_CREATED", "GAME_ENDED", "FREEZE_BOARD", "COIN_UPDATED_ON_BOARD",
      "COIN_DROP_ENABLED_CHANGED", "GAME_TYPE_CHANGED", "GAME_MODE_CHANGED", "COIN_DECK_CHANGED",
      "REMAINING_TIME_CHANGED", "LAST_MOVES_AVAILABLE_CHANGED", "PLAYER_JOINED_GAME",
      "CURRENT_PLAYER_CHANGED",
      // commands
      "CREATE_NEW_GAME", "PROVIDE_COINS", "PASS_TO_NEXT_PLAYER", "END_GAME", "END_GAME_TIME_ATTACK",
      "COIN_BOARD_DROP", "ACTION_ROUND_DISMISS", "ACTION_FOLD", "ACTION_CHANGE_COINS", "ACTION_UNDO",
      "ACTION_REQUEST_HINT", "DISPLAY_GAME_END_DIALOG",
      // players
      "MY_PLAYER_CHANGED", "PLAYER_TOKEN_CHANGED", "PLAYER_UNDO_ALLOWED_CHANGED",
      "REQUEST_HINT_ALLOWED_CHANGED", "PLAYER_CHANGE_ALLOWED_CHANGED", "PLAYER_FOLDED_CHANGED",
      "PLAYER_READY_TO_FOLD_CHANGED", "PLAYER_POINTS_CHANGED", "PLAYER_STATUS_CHANGED",
      "HINTS_USED_PER_ROUND_CHANGED", "AVAILABLE_CHANGES_CHANGED", "POINTS_MULTIPLIER_CHANGED",
      "PLAYER_COINS_REMOVED", "PLAYER_COINS_ADDED", "PLAYER_COINS_CHANGED",
      // drag and effects
      "COIN_BOARD_VALID_OVER", "COIN_BOARD_INVALID_OVER", "COIN_BOARD_INVALID_DROP", "COIN_DRAG_END",
      "COIN_GLOW_FADE_OUT_EFFECT", "DROP_COIN_EFFECT", "GAIN_POINTS_EFFECT", "GAIN_MULTIPLIER_EFFECT",
      "ALL_COINS_FINISHED_EFFECT", "GAIN_FINISHED_EXTRA_POINTS_EFFECT", "LUCKY_CHARM_EFFECT",
      "GAIN_REWARD_EFFECT", "GAIN_SECONDS_EFFECT", "LOSE_SECONDS_EFFECT", "LOSE_POINTS_BY_UNDO_EFFECT",
      "LOSE_POINTS_BY_HINT_EFFECT", "HINT_EFFECT", "NO_MORE_MOVES_EFFECT", "SHOW_PASS_DEVICE_TEXT",
      "SHOW_STORE_COINS", "HIDE_STORE_COINS", "SHOW_ERROR_MESSAGE_EFFECT", "MODAL_STATE_CHANGED",
      // user and tutorial
      "TESSILONS_CHANGED", "MISSION_COMPLETED", "TUTORIAL_NOT_DROP_ENABLED", "TUTORIAL_INVALID_DROP",
      "TUTORIAL_INCORRECT_DROP_TARGET", "TUTORIAL_GAME_ENDED"};
  return names;
}

void FlowFixture::watchEveryStatistic() {
  for (const auto& mission : user->missions()) {
    // Missions that are already active are left as they are.
    if (mission->active()) continue;
    mission->setActive(true);
    user->setMissionActivity(mission);
  }
}

void FlowFixture::create(std::int32_t gameType, std::int32_t gameMode) {
  // Runs the command flow, unlike startMatch, which builds the match through the proxies.
  TessilonFacade::instance().sendNotification("CREATE_NEW_GAME",
                                              std::make_shared<GameMetaVO>(gameType, gameMode));
}

std::vector<CoinPtr> FlowFixture::giveHand(const std::vector<int>& numbers) {
  std::vector<CoinPtr> hand;
  hand.reserve(numbers.size());
  for (int n : numbers) {
    // These tiles are new and are not drawn from the pool. The returned list shares them with the
    // player, so hand[0] can go straight to drop.
    hand.push_back(std::make_shared<CoinVO>(game->createCoinId(), 0, 0, n, CoinType::TYPE_PLAYER_NUMBER));
  }
  players->currentPlayer()->coins = hand;
  return hand;
}

void FlowFixture::place(int row, int column, int number) {
  auto field = game->board()->getCoinAt(row, column);
  field->type = CoinType::TYPE_BOARD_NUMBER;
  field->number = number;
  field->dropEnabled = true;
  // Runs after the field has its number, so that the flags are updated for the board as it now
  // stands.
  game->updateBoardCoinEnabledFlags(false);
}

void FlowFixture::clearField(int row, int column, std::int32_t type) {
  auto field = game->board()->getCoinAt(row, column);
  field->type = type;
  field->number = 0;
  field->dropEnabled = false;
  game->updateBoardCoinEnabledFlags(false);
}

void FlowFixture::drop(const CoinPtr& tile, int row, int column) {
  // Must be set before sending: the notification carries the target field but not the tile.
  app->currentDragCoin = tile;
  TessilonFacade::instance().sendNotification("COIN_BOARD_DROP", game->board()->getCoinAt(row, column));
}

// Removes from the end: with 5 tiles and left at 3, index 4 goes and then index 3. left must be 0
// or more.
void FlowFixture::drainPool(int left) {
  while (game->numCoins() > left) game->vo()->removeCoinAt(static_cast<std::size_t>(game->numCoins() - 1));
}

// The result points into the trace, so use it before the trace is cleared or grows.
const NotificationTrace::Entry* FlowFixture::firstOf(const std::string& name) const {
  for (const auto& entry : trace->entries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const NotificationTrace::Entry* FlowFixture::lastOf(const std::string& name) const {
  const auto& entries = trace->entries;
  const auto found =
      std::find_if(entries.rbegin(), entries.rend(), [&](const auto& e) { return e.name == name; });
  return found == entries.rend() ? nullptr : &*found;
}

std::vector<std::string> FlowFixture::tracedNames(const std::vector<std::string>& only) const {
  std::vector<std::string> out;
  for (const auto& entry : trace->entries) {
    // Keeps the order of sending and any repeats: A, B, A with only A asked for gives A, A.
    if (std::find(only.begin(), only.end(), entry.name) != only.end()) out.push_back(entry.name);
  }
  return out;
}

}  // namespace tessilon::test
