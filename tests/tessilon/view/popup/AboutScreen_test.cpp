/*
 * Drives the about screen by notifications and taps while the desktop is replaced by two recording
 * callbacks. A tap on feedback first asks which program handles mail, then may launch the link;
 * the callbacks store what they were given in `queried` and `launched` and answer from
 * `mailProgram` and `launcherWorks`, so no real program starts. The callbacks and the system texts
 * are shared beyond a single test, which is why TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Browser.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/components/popup/AboutPopUpContent.h"
#include "tessilon/view/mediators/popup/AboutMediator.h"
#include "tessilon/view/popup/PopUpFixture.h"
#include "tessilon/view/tutorial/BaseTutorialMediator.h"
#include "tessilon/view/tutorial/TutorialLayer.h"
#include "tessilon/view/tutorial/TutorialMediatorStartScreen.h"

// The about screen: its text and buttons, the feedback mail handed to the desktop as one
// argument, and the restart of the tutorial over whatever match runs.
namespace tessilon::test {
namespace {

// Undoes percent-encoding so that a subject can be compared with the plain title: "%26" becomes
// "&", and the index skips the two digits. A "%" with fewer than two characters after it is copied
// as it stands, and a "+" stays a plus. If neither of the two characters begins a hex number,
// `std::stoi` throws and the test fails.
std::string percentDecode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

class AboutScreenTest : public PopUpFixture {
 protected:
  void SetUp() override {
    PopUpFixture::SetUp();
    savedSystem = Constants::system();
    // Both callbacks capture this fixture and outlive it unless they are replaced, so TearDown
    // must clear them before the fixture is gone.
    platform::runtime::setUrlLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return launcherWorks;
    });
    platform::runtime::setUrlHandlerQuery([this](const std::string& scheme) -> std::optional<std::string> {
      queried.push_back(scheme);
      return mailProgram;
    });
    app->view = root;
  }
  void TearDown() override {
    platform::runtime::setUrlLauncher({});
    platform::runtime::setUrlHandlerQuery({});
    Constants::system() = savedSystem;
    auto& facade = TessilonFacade::instance();
    // A test may leave either mediator registered: the about screen's if it stays open, the
    // tutorial's after a restart. They are removed before the base fixture takes down the views.
    for (const char* name : {"AboutMediator", "BaseTutorialMediator"}) {
      if (facade.hasMediator(name)) facade.removeMediator(name);
    }
    PopUpFixture::TearDown();
  }
  [[nodiscard]] std::shared_ptr<AboutPopUpContent> screen() const { return frame->aboutContent(); }
  void open() {
    send("ACTION_DISPLAY_ABOUT");
    animate(0.6);
  }

  SystemVO savedSystem;
  std::vector<std::vector<std::string>> launched;
  // What the launcher reports back; false plays the case where xdg-open cannot be run.
  bool launcherWorks = true;
  std::optional<std::string> mailProgram = "thunderbird.desktop";  ///< the desktop's answer
  std::vector<std::string> queried;
};

TEST_F(AboutScreenTest, ShowsTheTextAndBothButtonsAndTimesNothing) {
  // Emptied before the screen opens and checked after it has closed, so an event timed at either
  // end would be noticed.
  tracker->timed.clear();
  open();
  ASSERT_EQ(frame->content(), screen());
  EXPECT_TRUE(registered("AboutMediator"));
  EXPECT_EQ(frame->titleField()->text(), getString("popup.about.title"));
  EXPECT_EQ(screen()->text()->text(), getString("popup.about.text"));
  EXPECT_NE(screen()->text()->text().find('\n'), std::string::npos) << "the bundle's line breaks are kept";
  EXPECT_EQ(screen()->feedbackButton()->text(), getString("popup.about.sendfeedback"));
  EXPECT_EQ(screen()->restartButton()->text(), getString("popup.about.restartturorial"));
  // feedback at the bottom left, restart at the bottom right, both below the text frame
  const auto area = frame->contentBounds();
  // All bounds are taken in the screen's own coordinates, which makes 0 the left edge and
  // `area.width` the right one.
  const auto feedback = screen()->feedbackButton()->getBounds(screen().get());
  const auto restart = screen()->restartButton()->getBounds(screen().get());
  const auto text = screen()->textFrame()->getBounds(screen().get());
  EXPECT_EQ(feedback.x, 0);
  EXPECT_EQ(restart.x + restart.width, area.width);
  EXPECT_GE(feedback.y, text.y + text.height);
  EXPECT_LE(feedback.y + feedback.height, area.height);
  EXPECT_EQ(restart.y, feedback.y);
  send("ACTION_HIDE_POPUP");
  EXPECT_TRUE(tracker->timed.empty()) << "no timed event for this screen";
}

// The subject is one field whatever the platform and version texts hold: the mail link
// carries them percent-encoded, and the desktop gets the link as one argument, no shell.
TEST_F(AboutScreenTest, FeedbackOpensTheMailLinkWithTheEncodedSubjectAndKeepsTheScreen) {
  struct Case {
    const char* platform;
    const char* version;
  };
  // Besides one plain pair, the texts hold characters with a meaning in a mail link, a mail header
  // or a shell. Unencoded, "&cc=" would start a second link field and the line break a second
  // header.
  const Case cases[] = {
      {"Linux", "1.6.0"},
      {"Linux", "1.6.0&cc=someone@example.test"},
      {"Linux; rm -rf ~", "$(reboot) `id`"},
      {"Linux\nBcc: someone@example.test", "1.6.0?body=x"},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    launched.clear();
    // Set while the screen is already open, so the link has to be built from the texts as they are
    // at the tap.
    Constants::system().platform = c.platform;
    Constants::system().version = c.version;
    tapOn(*screen()->feedbackButton());
    ASSERT_EQ(launched.size(), 1u);
    ASSERT_EQ(launched[0].size(), 2u) << "the program and the link, nothing else";
    EXPECT_EQ(launched[0][0], "xdg-open");
    const std::string& url = launched[0][1];
    const std::string head = "mailto:" + getString("email.feedback.address") + "?subject=";
    // Must stop the test on a mismatch, because `substr` below throws when the link is shorter
    // than the head.
    ASSERT_EQ(url.substr(0, head.size()), head);
    const std::string subject = url.substr(head.size());
    // No separator may appear raw; "%" is left out of the set because it begins each escape.
    // Decoding then has to give back the full title, which shows that nothing was dropped or cut
    // to pass this check.
    EXPECT_EQ(subject.find_first_of("&?=# \n;$`"), std::string::npos) << subject;
    EXPECT_EQ(percentDecode(subject),
              getString("email.feedback.title", {platform::mvc::Body(std::string(c.platform)),
                                                 platform::mvc::Body(std::string(c.version))}));
    EXPECT_EQ(frame->content(), screen()) << "the frame stays open";
    EXPECT_TRUE(root->isPopUpVisible());
  }
}

TEST_F(AboutScreenTest, WithoutAMailProgramFeedbackShowsTheAddressToWriteTo) {
  struct Case {
    const char* name;
    std::optional<std::string> mailProgram;  ///< the desktop's answer; none: it cannot be asked
    bool launcherWorks;
    bool opened;   ///< xdg-open was run
    bool address;  ///< the address is shown
  };
  // An empty answer and no answer differ: empty means that no program is named, so the launcher is
  // not tried and the address shows at once. Without an answer the launch is tried, and the
  // address shows only if that fails.
  const Case cases[] = {
      {"a mail program", "thunderbird.desktop", true, true, false},
      {"none named", "", true, false, true},
      {"the desktop cannot be asked", std::nullopt, true, true, false},
      {"xdg-open cannot be run", std::nullopt, false, true, true},
  };
  open();
  const auto banners = NotificationTrace::listen({"SHOW_INFO_MESSAGE_EFFECT"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    launched.clear();
    // The screen stays open across the cases, so each record is emptied to count a single tap.
    queried.clear();
    banners->clear();
    mailProgram = c.mailProgram;
    launcherWorks = c.launcherWorks;
    tapOn(*screen()->feedbackButton());
    EXPECT_EQ(queried, std::vector<std::string>{"mailto"});
    EXPECT_EQ(launched.size(), c.opened ? 1u : 0u);
    // An assertion rather than an expectation, because `front()` below needs at least one entry.
    ASSERT_EQ(banners->count("SHOW_INFO_MESSAGE_EFFECT"), c.address ? 1 : 0);
    if (c.address) {
      const auto& body = banners->entries.front().body;
      EXPECT_EQ(body["message"].asString(),
                "No mail program found. Please write to us at feedback@kestrowain.example");
      EXPECT_DOUBLE_EQ(body["duration"].asDouble(), AboutMediator::NO_MAIL_PROGRAM_SECONDS);
    }
    EXPECT_EQ(frame->content(), screen()) << "the frame stays open";
  }
}

TEST_F(AboutScreenTest, RestartLeavesTheFrameAndPlaysTheTutorialFromItsFirstStep) {
  create(GameType::AI_EASY, 0);
  // Starts from a finished tutorial at step 12, so that NOT_STARTED and step 1 below can only come
  // from the restart.
  user->setTutorialStatus(TutorialStatus::ALL_FINISHED);
  user->setTutorialStep(12);
  open();
  const auto trace = NotificationTrace::listen({"TUTORIAL_STEP_COMPLETED", "ACTION_HIDE_POPUP"});
  tapOn(*screen()->restartButton());
  EXPECT_EQ(trace->count("ACTION_HIDE_POPUP"), 1);
  EXPECT_EQ(trace->count("TUTORIAL_STEP_COMPLETED"), 1);
  EXPECT_FALSE(registered("AboutMediator"));
  EXPECT_EQ(user->tutorialStatus(), TutorialStatus::NOT_STARTED);
  EXPECT_EQ(user->tutorialStep(), 1);
  // The mediator is looked up under the base class's name, so the cast is what tells that the
  // start screen's step is the one running.
  EXPECT_TRUE(std::dynamic_pointer_cast<TutorialMediatorStartScreen>(
      TessilonFacade::instance().retrieveMediator(BaseTutorialMediator::NAME)));
  ASSERT_TRUE(root->tutorialLayerView());
  EXPECT_EQ(root->tutorialLayerView()->parent(), root.get());
  animate(0.6);
  EXPECT_FALSE(root->isPopUpVisible());
  // the restart is stored at once: a run left now starts the tutorial again
  user->load();
  EXPECT_EQ(user->tutorialStatus(), TutorialStatus::NOT_STARTED);
  EXPECT_TRUE(launched.empty());
}

}  // namespace
}  // namespace tessilon::test
