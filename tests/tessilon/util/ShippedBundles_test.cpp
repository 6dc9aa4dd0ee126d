/*
 * Checks the English and German text bundles as they are shipped. Each test starts with both files
 * read from the source tree and parsed into a fresh ResourceManager under their locales. The tests
 * then go from broad to exact: a long list of fixed keys with matching placeholders, keys composed
 * from a prefix and a number or name, and finally a few texts compared word for word. A key added
 * to the game has to be added to one of the lists to be covered here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tessilon/support/SourceTree.h"
#include "tessilon/util/ResourceManager.h"

namespace tessilon {
namespace {

// The shipped bundles, read from the source tree so the test does not depend
// on the assets having been copied.
std::string readBundle(const char* name) {
  // A file that cannot be opened gives an empty string rather than an error; SetUp turns that into
  // a failure. Binary mode keeps the bytes as they are, including the line ends.
  const auto path = test::sourceTree() / "assets/bundles" / name;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Collects the distinct markers of the form {0} in a text. Being a set, it ignores order and
// repetition: "{1} of {0}, {0}" gives {0} and {1}, so a translation may move or repeat a
// placeholder but not drop or add one.
std::set<std::string> placeholders(const std::string& text) {
  std::set<std::string> found;
  // Static, so the expression is compiled once and not again for each of the many texts.
  static const std::regex placeholder(R"(\{\d+\})");
  // A default-constructed iterator marks the end of the matches.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
       ++it) {
    found.insert(it->str());
  }
  return found;
}

// Loads both languages before each test. The assertions in SetUp are fatal, so a bundle that is
// missing or does not parse stops the test there instead of producing a failure for each key.
class ShippedBundles : public ::testing::Test {
 protected:
  void SetUp() override {
    english = readBundle("TessilonBundle_enUS.txt");
    german = readBundle("TessilonBundle_deDE.txt");
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(german.empty());
    // parseBundle gives back an error on failure and nothing on success. The second call is
    // evaluated only when the assertion fails, to print that error.
    ASSERT_FALSE(manager.parseBundle("en_US", english)) << *manager.parseBundle("en_US", english);
    ASSERT_FALSE(manager.parseBundle("de_DE", german));
  }
  std::string english, german;
  ResourceManager manager;
};

TEST_F(ShippedBundles, HoldEveryKeyTheGameReadsInBothLanguagesWithTheSamePlaceholders) {
  // Keys written out in full. Those put together from a type, mode or mission number are covered
  // by the next test.
  const std::vector<std::string> keys = {
      "bonusbox.powerbar.title",
      "button.account.login",
      "button.account.logout",
      "button.action.achievements",
      "button.action.change",
      "button.action.fold",
      "button.action.hint",
      "button.action.hint.tessilons",
      "button.action.hint.points",
      "button.action.info",
      "button.action.menu",
      "button.action.messages",
      "button.action.new",
      "button.action.zephrand",
      "button.action.pass",
      "button.action.powerups",
      "button.action.restart",
      "button.action.rewards",
      "button.action.score",
      "button.action.undo",
      "button.board.fastforward",
      "button.prompt.askforpowerup",
      "effect.mission.label",
      "effect.mission.reward",
      "effect.newlevel.title",
      "effect.record.local",
      "effect.record.weekly",
      "effect.record.world",
      "effect.redeem.records",
      "effect.redeem.reward",
      "effect.redeem.title",
      "email.feedback.address",
      "email.feedback.title",
      "error.highscorenotavailable.load",
      "error.highscorenotavailable.save",
      "error.maxtessilons",
      "error.nomoremoves",
      "error.nonewhighscore",
      "error.missions.full",
      "error.missions.tessilons",
      "error.missions.maximum",
      "info.passdevice",
      "menu.details.activemissions",
      "menu.details.owned",
      "popup.about.restartturorial",
      "popup.about.sendfeedback",
      "popup.about.text",
      "popup.about.title",
      "popup.achievements.title",
      "popup.creategame.activate",
      "popup.creategame.startgame",
      "popup.creategame.title",
      "popup.gameend.button.save",
      "popup.gameend.error.notsaved",
      "popup.gameend.input.prompt",
      "popup.gameend.input.title",
      "popup.gameend.reward.bonus.label",
      "popup.gameend.reward.bonus.value",
      "popup.gameend.reward.percentage.label",
      "popup.gameend.reward.percentage.value",
      "popup.gameend.reward.score.label",
      "popup.gameend.status.saving",
      "popup.gameend.title",
      "popup.highscore.beatscore",
      "popup.highscore.gamecenter",
      "popup.highscore.local.title",
      "popup.highscore.status.loading",
      "popup.highscore.title",
      "popup.highscore.weekly.title",
      "popup.highscore.world.title",
      "popup.login.account.facebook",
      "popup.login.account.gamecenter",
      "popup.login.account.local",
      "popup.login.account.user",
      "popup.login.bubble.account",
      "popup.login.bubble.user",
      "popup.login.busy.facebook",
      "popup.login.busy.gamecenter",
      "popup.login.busy.user",
      "popup.login.button.login",
      "popup.login.error.facebooklogin",
      "popup.login.error.facebookuserinfo",
      "popup.login.error.gamecenter",
      "popup.login.error.invalidemail",
      "popup.login.error.loginfailure",
      "popup.login.error.noemail",
      "popup.login.error.nopassword",
      "popup.login.error.passwordnotcorrect",
      "popup.login.label.email",
      "popup.login.label.password",
      "popup.login.success.all",
      "popup.login.success.created",
      "popup.login.title",
      "popup.logout.busy",
      "popup.logout.error",
      "popup.messages.title",
      "popup.missions.button.activate",
      "popup.missions.button.back",
      "popup.missions.button.list",
      "popup.missions.button.pause",
      "popup.missions.button.play",
      "popup.missions.checkbox.warn",
      "popup.missions.label.reward",
      "popup.rewards.button.activate",
      "popup.rewards.button.features",
      "popup.rewards.button.helpers",
      "popup.rewards.missing",
      "popup.rewards.powerbar.title",
      "popup.rewards.required.missions",
      "popup.rewards.title",
      "popup.updates.reward.title",
      "popup.updates.text",
      "popup.updates.title",
      "prompt.askforpowerup",
      "prompt.logout.confirm.accept",
      "prompt.logout.confirm.message",
      "prompt.logout.error.accept",
      "prompt.logout.error.message",
      "prompt.mission.deactivate.accept",
      "prompt.mission.deactivate.message",
      "prompt.nofacebook.message",
      "prompt.nofacebook.ok",
      "rewards.4changes.description",
      "rewards.4changes.title",
      "rewards.change.description",
      "rewards.change.title",
      "rewards.double.description",
      "rewards.double.title",
      "rewards.finish.description",
      "rewards.finish.title",
      "rewards.hint.description",
      "rewards.hint.title",
      "rewards.level.description",
      "rewards.level.title",
      "rewards.missionslot.description",
      "rewards.missionslot.title",
      "rewards.onlinegameslot.description",
      "rewards.onlinegameslot.title",
      "rewards.pro.activate.description",
      "rewards.pro.activate.title",
      "rewards.pro.buy.description",
      "rewards.pro.buy.title",
      "rewards.timeattacktime.description",
      "rewards.timeattacktime.title",
      "rewards.undo.description",
      "rewards.undo.title",
      "scores.name.computer",
      "scores.name.player",
      "tutorial.button.login",
      "tutorial.message.invaliddrop",
      "tutorial.message.notdropenabled",
      "tutorial.message.nottarget",
      "tutorial.message.wrongnumber",
      "tutorial.mission.howto",
      "tutorial.mission.inactive",
      "tutorial.step.change",
      "tutorial.step.fold",
      "tutorial.step.hint",
      "tutorial.step.multiplier",
      "tutorial.step.passagain",
      "tutorial.step.special",
      "icon.gametype.solo",
      "icon.gametype.dual",
      "icon.gametype.easy",
      "icon.gametype.medium",
      "icon.gametype.hard",
      "icon.gametype.velmoth",
      "icon.gametype.p2p",
      "icon.gametype.battle",
      "icon.gametype.online",
      "icon.gametype.time",
      "icon.gamemode.classic",
      "icon.gamemode.extended",
      "icon.gamemode.minimal",
      "icon.coindeck.regular",
      "icon.coindeck.custom",
      "tutorial.step.00",
      "tutorial.step.01",
      "tutorial.step.02",
      "tutorial.step.03",
      "tutorial.step.04",
      "tutorial.step.05",
      "tutorial.step.06",
      "tutorial.step.07",
      "tutorial.step.08",
      "tutorial.step.09",
      "tutorial.step.10",
  };
  // Uses expectations rather than assertions, so one run names each key that is missing.
  for (const auto& key : keys) {
    EXPECT_TRUE(manager.hasKey(key, "en_US")) << key;
    EXPECT_TRUE(manager.hasKey(key, "de_DE")) << key;
    // Only the English text must be non-empty; for German the checks are presence and
    // placeholders.
    EXPECT_FALSE(manager.getString(key, "en_US").empty()) << key;
    // No parameters are passed, and the comparison means something only as long as getString then
    // leaves the placeholders in the text.
    EXPECT_EQ(placeholders(manager.getString(key, "en_US")), placeholders(manager.getString(key, "de_DE")))
        << key;
  }
}

// Builds the composed keys, 97 in total, and asks only whether both languages have them, not what
// they say.
TEST_F(ShippedBundles, HoldTheRunTimeFamilies) {
  std::vector<std::string> keys;
  // Ten types with four families each make 40 keys, from "gametype.title.0" to
  // "rewards.gametype.description.9". A new type needs a higher limit here.
  for (int type = 0; type <= 9; ++type) {
    for (const char* family : {"gametype.title.", "gametype.description.", "rewards.gametype.title.",
                               "rewards.gametype.description."}) {
      keys.push_back(family + std::to_string(type));
    }
  }
  // Three modes with a title and a description each, so 6 keys.
  for (int mode = 0; mode <= 2; ++mode) {
    keys.push_back("gamemode.title." + std::to_string(mode));
    keys.push_back("gamemode.description." + std::to_string(mode));
  }
  // The ids are listed one by one because they have a gap: 6 is not among them. The 18 ids give 36
  // keys.
  for (int id : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
    keys.push_back("mission.title." + std::to_string(id));
    keys.push_back("mission.description." + std::to_string(id));
  }
  for (const char* icon :
       {"solo", "dual", "easy", "medium", "hard", "velmoth", "p2p", "battle", "online", "time"}) {
    // The explicit string is needed, since two character pointers cannot be added.
    keys.push_back(std::string("icon.gametype.") + icon);
  }
  // These are complete keys already and go in unchanged.
  for (const char* icon : {"icon.gamemode.classic", "icon.gamemode.extended", "icon.gamemode.minimal",
                           "icon.coindeck.regular", "icon.coindeck.custom"}) {
    keys.emplace_back(icon);
  }
  for (const auto& key : keys) {
    EXPECT_TRUE(manager.hasKey(key, "en_US")) << key;
    EXPECT_TRUE(manager.hasKey(key, "de_DE")) << key;
  }
}

// Pins a few texts exactly, including how parameters are filled in, so rewording one of them in a
// bundle must be matched here.
TEST_F(ShippedBundles, KeepTheTextsGivenForTheGame) {
  struct Case {
    const char* key;
    // Values for the placeholders by position, numbers and strings mixed; empty for a text without
    // any.
    std::vector<platform::mvc::Body> parameters;
    const char* english;
    const char* german;  ///< nullptr: not fixed
  };
  // In the first case 3 and 10 become "[3 / 10]". The line break in "ACTIVATE\nSOLO" is a real
  // one, so the bundle's notation for it must have been resolved. Texts are compared byte for
  // byte, which means the umlaut in the German text also checks the encoding.
  const Case cases[] = {
      {"menu.details.owned", {3, 10}, "[3 / 10]", "[3 / 10]"},
      {"button.action.messages", {0}, "0 MESSAGE(S)", nullptr},
      {"popup.creategame.activate", {"SOLO"}, "ACTIVATE\nSOLO", "AKTIVIERE\nSOLO"},
      {"popup.updates.reward.title", {}, "Thanks for updating!", "Danke für das Update!"},
      {"email.feedback.title", {"Linux", "1.0.0"}, "Feedback - Linux (1.0.0)", "Feedback - Linux (1.0.0)"},
      {"scores.name.player", {}, "Player", "Spieler"},
      {"scores.name.computer", {}, "Computer", "Computer"},
      {"popup.missions.button.list", {2, 3}, "Your Missions - 2 of 3 active", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(manager.getString(c.key, "en_US", c.parameters), c.english) << c.key;
    // The test is needed because comparing a string with a null pointer is undefined.
    if (c.german) {
      EXPECT_EQ(manager.getString(c.key, "de_DE", c.parameters), c.german) << c.key;
    }
  }
}

}  // namespace
}  // namespace tessilon
