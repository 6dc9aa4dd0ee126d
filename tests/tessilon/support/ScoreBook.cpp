/*
 * Books each score notification to the player whose turn it is when it arrives, so the total
 * depends on delivery before the turn passes on. With no current player the notification is
 * dropped.
 */
#include "tessilon/support/ScoreBook.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"

namespace tessilon::test {

std::shared_ptr<ScoreBook> ScoreBook::listen() {
  auto book = std::make_shared<ScoreBook>();
  TessilonFacade::instance().registerMediator(book);
  return book;
}

std::vector<std::string> ScoreBook::listNotificationInterests() const {
  return {"GAIN_POINTS_EFFECT", "GAIN_FINISHED_EXTRA_POINTS_EFFECT", "LOSE_POINTS_BY_UNDO_EFFECT",
          "LOSE_POINTS_BY_HINT_EFFECT"};
}

void ScoreBook::handleNotification(platform::mvc::Notification& n) {
  auto players = TessilonFacade::playerProxy();
  const auto& current = players->currentPlayer();
  if (!current) return;
  const double u = players->isMePlaying() ? TessilonFacade::userProxy()->pointsMultiplier() : 1;
  double& book = points[current->id];
  if (n.name() == "GAIN_POINTS_EFFECT") {
    // With 10 points, two entries in `dropHits` and a multiplier of 1.5 this books 10 * 1.5 * 2 =
    // 30.
    book += n.body()["points"].asDouble() * u * static_cast<double>(n.body()["dropHits"].list()->size());
    ++drops;
  } else if (n.name() == "GAIN_FINISHED_EXTRA_POINTS_EFFECT") {
    book += n.body().asDouble() * u;
  } else if (n.name() == "LOSE_POINTS_BY_UNDO_EFFECT") {
    book += n.body()["points"].asDouble() * u;
  } else {
    // Hints are booked as announced, without `u`. Like undo, the amount is added, so a loss has to
    // arrive negative.
    book += n.body().asDouble();
  }
}

}  // namespace tessilon::test
