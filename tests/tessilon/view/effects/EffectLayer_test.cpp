/*
 * Runs the effects overlay on the real game screen: banners, notification rows, prompts, flying
 * images, glows and record cards. Effects move on the shared ScreenJuggler, so a test calls the
 * layer, steps the juggler by a known time and reads positions, children or counters. Many checks
 * pin both sides of a moment, still there shortly before and gone shortly after. Besides the
 * timings, the tests guard the cleaning up: children, tweens and particle systems must go, and
 * pools must stay small. Hooks that outlive a layer, such as the prompt dialog maker and the card
 * clock, have to be put back after use.
 */
#include "tessilon/view/views/EffectLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/display/Quad.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/ScreenFixture.h"
#include "tessilon/view/components/popup/PromptDialog.h"
#include "tessilon/view/effects/NewLevelEffect.h"
#include "tessilon/view/effects/RecordCard.h"
#include "tessilon/view/mediators/StageSize.h"

// The effects overlay on the real game screen, driven by a stepped juggler.
namespace tessilon::test {
namespace {

class EffectLayerTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // A fatal failure in the base set-up returns from that function but not from this one, so
    // without the check root would be used although it may not exist.
    if (HasFatalFailure()) return;
    layer = std::dynamic_pointer_cast<EffectLayer>(root->effectLayer());
    ASSERT_TRUE(layer);
    ASSERT_TRUE(layer->isInitialized());
  }
  void TearDown() override {
    // The maker is static and would otherwise serve the tests that follow, among them the one that
    // expects the game's own dialog.
    EffectLayer::promptDialogMaker = nullptr;
    layer.reset();
    ScreenFixture::TearDown();
  }
  void step(double seconds) {
    // small steps, as the frame loop would
    for (double t = 0; t < seconds - 1e-9; t += 0.01) ScreenJuggler::get().advance(0.01);
  }
  const std::shared_ptr<MessageEffect>& banner() const { return layer->messageEffect(); }
  bool bannerShown() const { return layer->contains(banner().get()); }

  std::shared_ptr<EffectLayer> layer;
};

TEST_F(EffectLayerTest, ErrorBannerSlidesInRestsAndSlidesOut) {
  layer->showErrorMessage("Oops", 1.0);
  // The call just schedules the slide; the banner becomes a child on a tick of the juggler, so it
  // cannot be looked for straight after the call.
  EXPECT_FALSE(bannerShown());  // added when its slide starts
  step(0.02);
  EXPECT_TRUE(bannerShown());
  EXPECT_EQ(banner()->type(), MessageEffect::TYPE_ERROR);
  EXPECT_EQ(banner()->textField()->text(), "Oops");
  step(0.4);
  // The resting place is the middle of the 960 x 640 layer, y 272 and x 182. The banner is there
  // at 0.42 s and still at 1.32 s, and it is gone by 1.82 s.
  EXPECT_DOUBLE_EQ(banner()->y(), (640 - 96) / 2.0);
  EXPECT_DOUBLE_EQ(banner()->alpha(), 1);
  EXPECT_DOUBLE_EQ(banner()->x(), (960 - 596) / 2.0);
  step(0.9);
  EXPECT_DOUBLE_EQ(banner()->y(), (640 - 96) / 2.0) << "rests for its duration";
  step(0.5);
  EXPECT_FALSE(bannerShown());
  // A tween left behind would go on changing a banner that is no longer shown, so the banner and
  // its icon are both checked.
  EXPECT_FALSE(ScreenJuggler::get().containsTweens(banner().get()));
  EXPECT_FALSE(ScreenJuggler::get().containsTweens(banner()->icon().get())) << "the icon stops pulsing";
}

TEST_F(EffectLayerTest, NewMessageReplacesTheShownOneAndBusyStaysUntilHidden) {
  layer->showInfoMessage("first", 1.0);
  // At 0.6 s the first message is at rest, so the second one has to interrupt a banner that is on
  // show.
  step(0.6);
  layer->showBusyMessage("working");
  // 640 is the layer's height: the banner starts again from below the edge instead of changing its
  // text in place.
  EXPECT_DOUBLE_EQ(banner()->y(), 640) << "jumps below the bottom edge";
  EXPECT_DOUBLE_EQ(banner()->alpha(), EffectLayer::BANNER_HIDDEN_ALPHA);
  step(10);
  EXPECT_TRUE(bannerShown()) << "a busy banner never times out";
  EXPECT_EQ(banner()->type(), MessageEffect::TYPE_BUSY);
  // The busy animation takes the icon's place, so exactly one of the two has a parent.
  EXPECT_TRUE(banner()->busyAnimation()->parent());
  EXPECT_FALSE(banner()->icon()->parent());
  layer->hideBusyMessage();
  step(0.45);
  EXPECT_FALSE(bannerShown());

  // nothing shown: nothing happens
  layer->hideBusyMessage();
  layer->passDeviceText(false);
  step(0.5);
  EXPECT_FALSE(bannerShown());
}

TEST_F(EffectLayerTest, ZeroDurationSlidesStraightOutAndLayoutMovesTheBanner) {
  layer->updateLayout({0, 0, 1136, 640});
  EXPECT_DOUBLE_EQ(banner()->x(), (1136 - 596) / 2.0);
  layer->showErrorMessage("gone", 0);
  // A duration of 0 skips the rest but not the slides: the banner is still visible at 0.4 s and
  // gone by 0.85 s.
  step(0.4);
  EXPECT_TRUE(bannerShown());
  step(0.45);
  EXPECT_FALSE(bannerShown());
}

TEST_F(EffectLayerTest, NotificationRowsStackAndLeaveOnTheirOwn) {
  layer->showNotification(13, "one", 4);
  step(0.5);
  layer->showNotification(21, "two", 4);
  // The third row gets 1 s against 4 s for the others, so it leaves while they are still shown.
  layer->showNotification(10, "three", 1);
  step(0.3);
  // At 0.8 s the three rows have unfolded to full height, so row i starts at i times the row
  // height.
  auto box = layer->notificationBox();
  ASSERT_TRUE(box);
  ASSERT_EQ(box->numChildren(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(box->getChildAt(i)->y(), i * EffectLayer::NOTIFICATION_HEIGHT) << i;
    EXPECT_DOUBLE_EQ(box->getChildAt(i)->scaleY(), 1) << i;
  }
  step(1.1);  // the short one folds away
  ASSERT_EQ(box->numChildren(), 2);
  EXPECT_DOUBLE_EQ(box->getChildAt(1)->y(), EffectLayer::NOTIFICATION_HEIGHT) << "the rows below move up";
  // The clock now stands at 5.9 s. The second row was shown at 0.5 s for 4 s, so it too has had
  // time to fold away.
  step(4);
  EXPECT_EQ(box->numChildren(), 0);
  // Two finished rows are kept for reuse, so a burst of notifications does not leave a growing
  // pool.
  EXPECT_EQ(layer->pooledNotificationRows(), 2u) << "the third row is disposed";
}

TEST_F(EffectLayerTest, PromptDialogPopsInOverTheDimAndHides) {
  auto dialog = std::make_shared<platform::display::Quad>(400, 200);
  // The pivot is the middle of the 400 x 200 quad, so the position checked below, (480, 320), is
  // the dialog's centre on the layer.
  dialog->setPivot(200, 100);
  PromptDialogPtr shown;
  EffectLayer::promptDialogMaker = [&] {
    return EffectLayer::PromptDialogParts{dialog, [&](const PromptDialogPtr& p) { shown = p; }};
  };
  auto first = std::make_shared<PromptDialogVO>();
  auto second = std::make_shared<PromptDialogVO>();
  layer->showPromptDialog(first);
  EXPECT_TRUE(layer->touchable());
  EXPECT_TRUE(layer->contains(layer->modalOverlay().get()));
  EXPECT_EQ(shown, first);
  EXPECT_DOUBLE_EQ(dialog->scaleX(), 0);
  EXPECT_DOUBLE_EQ(dialog->x(), 480);
  EXPECT_DOUBLE_EQ(dialog->y(), 320);
  step(0.5);
  EXPECT_DOUBLE_EQ(dialog->scaleX(), 1);

  layer->showPromptDialog(second);  // same dialog, pops in again, dim stays
  EXPECT_EQ(shown, second);
  EXPECT_DOUBLE_EQ(dialog->scaleX(), 0);
  // The dialog must stay the topmost child; under the dim it could not be used.
  EXPECT_EQ(layer->numChildren() - 1, layer->getChildIndex(dialog.get()));
  step(0.5);

  layer->hidePromptDialog();
  // The layer stops taking touches and drops the dim at once, while the dialog still needs up to
  // 0.3 s to shrink away.
  EXPECT_FALSE(layer->touchable());
  EXPECT_FALSE(layer->contains(layer->modalOverlay().get()));
  step(0.3);
  EXPECT_FALSE(layer->contains(dialog.get()));
}

TEST_F(EffectLayerTest, TheGamesPromptDialogShowsTheRecord) {
  auto prompt = std::make_shared<PromptDialogVO>();
  prompt->message = "Really?";
  layer->showPromptDialog(prompt);
  // With no maker set, the layer makes the game's own dialog, so the cast doubles as a check of
  // which kind was made.
  auto dialog = std::dynamic_pointer_cast<PromptDialog>(layer->promptDialog());
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->data(), prompt);
  EXPECT_TRUE(layer->contains(dialog.get()));
  // Neighbouring indices show that the dim lies directly under the dialog, with nothing of the
  // layer between them.
  EXPECT_EQ(layer->getChildIndex(layer->modalOverlay().get()) + 1, layer->getChildIndex(dialog.get()));
}

TEST_F(EffectLayerTest, PromptWithoutADialogIsDeclined) {
  EffectLayer::promptDialogMaker = [] { return EffectLayer::PromptDialogParts{}; };
  auto prompt = std::make_shared<PromptDialogVO>();
  int cancelled = 0;
  prompt->cancelButtonHandler = [&](PromptDialogVO&) { ++cancelled; };
  layer->showPromptDialog(prompt);
  // With no dialog to show, the layer answers for the user by calling the cancel handler once.
  // Otherwise whoever asked would wait for ever, and a touchable layer would go on taking touches.
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(layer->touchable());
  layer->hidePromptDialog();  // before any prompt: only untouchable
  EXPECT_FALSE(layer->touchable());
}

TEST_F(EffectLayerTest, APromptIsCentredOnTheStageAsItIsAtEachShow) {
  auto dialog = std::make_shared<platform::display::Quad>(400, 200);
  dialog->setPivot(200, 100);
  EffectLayer::promptDialogMaker = [&] {
    return EffectLayer::PromptDialogParts{dialog, [](const PromptDialogPtr&) {}};
  };
  struct Case {
    double width, height;
  };
  for (const Case c : {Case{960, 640}, Case{1136, 768}, Case{1024, 600}}) {
    SCOPED_TRACE(c.width);
    // The size goes through the game's notification and not straight to updateLayout, so the path
    // from a resize to the layer is tested too.
    TessilonFacade::instance().sendNotification("STAGE_RESIZED",
                                                StageSize::toBody({0, 0, c.width, c.height}));
    layer->showPromptDialog(std::make_shared<PromptDialogVO>());
    step(0.5);
    // The point (200, 100) is the quad's pivot, so its global place is the dialog's centre: (568,
    // 384) on a 1136 x 768 stage.
    const auto centre = dialog->localToGlobal({200, 100});
    EXPECT_NEAR(centre.x, c.width / 2, 1);
    EXPECT_NEAR(centre.y, c.height / 2, 1);
    layer->hidePromptDialog();
    // Lets the dialog finish leaving, so each size starts with a new pop-in and not in the middle
    // of a pop-out.
    step(0.5);
  }
}

TEST_F(EffectLayerTest, ALayerThatGoesTakesNoCallbackOfItsFlightsWithIt) {
  // A second layer on the shared juggler, gone while its flights, banner and rows run:
  // their completions must not reach it (the sanitizer sees a use after free).
  auto other = std::make_shared<EffectLayer>();
  root->addChild(other);
  other->updateLayout({0, 0, 960, 640});
  ASSERT_TRUE(other->isInitialized());
  other->gainOrLoseSeconds({100, 500}, {700, 60}, true);
  other->specialPoints({300, 300}, {500, 40}, 48, 1.3);
  other->gainReward({200, 200}, {800, 600}, true, 1, 4);
  other->showInfoMessage("Well played", 1);
  other->showNotification(13, "A friend", 1);
  (void)other->glowCoinRed({200, 200});
  other->glowCoinFadeOut(other->glowCoinGreen({300, 200}), 0.2, 0.5);
  other->gainLevel(3);
  step(0.3);
  // Both owners must let go, the parent here and the local pointer below; otherwise the layer
  // would live on and the test would prove nothing.
  other->removeFromParent();
  other.reset();
  step(8);
  EXPECT_TRUE(layer->isInitialized()) << "the screen's own layer carries on";
}

TEST_F(EffectLayerTest, FlightsFollowTheirCurveAndCleanUp) {
  const platform::display::Point source{100, 500}, target{700, 60};
  layer->gainOrLoseSeconds(source, target, true);
  step(0.01);
  ASSERT_EQ(layer->numChildren(), 1);
  auto image = layer->getChildAt(0);
  step(0.2665);  // half of the eased progress (1 - sqrt(0.5) of 1.9 s): the middle scale
  EXPECT_NEAR(image->scaleX(), 0.8, 0.06) << "passes 0.8 at mid-progress (within a frame)";
  step(0.68);  // half of the 1.9 s flight: on the curve with control point (target x, source y)
  const double t = 1 - (1 - 0.5) * (1 - 0.5);  // quadratic ease-out at half time
  // The clock stands at 0.96 s, about half of 1.9 s, where t is 0.75 and u 0.25. With the control
  // point (700, 500) the curve gives x 662.5 and y 252.5. The tolerance of 6 takes up the extra
  // hundredth of a second.
  const double u = 1 - t;
  EXPECT_NEAR(image->x(), u * u * source.x + 2 * u * t * target.x + t * t * target.x, 6);
  EXPECT_NEAR(image->y(), u * u * source.y + 2 * u * t * source.y + t * t * target.y, 6);
  step(1.0);
  EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(EffectLayerTest, RewardImagesLeaveOneByOneAndAllReturn) {
  layer->gainReward({200, 200}, {800, 600}, true, 1, 6);
  step(0.01);
  // The first image leaves at once, so a single child here shows that the others are held back and
  // not merely hidden.
  EXPECT_EQ(layer->numChildren(), 1);
  step(0.5);
  // Six children also mean that none has arrived yet, so the count is that of the images sent out.
  EXPECT_EQ(layer->numChildren(), 6) << "the last leaves 0.5 s after the first";
  step(1.0);
  EXPECT_EQ(layer->numChildren(), 0) << "all arrive within 1.5 s";
}

TEST_F(EffectLayerTest, EveryEffectRemovesItselfWhenDone) {
  // The screen keeps tweens of its own on the shared juggler, so the end is compared with this
  // count and not with zero.
  const std::size_t idleTweens = ScreenJuggler::get().size();
  layer->specialPoints({300, 300}, {500, 40}, -20, 1.3);
  layer->finishedPointsEffect({64, 600}, {64, 60});
  layer->playerStatusChangedEffect({400, 50}, 1);
  layer->multiDropHitEffect({400, 300}, 3);
  layer->multiDropHitEffect({400, 300}, 3);  // the pool makes a second one
  layer->multiDropHitEffect({400, 300}, 6);
  layer->gainDoubleMode({300, 300}, {500, 40}, 3);
  layer->gainReward({100, 100}, {0, 0}, false, 0.35);
  layer->gainLevel(7);
  layer->activateGameType(2);
  layer->becomePro();
  layer->luckyCharm({300, 300});
  layer->glowCoinFadeOut(layer->glowCoinUnequal({200, 200}), 2, 0.5);
  // No wait and no fading time is the shortest case: this glow must go as cleanly as the one that
  // waits 2 s.
  layer->glowCoinFadeOut(layer->glowCoinRed({200, 200}), 0, 0);
  step(0.5);
  // Proves that the effects really started; without it, a layer that did nothing would pass the
  // checks for zero below.
  EXPECT_GT(layer->numChildren(), 5);
  EXPECT_GT(layer->runningParticleSystems(), 5u);
  bool star = false;
  for (int i = 0; i < layer->numChildren(); ++i)
    star = star || dynamic_cast<NewLevelEffect*>(layer->getChildAt(i).get());
  EXPECT_TRUE(star);
  step(8);
  EXPECT_EQ(layer->numChildren(), 0);
  EXPECT_EQ(layer->runningParticleSystems(), 0u);
  EXPECT_EQ(ScreenJuggler::get().size(), idleTweens) << "no tween or particle system is left on the juggler";
  // Bounds the pool of flying numbers, so reuse does not turn into unlimited growth.
  EXPECT_LE(layer->pooledNumbers(), 24u);
}

TEST_F(EffectLayerTest, GlowFadeRestartsFromNow) {
  auto glow = layer->glowCoinGreen({300, 200});
  EXPECT_DOUBLE_EQ(glow->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(glow->x(), 300);
  layer->glowCoinFadeOut(glow, 1.25, 0.5);
  step(1.0);
  layer->glowCoinFadeOut(glow, 1.0, 0.5);  // the old fade is cancelled
  // The new fade starts at 1.0 + 1.0 = 2.0 s. At 1.9 s the glow is still at its full 0.5, whereas
  // the old fade would have run from 1.25 to 1.75 s. At 2.55 s the new one is over.
  step(0.9);
  EXPECT_DOUBLE_EQ(glow->alpha(), 0.5);
  step(0.65);
  EXPECT_FALSE(layer->contains(glow.get()));
}

// ---------------------------------------------------------------- cards

HighscorePtr slotWith(const std::string& name, int points) {
  auto slot = std::make_shared<HighscoreVO>(3, 1, 1);
  // The list copies the pointers and not the records, so the assignments reach the slot's own
  // entries.
  for (const auto& entry : {slot->localRecord, slot->weeklyRecord, slot->worldRecord}) {
    entry->name = name;
    entry->points = points;
  }
  return slot;
}

TEST_F(EffectLayerTest, CardsPlayOneAtATimeInTheOrderAskedWithTheirTimings) {
  // a local record, a world record and a mission together
  const auto slot = slotWith("Ann", 1234);
  layer->newLocalRecord(slot);
  layer->newWorldRecord(slot);
  layer->missionCompleted("Sharp shooter", 3, 750);
  // The first card plays straight away, so the queue holds the other two and the accessor already
  // returns the record card.
  const auto record = layer->recordEffect();
  ASSERT_TRUE(record);
  EXPECT_EQ(layer->queuedCards(), 2u);
  EXPECT_EQ(record->texts()[0], getString("effect.record.local"));
  EXPECT_EQ(record->texts()[1], "1,234");
  EXPECT_EQ(record->texts()[2], "Ann");
  step(0.5);
  EXPECT_NEAR(record->scaleX(), 1, 1e-6);
  step(2.9);  // 3.4 s: the local card has left (3.3 s), the world card popped in
  EXPECT_EQ(layer->queuedCards(), 1u);
  // The world record is shown by the same card object as the local one, so record stays valid and
  // just changes its texts.
  EXPECT_TRUE(layer->contains(record.get()));
  EXPECT_EQ(record->texts()[0], getString("effect.record.world"));
  // a slot waiting in the queue is read when its card plays
  slot->worldRecord->points = 2000;
  EXPECT_FALSE(layer->missionEffect()) << "the mission card waits: not even made";
  step(3.3);  // the world card leaves at 6.7 s
  ASSERT_TRUE(layer->missionEffect());
  const auto mission = layer->missionEffect();
  EXPECT_EQ(layer->queuedCards(), 0u);
  // The flag covers the mission card as well, in spite of its name.
  EXPECT_TRUE(layer->recordEffectPlaying());
  EXPECT_DOUBLE_EQ(mission->scaleX(), 0) << "it waits for the sweep";
  step(1.5);
  // At least 1.5 s into its turn the mission card is still at scale 0, so being a child of the
  // layer does not mean that it can be seen.
  EXPECT_DOUBLE_EQ(mission->scaleX(), 0);
  step(0.7);
  EXPECT_NEAR(mission->scaleX(), 1, 1e-6);
  step(3.2);  // 5.4 s after it was played
  EXPECT_FALSE(layer->contains(mission.get()));
  EXPECT_FALSE(layer->recordEffectPlaying());
}

TEST_F(EffectLayerTest, EveryCardAndPromptIsCentredWhereTheStageIsWhenShown) {
  layer->newWeeklyRecord(slotWith("Bo", 10));
  const auto record = layer->recordEffect();
  EXPECT_DOUBLE_EQ(record->x(), 480);
  EXPECT_DOUBLE_EQ(record->y(), 320);
  // The card leaves after 3.3 s, so the next call plays at once instead of being queued behind it.
  step(3.5);
  layer->updateLayout({0, 0, 1136, 768});  // the window was made larger
  layer->newLocalRecord(slotWith("Bo", 10));
  EXPECT_DOUBLE_EQ(record->x(), 568);
  EXPECT_DOUBLE_EQ(record->y(), 384);
  step(3.5);
  layer->missionCompleted("M", 1, 10);
  EXPECT_DOUBLE_EQ(layer->missionEffect()->x(), 568);
  // The mission card is centred across the layer but stands at y 170, not in the middle at 384.
  EXPECT_DOUBLE_EQ(layer->missionEffect()->y(), 170);
  auto prompt = std::make_shared<PromptDialogVO>();
  // Showing and hiding the prompt once makes the dialog under the larger layout. The second show
  // must then move it to the middle of the smaller one instead of leaving it at its old place.
  layer->showPromptDialog(prompt);
  layer->hidePromptDialog();
  step(0.5);
  layer->updateLayout({0, 0, 960, 640});
  layer->showPromptDialog(prompt);
  EXPECT_DOUBLE_EQ(layer->promptDialog()->x(), 480);
  EXPECT_DOUBLE_EQ(layer->promptDialog()->y(), 320);
}

// A card reports its fixed size from the first frame of its pop-in (scale 0) to its
// leave, whatever scale it is drawn at.
TEST_F(EffectLayerTest, EveryCardReportsItsFixedSizeWhateverItsScale) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<RecordCard>()> play;
    double width, height;
    double popInAt;  ///< seconds from the call to the start of the pop-in
  };
  const Case cases[] = {
      {"record",
       [this] {
         layer->newLocalRecord(slotWith("Ann", 10));
         return std::static_pointer_cast<RecordCard>(layer->recordEffect());
       },
       499, 257, 0},
      {"redeem",
       [this] {
         layer->redeemWeeklyRecord(3, 500, 7, 2900);
         return std::static_pointer_cast<RecordCard>(layer->redeemEffect());
       },
       476, 176, 0},
      {"mission",
       [this] {
         layer->missionCompleted("Sharp shooter", 3, 750);
         return std::static_pointer_cast<RecordCard>(layer->missionEffect());
       },
       499, 257, 1.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto card = c.play();
    // A card has a parent only if it plays now; one held in the queue would make the sizes below
    // meaningless.
    ASSERT_TRUE(card && card->parent());
    step(c.popInAt);
    // The pauses add up, so the size is read 0, 0.1, 0.3 and 1.0 s after the pop-in starts. At
    // scale 0 a plain measurement of the bounds would give 0 instead of the fixed size.
    for (double pause : {0.0, 0.1, 0.2, 0.7}) {  // scale 0, part way, bouncing, full
      step(pause);
      EXPECT_DOUBLE_EQ(card->width(), c.width) << "at scale " << card->scaleX();
      EXPECT_DOUBLE_EQ(card->height(), c.height) << "at scale " << card->scaleX();
    }
    // The card must be gone before the next case, whose own card would otherwise wait in the
    // queue.
    step(6);
    ASSERT_FALSE(layer->recordEffectPlaying());
  }
}

// Over a pop-up a record card stands at the bottom of the layer; elsewhere in its middle.
TEST_F(EffectLayerTest, ARecordCardStandsLowWhileAPopUpShows) {
  bool popUp = true;
  layer->setRecordCardsLow([&popUp] { return popUp; });
  layer->newLocalRecord(slotWith("Bo", 10));
  const auto record = layer->recordEffect();
  // The card's position is its centre, so its lower edge stands 8 above the bottom: 640 - 8 -
  // 128.5 = 503.5.
  EXPECT_DOUBLE_EQ(record->y(), 640 - 8 - 257.0 / 2);
  step(3.5);
  popUp = false;
  layer->newLocalRecord(slotWith("Bo", 20));
  // The function is asked again for each card, so closing the pop-up is enough to bring the next
  // one back to the middle.
  EXPECT_DOUBLE_EQ(record->y(), 320);
}

TEST_F(EffectLayerTest, TheMissionRewardFliesFromTheCardToWhereTheTargetIsThen) {
  std::optional<IDisplayObject::Point> target = IDisplayObject::Point{800, 600};
  int asked = 0;
  layer->setMissionRewardTarget([&] {
    // Counts the questions: one reward must ask for its target once, and not on each frame.
    ++asked;
    return target;
  });
  layer->missionCompleted("Sharp shooter", 3, 750);
  step(1.0);
  target = IDisplayObject::Point{700, 500};  // the bar moved meanwhile
  const auto before = layer->numChildren();
  step(1.2);  // the pop-in ended at 2.1 s
  // The clock is at 2.2 s, just after the pop-in, so the layer asks late enough to see the target
  // that was moved at 1.0 s.
  EXPECT_EQ(asked, 1);
  step(0.05);
  EXPECT_GT(layer->numChildren(), before) << "the reward images are on their way";
  const auto card = layer->missionEffect();
  const auto source = card->rewardSource();
  // The card is 499 wide and placed by its centre, so a start within 250 on either side lies
  // within its width.
  EXPECT_GT(source.x, card->x() - 250);
  EXPECT_LT(source.x, card->x() + 250);
  EXPECT_EQ(card->texts()[0], "Sharp shooter");
}

TEST_F(EffectLayerTest, RedeemCardShowsLastWeekAndFliesFromItsIconToItsBar) {
  // 2027-01-06 is in week 1: last week is 52
  RecordCard::clock = [] { return std::int64_t{1799236800000}; };
  layer->redeemWeeklyRecord(3, 500, 7, 2900);
  const auto card = layer->redeemEffect();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->weekIcon()->week(), 52);
  // Both texts are built from the arguments: the number of records, 3, and the reward of 500,
  // which is passed as a string.
  EXPECT_EQ(card->texts()[1], getString("effect.redeem.records", {platform::mvc::Body(3)}));
  EXPECT_EQ(card->texts()[2], getString("effect.redeem.reward",
                                        {platform::mvc::Body(3), platform::mvc::Body(std::string("500"))}));
  EXPECT_EQ(card->powerBar()->level(), 7);
  EXPECT_EQ(card->powerBar()->points(), 2900);
  // The card has to leave before the second call, or that one would be queued and the week icon
  // would still show the old week.
  step(5.4);
  EXPECT_FALSE(layer->contains(card.get()));
  // a week later the same card shows the new last week
  RecordCard::clock = [] { return std::int64_t{1799236800000} + 7 * 86400000LL; };
  layer->redeemWeeklyRecord(1, 500, 7, 3400);
  // One week is 7 * 86400000 = 604800000 ms. The card is the same object as before, so the change
  // from 52 to 1 shows that the week is read at each play and not when the card is made.
  EXPECT_EQ(card->weekIcon()->week(), 1);
  // The clock is static and TearDown resets just the dialog maker, so the fixed time is taken away
  // here, before other tests use the card.
  RecordCard::clock = nullptr;
}

}  // namespace
}  // namespace tessilon::test
