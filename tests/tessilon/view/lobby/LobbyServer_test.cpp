// A new player's way through the online lobby against the game backend as it runs
// (Parse Server over PostgreSQL, started once for this binary): the backend login from
// a fresh profile, a nickname the server already holds turned down, the lobby list with
// another player's challenge, the search that finds that player, a friend saved on the
// server, the own challenge stored and listed, and the other player's challenge accepted
// into a match that opens on the game screen. Everything through the screens' own controls.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "platform/backend/RestBackend.h"
#include "platform/net/HttpClient.h"
#include "platform/push/FakePush.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/online/BackendServerTime.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/util/SecureTimer.h"
#include "tessilon/view/lobby/OnlineGameRenderer.h"
#include "tessilon/view/lobby/OnlinePlayerRenderer.h"
#include "tessilon/view/online/OnlineMediator.h"
#include "tessilon/view/online/OnlinePopupContent.h"
#include "tessilon/view/popup/PopUpFixture.h"
#include "tools/backend/BackendServer.h"

namespace tessilon::test {
namespace {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::backend::RestBackend;
using tessilon::testing::BackendServer;

constexpr auto WAIT = std::chrono::seconds(30);
BackendServer* server = nullptr;
std::string serverError;

class ServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (auto missing = BackendServer::missingTools(); !missing.empty()) {
      serverError = missing;
      return;
    }
    _server = std::make_unique<BackendServer>();
    if (_server->start()) {
      server = _server.get();
    } else {
      serverError = _server->error();
    }
  }
  void TearDown() override {
    server = nullptr;
    _server.reset();
  }

 private:
  std::unique_ptr<BackendServer> _server;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

/// One game client on the server: HTTP, the REST backend and its posted calls.
struct Client {
  Client()
      : http(std::make_shared<platform::net::HttpClient>()),
        backend(std::make_shared<RestBackend>(
            http, [this](std::function<void()> call) { posted.push_back(std::move(call)); },
            RestBackend::Config{server->url(), BackendServer::APP_ID, BackendServer::CLIENT_KEY, "",
                                10000})) {
    GameBackend::registerKinds(*backend);
  }
  void step() {
    http->poll();
    auto calls = std::move(posted);
    posted.clear();
    for (auto& call : calls) call();
  }
  std::shared_ptr<platform::net::HttpClient> http;
  std::vector<std::function<void()>> posted;
  std::shared_ptr<RestBackend> backend;
};

class LobbyServerTest : public PopUpFixture {
 protected:
  void SetUp() override {
    if (!server) GTEST_SKIP() << "no game backend here: " << serverError;
    me = std::make_unique<Client>();
    bert = std::make_unique<Client>();
    GameBackend::install(me->backend);
    GameBackend::installPush(std::make_shared<platform::push::FakePush>(false));
    PopUpFixture::SetUp();  // a fresh facade and profile over the installed backend
    SecureTimer::setServices(std::make_shared<BackendServerTime>(),
                             std::make_shared<platform::runtime::SystemClock>());
  }
  void TearDown() override {
    if (!server) return;
    auto& facade = TessilonFacade::instance();
    if (facade.hasMediator(OnlineMediator::NAME)) facade.removeMediator(OnlineMediator::NAME);
    PopUpFixture::TearDown();
    SecureTimer::reset();
    GameBackend::reset();
  }
  /// Drives both clients and the screen until done() holds.
  bool until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + WAIT;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      me->step();
      bert->step();
      animate(0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    animate(0.6);
    return true;
  }
  bool idle() {
    return until([this] { return !frame->busyShown(); });
  }
  template <class F>
  void call(F&& start) {
    bool done = false;
    start([&] { done = true; });
    ASSERT_TRUE(until([&] { return done; }));
  }
  [[nodiscard]] std::shared_ptr<OnlinePopupContent> lobby() const { return frame->onlineContent(); }
  static std::shared_ptr<OnlineProxy> online() { return TessilonFacade::onlineProxy(); }
  void type(const std::shared_ptr<platform::ui::TextInput>& input, const std::string& text) {
    input->setText("");
    tapOn(*input);
    input->handleText(text);
  }

  /// What bert reads from the server now: the query's answer once it came, none on a
  /// fault or when it does not come in time.
  std::vector<EntityPtr> bertReads(const std::string& kind, const std::string& constraint,
                                   std::vector<platform::backend::IBackend::Json> arguments, int limit) {
    std::optional<std::vector<EntityPtr>> answer;
    bert->backend->query(
        kind, constraint, std::move(arguments), limit,
        [&](const std::vector<EntityPtr>& found) { answer = found; },
        [&](const BackendError&) { answer.emplace(); });
    const auto deadline = std::chrono::steady_clock::now() + WAIT;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
      bert->step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return answer.value_or(std::vector<EntityPtr>{});
  }
  /// The first row of the lobby list whose record `wanted` takes; the row count when none.
  [[nodiscard]] std::size_t rowWhere(const std::function<bool(const EntityPtr&)>& wanted) const {
    const auto& items = lobby()->lobbyBox()->gameList()->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (wanted(std::any_cast<EntityPtr>(items[i]))) return i;
    }
    return items.size();
  }

  std::unique_ptr<Client> me, bert;
};

TEST_F(LobbyServerTest, ANewPlayerTakesANicknameFindsAPlayerAndChallengesThem) {
  // the other player, with a nickname, already on the server
  OnlinePlayerPtr them;
  call([&](auto done) {
    bert->backend->login(
        "id-bert-e2e",
        [&, done](const auto& p) {
          them = std::dynamic_pointer_cast<OnlinePlayerVO>(p);
          done();
        },
        [done](const BackendError&) { done(); });
  });
  ASSERT_TRUE(them);
  them->name = "bert";
  them->setAddress("bert@example.org");
  call([&](auto done) {
    bert->backend->save(
        them, [done](const EntityPtr&) { done(); }, [done](const BackendError&) { done(); });
  });

  // a fresh profile whose account is logged in to the web services
  ASSERT_TRUE(user->account()->isInitial());
  user->account()->setUser("anna@example.org", "secret");
  user->account()->accountID = "id-anna-e2e";
  create(GameType::SINGLE_PLAYER, 0);
  send("ACTION_DISPLAY_ONLINE_LOBBY");
  ASSERT_TRUE(until([&] { return online()->isLoggedIn() && lobby()->activeScreenId() == "name"; }));
  ASSERT_TRUE(idle());
  EXPECT_EQ(lobby()->nameBox()->nameInput()->text(), "") << "no name to propose yet";

  // the server already knows "bert"
  // the field keeps what is typed; the capital is stored lower-cased, so the name is taken
  type(lobby()->nameBox()->nameInput(), "Bert");
  EXPECT_EQ(lobby()->nameBox()->nameInput()->text(), "Bert");
  tapOn(*lobby()->nameBox()->okButton());
  ASSERT_TRUE(idle());
  EXPECT_EQ(lobby()->activeScreenId(), "name");
  EXPECT_EQ(online()->player()->name, "");
  type(lobby()->nameBox()->nameInput(), "anna");
  tapOn(*lobby()->nameBox()->okButton());
  ASSERT_TRUE(until([&] { return lobby()->activeScreenId() == "lobby" && !frame->busyShown(); }));
  EXPECT_EQ(lobby()->lobbyBox()->nameItem()->text(), "anna");
  EXPECT_TRUE(lobby()->lobbyBox()->emptyTextShown());

  // bert challenges anna; a refresh lists it
  auto challenge = std::make_shared<OnlineChallengeVO>();
  challenge->gameMode = 0;
  challenge->setChallenger(*them);
  challenge->setChallengee(*online()->player());
  challenge->queryHelper = OnlineChallengeVO::queryFor(0, them->id, online()->player()->id);
  call([&](auto done) {
    bert->backend->save(
        challenge, [done](const EntityPtr&) { done(); }, [done](const BackendError&) { done(); });
  });
  tapOn(*lobby()->lobbyBox()->refreshButton());
  ASSERT_TRUE(idle());
  const auto& games = lobby()->lobbyBox()->gameList();
  ASSERT_EQ(games->items().size(), 1u);
  const auto row = std::dynamic_pointer_cast<OnlineGameRenderer>(games->rendererAt(0));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->label()->text(), "bert challenges you in CLASSIC!\nClick here to accept the challenge!");

  // find bert by his address, make him a friend, and challenge him in another mode
  tapOn(*lobby()->lobbyBox()->newGameButton());
  animate(0.6);
  tapOn(*lobby()->opponentsBox()->searchButton);
  animate(0.6);
  auto& search = *lobby()->searchBox();
  type(search.searchField(), "BERT@example.org");
  tapOn(*search.searchButton());
  ASSERT_TRUE(idle());
  ASSERT_EQ(search.playerList()->items().size(), 1u);
  auto found = std::dynamic_pointer_cast<OnlinePlayerRenderer>(search.playerList()->rendererAt(0));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->label()->text(), "bert (1,450)") << "the address is never shown";
  tapOn(*found->accessory());
  EXPECT_EQ(found->accessoryIconTexture(), bitmap->buttonIconWhiteOnlineRemoveFriend());
  // stored on the server: the player's record read back holds the friend
  std::vector<EntityPtr> records;
  ASSERT_TRUE(until([&] {
    records = bertReads(platform::backend::PlayerEntity::KIND, "name == ?", {"anna"}, 1);
    return !records.empty() && !std::dynamic_pointer_cast<OnlinePlayerVO>(records[0])->friends.empty();
  }));
  EXPECT_EQ(std::dynamic_pointer_cast<OnlinePlayerVO>(records[0])->friends,
            std::vector<std::string>{them->id});

  tapOn(*search.playerList()->rendererAt(0));
  animate(0.6);
  ASSERT_EQ(lobby()->activeScreenId(), "modes");
  auto trace = NotificationTrace::listen({"ONLINE_CREATE_CHALLENGE"});
  tapOn(*lobby()->gameModeBox()->modeButtons()[1]);
  ASSERT_EQ(trace->entries.size(), 1u);
  const auto request = trace->entries[0].body;
  EXPECT_EQ(request["enemy"].as<OnlinePlayerVO>()->id, them->id);
  EXPECT_EQ(request["gameMode"].asInt(), 1);

  // the challenge is stored and the lobby lists it beside bert's
  ASSERT_TRUE(until([&] { return lobby()->activeScreenId() == "lobby" && !frame->busyShown(); }));
  auto rowTexts = [&] {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < games->items().size(); ++i) {
      if (auto r = std::dynamic_pointer_cast<OnlineGameRenderer>(games->rendererAt(i)))
        texts.push_back(r->label()->text());
    }
    return texts;
  };
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{
                            "bert challenges you in CLASSIC!\nClick here to accept the challenge!",
                            "You challenged bert in EXTENDED!\nWaiting for his/her response...",
                        }));
  const auto challenges =
      bertReads(OnlineChallengeVO::KIND, "challengerId == ?", {online()->player()->id}, 10);
  ASSERT_EQ(challenges.size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<OnlineChallengeVO>(challenges[0])->challengeeId, them->id);

  // anna accepts bert's challenge: a match in its place, and her move first
  const std::size_t bertsRow = rowWhere([&](const EntityPtr& record) {
    const auto challenge = std::dynamic_pointer_cast<OnlineChallengeVO>(record);
    return challenge && challenge->challengerId == them->id;
  });
  ASSERT_LT(bertsRow, games->items().size());
  tapOn(*games->rendererAt(bertsRow));
  ASSERT_TRUE(until([&] {
    if (frame->busyShown()) return false;
    for (const auto& text : rowTexts())
      if (text.find("to make a move!") != std::string::npos) return true;
    return false;
  }));
  const std::size_t matchRow = rowWhere(
      [](const EntityPtr& record) { return std::dynamic_pointer_cast<OnlineGameVO>(record) != nullptr; });
  ASSERT_LT(matchRow, games->items().size());
  const auto match =
      std::dynamic_pointer_cast<OnlineGameVO>(std::any_cast<EntityPtr>(games->items()[matchRow]));
  EXPECT_TRUE(online()->isMyId(match->ownerId)) << "the challenged player moves first";
  for (const auto& text : rowTexts()) EXPECT_EQ(text.find("bert challenges you"), std::string::npos) << text;

  // opening the match puts it on the game screen, the lobby closed
  tapOn(*games->rendererAt(matchRow));
  ASSERT_TRUE(until([&] {
    const auto game = TessilonFacade::gameProxy()->vo();
    return game && game->gameType == GameType::ONLINE && !root->isPopUpVisible();
  }));
  const auto players = TessilonFacade::playerProxy();
  ASSERT_TRUE(players->myPlayer());
  EXPECT_TRUE(online()->isMyId(players->myPlayer()->id));
  EXPECT_EQ(players->currentPlayer(), players->myPlayer()) << "anna's move";
}

}  // namespace
}  // namespace tessilon::test
