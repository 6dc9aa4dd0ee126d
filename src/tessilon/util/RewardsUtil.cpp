/*
 * Builds the list of things a player can buy and picks from it what to offer. The catalogue is
 * built on first use and kept in a service slot; the methods hand out its shared items, not
 * copies. Prices depend on the user's pro status, so applyPrice() runs on items before they are
 * returned. getHelperRewards() chooses by the state of the running game, getFeatureRewards() by
 * what the user already owns.
 */
#include "tessilon/util/RewardsUtil.h"

#include <map>
#include <optional>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/RewardNotifications.h"
#include "tessilon/util/getString.h"

namespace tessilon {

namespace {

using platform::mvc::Body;
using R = RewardsUtil;
using N = RewardNotifications;

// The maps are keyed by the number the item is asked for: target level, game type or slot count.
struct Catalogue {
  PowerUpPtr undo, hint, change, doubleMode, finish120, finish150, time5, time10, changes4, activatePro,
      buyPro, onlineSlot;
  std::map<std::int32_t, PowerUpPtr> levels;        ///< 2 .. 14
  std::map<std::int32_t, PowerUpPtr> gameTypes;     ///< 2, 3, 4, 9
  std::map<std::int32_t, PowerUpPtr> missionSlots;  ///< 2, 3, 4
};

// The texts are looked up here and stored in the item, so a change of language shows only after
// rebuild(). The body carries the value belonging to the purchase notification, such as the level
// or the new bonus.
PowerUpPtr item(const std::string& key, std::optional<std::string> icon, std::int32_t costs,
                const std::string& notification, Body body = {},
                const std::vector<Body>& titleParameters = {},
                const std::vector<Body>& descriptionParameters = {}) {
  return std::make_shared<PowerUpVO>(getString("rewards." + key + ".title", titleParameters),
                                     getString("rewards." + key + ".description", descriptionParameters),
                                     std::move(icon), costs, notification, std::move(body));
}

std::unique_ptr<Catalogue> build() {
  auto c = std::make_unique<Catalogue>();
  c->undo = item("undo", "undo", R::COSTS_UNDO, N::UNDO);
  c->hint = item("hint", "hint", R::COSTS_HINT, N::FREE_HINT);
  c->change = item("change", "change", R::COSTS_CHANGE, N::CHANGE_COINS);
  c->doubleMode = item("double", "double", R::COSTS_DOUBLE, N::ACTIVATE_DOUBLE_MODE);
  for (std::int32_t level = R::FIRST_LEVEL_ITEM; level <= R::LAST_LEVEL_ITEM; ++level) {
    // The price grows with the target level: level 2 costs twice COSTS_LEVEL_UP, level 3 three
    // times.
    c->levels[level] = item("level", "levelup", R::COSTS_LEVEL_UP * level, N::LEVEL_UP, level, {level},
                            {level, level, level});
  }
  const std::pair<std::int32_t, std::int32_t> types[] = {{GameType::AI_EASY, R::COSTS_AI_EASY},
                                                         {GameType::AI_NORMAL, R::COSTS_AI_NORMAL},
                                                         {GameType::AI_HARD, R::COSTS_AI_HARD},
                                                         {GameType::TIME_ATTACK, R::COSTS_TIME_ATTACK}};
  for (const auto& [type, costs] : types) {
    const std::string suffix = std::to_string(type);
    // Made without item(), because these text keys end in the type number, while item() puts
    // ".title" and ".description" last.
    c->gameTypes[type] = std::make_shared<PowerUpVO>(
        getString("rewards.gametype.title." + suffix), getString("rewards.gametype.description." + suffix),
        "gametype_" + suffix, costs, N::ACTIVATE_GAME_TYPE, type);
  }
  c->finish120 = item("finish", "120_finish", R::COSTS_FINSH_120, N::UPDATE_FINISH_ROUND, 120, {120}, {120});
  c->finish150 = item("finish", "150_finish", R::COSTS_FINSH_150, N::UPDATE_FINISH_ROUND, 150, {150}, {150});
  c->time5 = item("timeattacktime", "timeattack_5", R::COSTS_TIME_5, N::UPDATE_TIME_ATTACK, 5, {5}, {5});
  c->time10 =
      item("timeattacktime", "timeattack_10", R::COSTS_TIME_10, N::UPDATE_TIME_ATTACK, 10, {10}, {10});
  c->changes4 = item("4changes", "4_change", R::COSTS_CHANGES_4, N::UPDATE_CHANGES, 4);
  c->activatePro = item("pro.activate", "pro", R::COSTS_ACTIVATE_PRO, N::ACTIVATE_PRO);
  c->buyPro = item("pro.buy", "pro", 0, N::BUY_PRO);
  const std::pair<std::int32_t, std::int32_t> slots[] = {{2, 4000}, {3, 12000}, {4, 25000}};
  for (const auto& [count, costs] : slots) {
    c->missionSlots[count] = item("missionslot", "levelup", costs, N::MISSION_SLOT, count, {count}, {count});
  }
  // The one item without an icon.
  c->onlineSlot = item("onlinegameslot", std::nullopt, R::COSTS_ONLINE_GAME_SLOT, N::ACTIVATE_ONLINE_GAME);
  return c;
}

// A null catalogue means not built yet, so opening the slot costs no text lookups.
struct Built {
  std::unique_ptr<Catalogue> catalogue;
};

constinit platform::runtime::ServiceSlot<Built> built("the rewards catalogue");

std::unique_ptr<Catalogue>& instance() { return built.get().catalogue; }

// Builds at most once until rebuild() clears the pointer. References into the catalogue end with
// that call, though an item lives on while someone holds its pointer.
Catalogue& catalogueItems() {
  if (!instance()) instance() = build();
  return *instance();
}

}  // namespace

platform::runtime::ServiceScope RewardsUtil::make() { return built.open(); }

void RewardsUtil::rebuild() { instance().reset(); }  // built again, with the texts of then, on next use

// Sets the current price from `originalCosts`, never from `costs`, so repeated calls do not stack
// the discount and a user who is no longer pro gets the list price back. Mission slots and the two
// pro items keep their list price for everyone.
void RewardsUtil::applyPrice(const PowerUpPtr& item) {
  if (!item) return;
  const std::string& notification = item->purchaseNotification;
  const bool listPriceOnly =
      notification == N::MISSION_SLOT || notification == N::ACTIVATE_PRO || notification == N::BUY_PRO;
  if (!listPriceOnly && TessilonFacade::userProxy()->isPro()) {
    // The cast drops the fraction: a factor of 0.5, for example, would turn 25 into 12.
    item->costs = static_cast<std::int32_t>(item->originalCosts * Constants::REWARD_COST_PRO_FACTOR);
  } else {
    item->costs = item->originalCosts;
  }
}

// The price is worked out again at each call, since the pro status may have changed. The item is
// shared, so earlier holders of the pointer see the new price too.
PowerUpPtr RewardsUtil::undoReward() {
  applyPrice(catalogueItems().undo);
  return catalogueItems().undo;
}

PowerUpPtr RewardsUtil::hintReward() {
  applyPrice(catalogueItems().hint);
  return catalogueItems().hint;
}

PowerUpPtr RewardsUtil::changeReward() {
  applyPrice(catalogueItems().change);
  return catalogueItems().change;
}

PowerUpPtr RewardsUtil::doubleReward() {
  applyPrice(catalogueItems().doubleMode);
  return catalogueItems().doubleMode;
}

PowerUpPtr RewardsUtil::onlineGameSlot() {
  applyPrice(catalogueItems().onlineSlot);
  return catalogueItems().onlineSlot;
}

// Null for a slot count without an item; the catalogue has 2, 3 and 4.
PowerUpPtr RewardsUtil::getMissionSlot(std::int32_t slots) {
  const auto& map = catalogueItems().missionSlots;
  const auto found = map.find(slots);
  if (found == map.end()) return nullptr;
  applyPrice(found->second);
  return found->second;
}

PowerUpPtr RewardsUtil::getGameTypePowerUp(std::int32_t type) {
  const auto& map = catalogueItems().gameTypes;
  const auto found = map.find(type);
  if (found == map.end()) return nullptr;
  applyPrice(found->second);
  return found->second;
}

// Null when the level lies outside FIRST_LEVEL_ITEM to LAST_LEVEL_ITEM, so callers must test the
// result.
PowerUpPtr RewardsUtil::getLevelReward(std::int32_t level) {
  const auto& map = catalogueItems().levels;
  const auto found = map.find(level);
  if (found == map.end()) return nullptr;
  applyPrice(found->second);
  return found->second;
}

std::vector<PowerUpPtr> RewardsUtil::getHelperRewards() {
  std::vector<PowerUpPtr> list;
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  // Helpers are offered only while the game is paused and it is this player's turn; otherwise the
  // list is empty.
  if (!game->isPaused() || !player->isMePlaying()) return list;
  const bool token = player->hasToken();
  if (token && game->hasLastMove()) list.push_back(undoReward());
  if (token) list.push_back(hintReward());
  // Changing is offered only while the game holds at least as many coins as the player does.
  if (token && player->numCoins() <= game->numCoins()) list.push_back(changeReward());
  // Not offered again while a multiplier is already in force.
  if (token && player->pointsMultiplier() == 1) list.push_back(doubleReward());
  return list;
}

std::vector<PowerUpPtr> RewardsUtil::getFeatureRewards() {
  std::vector<PowerUpPtr> list;
  auto user = TessilonFacade::userProxy();
  const bool pro = user->isPro();
  const std::int32_t maxLevel = pro ? Constants::MAX_LEVEL_PRO : Constants::MAX_LEVEL_FREE;
  if (user->level() < maxLevel) {
    // The level limit and the range of level items are set separately, so the lookup may still
    // find nothing, and a null must not get into the list.
    if (auto next = getLevelReward(user->level() + 1)) list.push_back(next);
  }
  // During the tutorial the easy game is listed even if the user has already activated it.
  if (user->tutorialActive() || !user->hasActivatedGameType(GameType::AI_EASY))
    list.push_back(getGameTypePowerUp(GameType::AI_EASY));
  for (std::int32_t type : {GameType::AI_NORMAL, GameType::AI_HARD, GameType::TIME_ATTACK}) {
    // build() makes an item for each of these types, so the lookup does not give null here.
    if (!user->hasActivatedGameType(type)) list.push_back(getGameTypePowerUp(type));
  }
  Catalogue& c = catalogueItems();
  // Offers the next step only: a bonus of 110 brings the 120 item, 130 brings the 150 item, and
  // 150 or more brings none.
  if (user->finishRoundBonus() < 120)
    list.push_back(c.finish120);
  else if (user->finishRoundBonus() < 150)
    list.push_back(c.finish150);
  // Compares exact values, unlike the bonus above: 60 offers the first extension, 65 the second,
  // and any other time offers nothing.
  if (user->timeAttackTime() == 60)
    list.push_back(c.time5);
  else if (user->timeAttackTime() == 65)
    list.push_back(c.time10);
  if (user->changesPerRound() < 4) list.push_back(c.changes4);
  if (!pro) {
    // Buying needs a download link in the system settings; activating is offered to non-pro users
    // either way.
    if (!Constants::system().proDownloadLink.empty()) list.push_back(c.buyPro);
    list.push_back(c.activatePro);
  }
  // Needed for the items taken straight from the catalogue; those from the getters are priced a
  // second time with the same result.
  for (const auto& item : list) applyPrice(item);
  return list;
}

// Lists every item whatever the user owns, in a fixed order; the maps add theirs by ascending key.
std::vector<PowerUpPtr> RewardsUtil::catalogue() {
  Catalogue& c = catalogueItems();
  std::vector<PowerUpPtr> all = {c.undo, c.hint, c.change, c.doubleMode};
  for (const auto& [level, item] : c.levels) all.push_back(item);
  for (const auto& [type, item] : c.gameTypes) all.push_back(item);
  for (const auto& item : {c.finish120, c.finish150, c.time5, c.time10, c.changes4, c.activatePro, c.buyPro})
    all.push_back(item);
  for (const auto& [count, item] : c.missionSlots) all.push_back(item);
  all.push_back(c.onlineSlot);
  for (const auto& item : all) applyPrice(item);
  return all;
}

PowerUpPtr RewardsUtil::itemOf(const Body& body) { return body.as<PowerUpVO>(); }

// A new map at each call, holding the user's tessilons at that moment; a call after the purchase
// is booked would report the changed amount.
TrackerProperties RewardsUtil::purchaseProperties() {
  return std::make_shared<platform::mvc::BodyMap>(
      platform::mvc::BodyMap{{"tessilons", TessilonFacade::userProxy()->tessilons()}});
}

}  // namespace tessilon
