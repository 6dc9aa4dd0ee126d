/*
 * Resets, copies and stores one score entry, with the same field list serving both reading and
 * writing.
 */
#include "tessilon/model/vo/HighscoreEntryVO.h"

#include "platform/amf3/Fields.h"

namespace tessilon {

void HighscoreEntryVO::reset() {
  uuid.clear();
  name.clear();
  os.clear();
  date = 0;
  points = 0;
  level = 0;
}

// The fields are plain values, so the copy shares nothing with this entry.
HighscoreEntryPtr HighscoreEntryVO::clone() const { return std::make_shared<HighscoreEntryVO>(*this); }

void HighscoreEntryVO::describe(platform::amf3::Fields& f) {
  f("uuid", uuid)("name", name)("os", os)("date", date)("points", points)("level", level);
}

}  // namespace tessilon
