/*
 * Sends effect notifications to the mediator and compares the calls that reach a recording layer,
 * each written as a line of text with its points and numbers. Expected positions are asked from
 * the live screen, so the checks follow its layout. The mediator turns board fields, body shapes
 * and defaults into the points and durations the layer gets. Some effects also depend on time or
 * on earlier notifications: the finish bonus waits for the stars, and drag glows are remembered
 * until they are faded or dropped. The call list is emptied before a step whose calls are checked
 * as a whole.
 */
#include "tessilon/view/mediators/EffectLayerMediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/vo/DropHitVO.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/DisplayObjectAdapter.h"
#include "tessilon/view/ScreenFixture.h"
#include "tessilon/view/mediators/ScoreBarMediator.h"

// The effects mediator between the real game screen and a layer that writes down
// every call with its points, so each notification shows where its effect goes.
namespace tessilon::test {
namespace {

using platform::display::Point;
using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

// The stream prints at most six significant digits and no trailing zeros, so 300 gives "300".
// Recorded and expected points both go through here, which makes them comparable as text.
std::string pt(Point p) {
  std::ostringstream out;
  out << "(" << p.x << "," << p.y << ")";
  return out.str();
}

// Draws nothing and turns each effect call into text; arguments too large for a line are kept in
// members instead.
class RecordingLayer : public DisplayObjectAdapter<platform::display::Sprite>, public IEffectLayer {
 public:
  std::vector<std::string> calls;
  std::vector<DropHitPtr> lastHits;
  bool lastDetailed = false;
  // Runs on through the life of the layer and is not reset when the calls are cleared, so image
  // names stay unique within a test.
  int glows = 0;

  void note(std::string s) { calls.push_back(std::move(s)); }
  void showErrorMessage(const std::string& t, double d) override {
    // std::to_string writes a double with six decimals, which is why durations read like
    // "2.500000" in the expected lines.
    note("error " + t + " " + std::to_string(d));
  }
  void showInfoMessage(const std::string& t, double d) override {
    note("info " + t + " " + std::to_string(d));
  }
  void showBusyMessage(const std::string& t) override { note("busy " + t); }
  void hideBusyMessage() override { note("hideBusy"); }
  void showPromptDialog(const PromptDialogPtr&) override { note("prompt"); }
  void hidePromptDialog() override { note("hidePrompt"); }
  // Left out of the list on purpose, as a layout call would otherwise turn up between the effects
  // being compared.
  void updateLayout(const platform::display::Rectangle&) override {}
  void passDeviceText(bool v) override { note(std::string("passDevice ") + (v ? "on" : "off")); }
  void showNotification(std::int32_t type, const std::string& t, double d) override {
    note("notification " + std::to_string(type) + " " + t + " " + std::to_string(d));
  }
  void gainPointsEffect(const std::vector<DropHitPtr>& hits, const std::shared_ptr<IBoard>&,
                        const std::shared_ptr<IScoreDisplay>& score, double points, double multiplier,
                        bool detailed) override {
    lastHits = hits;
    lastDetailed = detailed;
    // The cast cuts towards zero, so 12.7 points are noted as 12. The last word tells whether a
    // score display came with the call.
    note("points " + std::to_string(hits.size()) + " " + std::to_string(int(points)) + " x" +
         std::to_string(int(multiplier)) + (score ? " display" : " none"));
  }
  void specialPoints(Point s, Point t, double p, double k) override {
    // Negative points are cut towards zero too: -15.5 becomes -15.
    note("special " + pt(s) + pt(t) + " " + std::to_string(int(p)) + " " + std::to_string(k));
  }
  void finishedPointsEffect(Point s, Point t) override { note("finished " + pt(s) + pt(t)); }
  void gainOrLoseSeconds(Point s, Point t, bool g) override {
    // The sign at the end tells gained seconds from lost ones, since both arrive by the same call.
    note("seconds " + pt(s) + pt(t) + (g ? "+" : "-"));
  }
  void playerStatusChangedEffect(Point s, std::int32_t st) override {
    note("status " + pt(s) + std::to_string(st));
  }
  void multiDropHitEffect(Point t, std::int32_t q) override {
    note("burst " + pt(t) + " " + std::to_string(q));
  }
  void gainDoubleMode(Point s, Point t, std::int32_t m) override {
    note("double " + pt(s) + pt(t) + " " + std::to_string(m));
  }
  void gainReward(Point s, Point t, bool pos, double f, std::int32_t c) override {
    note("reward " + pt(s) + pt(t) + (pos ? "+" : "-") + " " + std::to_string(f) + " " + std::to_string(c));
  }
  void gainLevel(std::int32_t l) override { note("level " + std::to_string(l)); }
  void activateGameType(std::int32_t t) override { note("gameType " + std::to_string(t)); }
  void becomePro() override { note("pro"); }
  void luckyCharm(Point s) override { note("lucky " + pt(s)); }
  void newLocalRecord(const HighscorePtr& h) override {
    // A missing record is noted as -1 instead of being dereferenced.
    note("local " + std::to_string(h ? h->gameType : -1));
  }
  void newWeeklyRecord(const HighscorePtr& h) override {
    note("weekly " + std::to_string(h ? h->gameType : -1));
  }
  void newWorldRecord(const HighscorePtr& h) override {
    note("world " + std::to_string(h ? h->gameType : -1));
  }
  void redeemWeeklyRecord(std::int32_t count, double reward, std::int32_t level, double tessilons) override {
    note("redeem " + std::to_string(count) + " " + std::to_string(int(reward)) + " " + std::to_string(level) +
         " " + std::to_string(int(tessilons)));
  }
  void missionCompleted(const std::string& title, std::int32_t level, std::int32_t reward) override {
    note("mission " + title + " " + std::to_string(level) + " " + std::to_string(reward));
  }
  void setMissionRewardTarget(std::function<std::optional<Point>()> target) override {
    // Kept as a function and not evaluated here, so that a test can ask for the point later, as a
    // flight would at its start.
    missionTarget = std::move(target);
  }
  std::function<std::optional<Point>()> missionTarget;
  // Gives each glow an image without a texture, named by its kind and a running number. The name
  // is what links a later fade to its glow: the first green glow is "green0" and is faded as "fade
  // green0".
  GlowHandle make(const std::string& kind, Point p) {
    auto image = platform::display::Image::make(nullptr);
    image->setName(kind + std::to_string(glows++));
    note(kind + " " + pt(p) + " " + image->name());
    return image;
  }
  GlowHandle glowCoinRed(Point p) override { return make("red", p); }
  GlowHandle glowCoinBlue(Point p) override { return make("blue", p); }
  GlowHandle glowCoinGreen(Point p) override { return make("green", p); }
  GlowHandle glowCoinGreenBorder(Point p) override { return make("greenBorder", p); }
  GlowHandle glowCoinBlueBorder(Point p) override { return make("blueBorder", p); }
  GlowHandle glowCoinUnequal(Point p) override { return make("unequal", p); }
  void glowCoinFadeOut(const GlowHandle& image, double delay, double duration) override {
    note("fade " + image->name() + " " + std::to_string(delay) + " " + std::to_string(duration));
  }
};

class EffectLayerMediatorTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // A failed assertion in the base SetUp only returns from that function, so without this check
    // the lines below would run on a screen that was not built.
    if (HasFatalFailure()) return;
    layer = std::make_shared<RecordingLayer>();
    mediator = BaseMediator::make<EffectLayerMediator>(layer, root);
    // Registered before the game is created, so the mediator is already listening when the game
    // starts.
    TessilonFacade::instance().registerMediator(mediator);
    create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
    // Time runs on until the start of the game is over, and the effects it caused are then thrown
    // away, so each test begins with an empty list.
    advance(2000);
    animate(3);
    layer->calls.clear();
  }
  void TearDown() override {
    // The mediator leaves the facade before it and the layer are released and before the base
    // takes down the screen they work with.
    TessilonFacade::instance().removeMediator(EffectLayerMediator::NAME);
    mediator.reset();
    layer.reset();
    ScreenFixture::TearDown();
  }
  void send(const std::string& name, Body body = {}) {
    TessilonFacade::instance().sendNotification(name, std::move(body));
  }
  // Gives the tile from the game model, the kind of object notifications carry. The two helpers
  // below look up the same field in the board view for its place on the screen.
  CoinPtr field(int row, int column) const { return game->board()->getCoinAt(row, column); }
  Point centre(int row, int column) const {
    return root->boardView()->getCoinAt(row, column)->globalCenter();
  }
  // Glows are laid over a tile from its origin, while flights and bursts use its centre, so the
  // two must not be swapped in expectations.
  Point origin(int row, int column) const {
    return root->boardView()->getCoinAt(row, column)->globalOrigin();
  }
  std::shared_ptr<IScoreDisplay> display() const {
    // Asks the registered score bar at the time of the call, so the display belongs to whoever is
    // the current player then.
    return std::dynamic_pointer_cast<ScoreBarMediator>(
               TessilonFacade::instance().retrieveMediator(ScoreBarMediator::NAME))
        ->currentPlayerDisplay();
  }
  // Builds the map with x and y in which points travel inside notification bodies.
  static Body point(Point p) { return Body(BodyMap{{"x", Body(p.x)}, {"y", Body(p.y)}}); }

  std::shared_ptr<RecordingLayer> layer;
  std::shared_ptr<EffectLayerMediator> mediator;
};

TEST_F(EffectLayerMediatorTest, DropWithSeveralEquationsFliesEachAndBurstsAtTheField) {
  auto target = field(6, 2);
  // The hits share one target field, as the equations of a single drop do, so the burst has one
  // place to appear.
  auto hit = [&](int r1, int c1, int r2, int c2) {
    return Body(std::make_shared<DropHitVO>(field(r1, c1), field(r2, c2), target, nullptr, 7, 0));
  };
  send("GAIN_POINTS_EFFECT",
       Body(BodyMap{{"points", Body(12.7)},
                    {"dropHits", Body(BodyList{hit(5, 2, 7, 2), hit(5, 1, 7, 1), hit(6, 1, 6, 3)})},
                    {"multiplier", Body(3)}}));
  ASSERT_EQ(layer->calls.size(), 2u);
  EXPECT_EQ(layer->calls[0], "points 3 12 x3 display") << "points cut to an integer";
  EXPECT_TRUE(layer->lastDetailed) << "the player at the device plays";
  // The burst sits at the centre of the target tile, and its number is the count of hits in the
  // drop.
  EXPECT_EQ(layer->calls[1], "burst " + pt(centre(6, 2)) + " 3");

  layer->calls.clear();
  send("GAIN_POINTS_EFFECT",
       Body(BodyMap{
           {"points", Body(4)}, {"dropHits", Body(BodyList{hit(5, 2, 7, 2)})}, {"multiplier", Body(1)}}));
  EXPECT_EQ(layer->calls, std::vector<std::string>{"points 1 4 x1 display"}) << "one equation: no burst";
}

TEST_F(EffectLayerMediatorTest, FlightsStartAndEndWhereTheScreenShowsThem) {
  const auto d = display();
  ASSERT_TRUE(d);
  // The places are taken once, before anything is sent, and the table is built from them.
  const Point scoreBar = root->scoreBar()->globalCenter();
  const Point pass = root->gameActionBar()->passButton()->globalCenter();
  const Point hintButton = root->gameActionBar()->hintButton()->globalCenter();
  const Point powerUp = root->gameActionBar()->powerUpButton()->globalCenter();
  struct Case {
    const char* name;
    Body body;
    std::string expected;
  };
  // Rows with the same name show how the body changes the effect. A multiplier without a source
  // starts at the screen's centre. A power-up cost without points starts at its button with the
  // factor 0.35, with two points it flies between them at 1. A reward uses 14 unless the body
  // gives a count, as the 6 does.
  const std::vector<Case> cases = {
      {"GAIN_MULTIPLIER_EFFECT", Body(BodyMap{{"source", Body(field(4, 3))}, {"multiplier", Body(2)}}),
       "double " + pt(centre(4, 3)) + pt(d->multiplierGlobalCenter()) + " 2"},
      {"GAIN_MULTIPLIER_EFFECT", Body(BodyMap{{"multiplier", Body(4)}}),
       "double " + pt(root->globalCenter()) + pt(d->multiplierGlobalCenter()) + " 4"},
      {"GAIN_SECONDS_EFFECT", Body(field(4, 3)), "seconds " + pt(centre(4, 3)) + pt(scoreBar) + "+"},
      {"LOSE_SECONDS_EFFECT", Body(), "seconds " + pt(pass) + pt(scoreBar) + "-"},
      {"LOSE_POINTS_BY_HINT_EFFECT", Body(-20),
       "special " + pt(hintButton) + pt(d->pointsGlobalCenter()) + " -20 1.000000"},
      {"LOSE_POINTS_BY_UNDO_EFFECT", Body(BodyMap{{"source", Body(field(4, 3))}, {"points", Body(-15.5)}}),
       "special " + pt(centre(4, 3)) + pt(d->pointsGlobalCenter()) + " -15 1.000000"},
      {"COST_POWER_UP_EFFECT", Body(), "reward " + pt(powerUp) + "(0,0)- 0.350000 14"},
      {"COST_POWER_UP_EFFECT", Body(BodyList{point({1, 2}), point({3, 4})}),
       "reward (1,2)(3,4)- 1.000000 14"},
      {"GAIN_REWARD_EFFECT", Body(BodyList{point({5, 6}), point({7, 8})}), "reward (5,6)(7,8)+ 1.000000 14"},
      {"GAIN_REWARD_EFFECT",
       Body(BodyMap{{"sourceAndTarget", Body(BodyList{point({5, 6}), point({7, 8})})}, {"count", Body(6)}}),
       "reward (5,6)(7,8)+ 1.000000 6"},
      {"LUCKY_CHARM_EFFECT", point({300, 200}), "lucky (300,200)"},
      {"GAIN_LEVEL_EFFECT", Body(5), "level 5"},
      {"GAME_TYPE_ACTIVATED_EFFECT", Body(3), "gameType 3"},
      {"BECOME_PRO_EFFECT", Body(), "pro"},
      {"SHOW_ERROR_MESSAGE_EFFECT", Body("bad"), "error bad 2.500000"},
      {"SHOW_INFO_MESSAGE_EFFECT", Body(BodyMap{{"message", Body("hi")}, {"duration", Body(5)}}),
       "info hi 5.000000"},
      {"SHOW_BUSY_MESSAGE_EFFECT", Body("wait"), "busy wait"},
      {"HIDE_BUSY_MESSAGE_EFFECT", Body(), "hideBusy"},
      {"HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT", Body(),
       "error " + getString("error.highscorenotavailable.load") + " 5.000000"},
      {"HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT", Body(),
       "error " + getString("error.highscorenotavailable.save") + " 8.000000"},
      {"SHOW_PASS_DEVICE_TEXT", Body(true), "passDevice on"},
      {"EFFECT_SHOW_NOTIFICATION", Body(BodyMap{{"type", Body(13)}, {"text", Body("friend")}}),
       "notification 13 friend 4.000000"},
      {"HIDE_PROMPT_DIALOG_EFFECT", Body(), "hidePrompt"},
  };
  for (const auto& c : cases) {
    // Cleared for each row, so the comparison also proves that a notification causes one call and
    // no more.
    layer->calls.clear();
    send(c.name, c.body);
    EXPECT_EQ(layer->calls, std::vector<std::string>{c.expected}) << c.name;
  }
}

TEST_F(EffectLayerMediatorTest, StatusBadgeOnlyForPassChangeAndFold) {
  // Sent without a body, so the status has to come from the game, where the current player is
  // playing.
  send("PLAYER_STATUS_CHANGED");
  EXPECT_TRUE(layer->calls.empty()) << "PLAYING shows nothing";
}

TEST_F(EffectLayerMediatorTest, FinishBonusFollowsTheStarsAfter800ms) {
  // Both points are given in the store's own coordinates and converted, as the layer gets global
  // ones. The stars rise from the bottom point to the top one.
  const Point bottom = root->store()->localToGlobal({64, 542}), top = root->store()->localToGlobal({64, 0});
  const Point target = display()->pointsGlobalCenter();
  send("GAIN_FINISHED_EXTRA_POINTS_EFFECT", Body(25));
  EXPECT_EQ(layer->calls, std::vector<std::string>{"finished " + pt(bottom) + pt(top)});
  // The two steps stand on either side of the delay: at 0.79 s only the stars have been shown, at
  // 0.81 s the points have followed.
  ScreenJuggler::get().advance(0.79);
  EXPECT_EQ(layer->calls.size(), 1u);
  ScreenJuggler::get().advance(0.02);
  ASSERT_EQ(layer->calls.size(), 2u);
  // The points start where the stars arrived, at the top of the store, and fly with the factor
  // 1.3.
  EXPECT_EQ(layer->calls[1], "special " + pt(top) + pt(target) + " 25 1.300000");
}

TEST_F(EffectLayerMediatorTest, DragGlowsAreRememberedFadedAndForgotten) {
  // The neighbours come as a list of pairs, so even a single pair is wrapped in a list of its own.
  auto pair = Body(BodyList{Body(field(3, 1)), Body(field(5, 1))});
  send("COIN_BOARD_VALID_OVER",
       Body(BodyMap{{"coin", Body(field(4, 1))}, {"neighbors", Body(BodyList{pair})}}));
  // The tile under the drag glows first, then the two neighbours with a border; the numbers 0 to 2
  // record this order for the fade below.
  EXPECT_EQ(layer->calls, (std::vector<std::string>{"green " + pt(origin(4, 1)) + " green0",
                                                    "greenBorder " + pt(origin(3, 1)) + " greenBorder1",
                                                    "greenBorder " + pt(origin(5, 1)) + " greenBorder2"}));
  layer->calls.clear();
  send("COIN_GLOW_FADE_OUT_EFFECT");
  // The tile's glow lingers for 1.25 s and fades over 0.5 s, while the borders go at once with
  // zero delay and zero duration.
  EXPECT_EQ(layer->calls,
            (std::vector<std::string>{"fade green0 1.250000 0.500000", "fade greenBorder1 0.000000 0.000000",
                                      "fade greenBorder2 0.000000 0.000000"}));
  layer->calls.clear();
  send("COIN_GLOW_FADE_OUT_EFFECT");
  EXPECT_TRUE(layer->calls.empty()) << "forgotten after the fade";

  // An invalid field comes as the bare tile and not in a map.
  send("COIN_BOARD_INVALID_OVER", Body(field(4, 2)));
  send("COIN_DRAG_END");
  EXPECT_FALSE(mediator->lastGlowCoin());
  // Removes the glow noted by the drag over the field, so an empty list afterwards means that
  // nothing was faded.
  layer->calls.clear();
  send("COIN_GLOW_FADE_OUT_EFFECT");
  EXPECT_TRUE(layer->calls.empty()) << "the drag end forgets without fading";

  // A drop on a wrong field glows and fades by itself, so two calls come from one notification.
  send("COIN_BOARD_INVALID_DROP", Body(field(4, 2)));
  ASSERT_EQ(layer->calls.size(), 2u);
  // A search backwards from position 0 can match only at the start, so this tests the prefix. The
  // image number is left open because the counter has moved on.
  EXPECT_EQ(layer->calls[1].rfind("fade unequal", 0), 0u);
  EXPECT_NE(layer->calls[1].find("2.000000 0.500000"), std::string::npos);
}

TEST_F(EffectLayerMediatorTest, HintLightsWhatItFinds) {
  // the rack does not hold the source tile: the other three glow
  auto stranger = Factory::getCoinVO();
  // The first two fields are the neighbours, the third is the target between them, and the fourth
  // is the tile to be played, which here is not in the rack.
  auto hit = std::make_shared<DropHitVO>(field(3, 1), field(5, 1), field(4, 1), stranger, 7, 0);
  send("HINT_EFFECT", Body(hit));
  // Three glows and then a fade for each of them. A source tile found in the rack would have added
  // to this.
  ASSERT_EQ(layer->calls.size(), 6u);
  EXPECT_EQ(layer->calls[0].rfind("blue " + pt(origin(4, 1)), 0), 0u);
  EXPECT_EQ(layer->calls[1].rfind("blueBorder " + pt(origin(3, 1)), 0), 0u);
  EXPECT_EQ(layer->calls[2].rfind("blueBorder " + pt(origin(5, 1)), 0), 0u);
  // The fades are alike: a wait of 2.5 s and then half a second.
  for (int i = 3; i < 6; ++i) EXPECT_NE(layer->calls[i].find("2.500000 0.500000"), std::string::npos) << i;
}

TEST_F(EffectLayerMediatorTest, RecordRedeemAndMissionNotificationsAskForTheirCards) {
  // The 9 is the game type, the one value of the record that the layer writes down.
  auto slot = std::make_shared<HighscoreVO>(9, 1, 1);
  TessilonFacade::userProxy()->addTessilons(700);
  // Read back after adding, because the player may have owned some before; the cast matches the
  // one in the recording layer.
  const auto balance = static_cast<int>(TessilonFacade::userProxy()->tessilons());
  // The redeem body holds only count and reward; level and balance in the expected line come from
  // the user proxy.
  const std::vector<std::pair<std::pair<const char*, Body>, std::string>> cases = {
      {{"NEW_LOCAL_RECORD_EFFECT", Body(slot)}, "local 9"},
      {{"NEW_WEEKLY_RECORD_EFFECT", Body(slot)}, "weekly 9"},
      {{"NEW_WORLD_RECORD_EFFECT", Body(slot)}, "world 9"},
      {{"REDEEM_WEEKLY_RECORD_EFFECT", Body(BodyMap{{"count", Body(3)}, {"reward", Body(500)}})},
       "redeem 3 500 " + std::to_string(TessilonFacade::userProxy()->level()) + " " +
           std::to_string(balance)},
      {{"MISSION_COMPLETED_EFFECT",
        Body(BodyMap{{"title", Body("Sharp shooter")}, {"level", Body(3)}, {"reward", Body(750)}})},
       "mission Sharp shooter 3 750"},
  };
  for (const auto& [sent, expected] : cases) {
    layer->calls.clear();
    send(sent.first, sent.second);
    EXPECT_EQ(layer->calls, std::vector<std::string>{expected}) << sent.first;
  }
  // the mission reward flies to the power-up button where it is when the flight starts
  ASSERT_TRUE(layer->missionTarget);
  const auto target = layer->missionTarget();
  ASSERT_TRUE(target);
  EXPECT_EQ(pt(*target), pt(root->gameActionBar()->powerUpButton()->globalCenter()));
}

}  // namespace
}  // namespace tessilon::test
