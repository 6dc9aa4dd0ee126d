/*
 * Leads the player to pass in timed stages: one question mark at once, a second after 500 ms, and
 * the explanation after 1500 ms. The token's return then completes the step.
 */
#include "tessilon/view/tutorial/TutorialMediatorNoMoreMoves.h"

#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/constants/notifications/PlayerNotifications.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/interfaces/IButton.h"

namespace tessilon {

void TutorialMediatorNoMoreMoves::initializeNotifications() {
  addNotificationHandler(PlayerNotifications::TOKEN_CHANGED, [this] {
    // The pass itself gives the token away, which is also a change; only its return counts.
    if (playerProxy->hasToken()) completeStep();
  });
}

void TutorialMediatorNoMoreMoves::activate() {
  view()->questionMark(83, 155);
  callLater(SECOND_MARK_MS, [this] { view()->questionMark(83, 254); });
  callLater(EXPLAIN_MS, [this] {
    const auto& layer = view();
    layer->setModal(false);
    layer->monsterSad(218, 366);
    layer->speechBubbleBig(221, 32);
    layer->setText(getString("tutorial.step.06"), 220, 100, 541, 230, 37);
    if (auto bar = gameActionBar(); bar && bar->passButton()) {
      const auto at = bar->passButton()->globalCenter();
      layer->clickFinger(at.x, at.y, 0.6, 0);
    }
    // Sent even when there is no action bar or pass button to point at, so passing opens without
    // the finger too.
    sendNotification(TutorialNotifications::TUTORIAL_ALLOW_PASS);
  });
}

void TutorialMediatorNoMoreMoves::deactivate() { view()->clear(); }

}  // namespace tessilon
