/*
 * Sets up a match whose time, chance and storage are in the test's hands. SetUp resets the facade
 * and gives the game proxy the fixture's loop, draws and store; startMatch then builds a running
 * match with its players, and advance moves its time on.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/MemoryStore.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/support/DrawScript.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/util/CryptUtil.h"

namespace tessilon::test {

/// A fresh facade whose game proxy runs on a stepped loop, a scripted random
/// source, an in-memory store and a test cipher key.
class MatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TessilonFacade::resetForTests();
    game = TessilonFacade::gameProxy();
    players = TessilonFacade::playerProxy();
    // The proxy gets a raw pointer to a member of the fixture, so TearDown resets the facade
    // before that member goes.
    game->setEventLoop(&loop);
    game->setRandomSource(random.source());
    game->setLocalStore(store);
    ASSERT_TRUE(CryptUtil::setKey(TEST_KEY));
  }
  void TearDown() override {
    TessilonFacade::resetForTests();
    CryptUtil::resetKey();
  }

  static constexpr const char* TEST_KEY = "t3stK3y!";
  // Both directions return the bytes unchanged, so that a test can read them as they are.
  static GameProxy::Cipher identityCipher() {
    return {[](const GameProxy::Bytes& b) -> std::optional<GameProxy::Bytes> { return b; },
            [](const GameProxy::Bytes& b) -> std::optional<GameProxy::Bytes> { return b; }};
  }

  /// Moves time on and runs what fell due.
  void advance(std::int64_t ms) {
    // The clock moves first; a step before it would not find the newly due work.
    clock.advance(ms);
    loop.step();
  }

  static PlayerPtr makePlayer(const std::string& id, bool computer = false) {
    auto p = std::make_shared<PlayerVO>();
    p->id = id;
    p->name = computer ? "Computer" : "Player";
    p->isControlledByAI = computer;
    return p;
  }

  /// A match on the shipped tables, its players seated in both proxies, running.
  GamePtr startMatch(std::int32_t type, std::int32_t mode, const std::vector<PlayerPtr>& seats) {
    game->clear();
    players->clear();
    auto vo = game->createGame();
    game->setGameType(type);
    game->setGameMode(mode);
    game->createBoardLayout(Constants::BOARD_LAYOUT);
    game->createGameCoinStore(Constants::COIN_STORE);
    for (auto& p : seats) {
      // Both proxies get the same PlayerPtr, so that they share one player object.
      players->addPlayer(p);
      game->addPlayer(p);
    }
    game->resume();
    return vo;
  }

  // Declared before the loop, which is built on it: members are initialized in the order of
  // declaration.
  platform::runtime::ManualClock clock;
  platform::runtime::EventLoop loop{clock};
  DrawScript random;
  std::shared_ptr<platform::runtime::MemoryStore> store = std::make_shared<platform::runtime::MemoryStore>();
  std::shared_ptr<GameProxy> game;
  std::shared_ptr<PlayerProxy> players;
};

}  // namespace tessilon::test
