/*
 * Keeps the best scores of one combination of game type, mode and deck, together with a score
 * waiting for upload. The local, weekly and world entries must never be null, because clone calls
 * through them unchecked; the constructors create them and describe restores them after a read.
 * Only the pending score may be missing, and toXML then reports false and leaves the parent
 * untouched.
 */
#include "tessilon/model/vo/HighscoreVO.h"

#include <cmath>
#include <pugixml.hpp>
#include <string>

#include "platform/amf3/Fields.h"

namespace tessilon {

// Delegates so that a default slot also gets its three empty entries.
HighscoreVO::HighscoreVO() : HighscoreVO(0, 0, 0) {}

HighscoreVO::HighscoreVO(std::int32_t gameType, std::int32_t gameMode, std::int32_t coinDeck)
    : gameMode(gameMode),
      gameType(gameType),
      coinDeck(coinDeck),
      localRecord(std::make_shared<HighscoreEntryVO>()),
      weeklyRecord(std::make_shared<HighscoreEntryVO>()),
      worldRecord(std::make_shared<HighscoreEntryVO>()) {}

HighscorePtr HighscoreVO::clone() const {
  auto copy = std::make_shared<HighscoreVO>(gameType, gameMode, coinDeck);
  // The entries the constructor has just made are replaced by deep copies, so changing the copy
  // never alters this slot.
  copy->localRecord = localRecord->clone();
  copy->weeklyRecord = weeklyRecord->clone();
  copy->worldRecord = worldRecord->clone();
  copy->syncRecord = syncRecord ? syncRecord->clone() : nullptr;
  return copy;
}

bool HighscoreVO::toXML(pugi::xml_node& parent) const {
  if (!syncRecord) return false;
  pugi::xml_node score = parent.append_child("score");
  score.append_child("mode").text().set(gameMode);
  score.append_child("type").text().set(gameType);
  score.append_child("deck").text().set(coinDeck);
  score.append_child("uuid").text().set(syncRecord->uuid.c_str());
  score.append_child("name").text().set(syncRecord->name.c_str());
  // a whole number of milliseconds, never in exponent form
  const double date =
      std::isfinite(syncRecord->date) && std::fabs(syncRecord->date) < 9.0e15 ? syncRecord->date : 0;
  // The limit of 9.0e15 lies just under 2^53, where a double still holds every whole number
  // exactly, and well inside long long, so the cast is defined. Infinite, not-a-number or larger
  // dates go out as 0.
  score.append_child("date").text().set(std::to_string(static_cast<long long>(date)).c_str());
  score.append_child("points").text().set(syncRecord->points);
  score.append_child("level").text().set(syncRecord->level);
  return true;
}

void HighscoreVO::describe(platform::amf3::Fields& f) {
  f("gameMode", gameMode)("gameType", gameType)("coinDeck", coinDeck);
  f("localRecord", localRecord)("weeklyRecord", weeklyRecord)("worldRecord", worldRecord)("syncRecord",
                                                                                          syncRecord);
  if (f.reading()) {
    // the three records are always there, whatever the stored data held
    for (HighscoreEntryPtr* entry : {&localRecord, &weeklyRecord, &worldRecord}) {
      if (!*entry) *entry = std::make_shared<HighscoreEntryVO>();
    }
  }
}

}  // namespace tessilon
