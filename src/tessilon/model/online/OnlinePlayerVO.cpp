/*
 * Derives the lower-case search name of a player and converts the record to and from its stored
 * JSON. setRealName and setAddress both overwrite searchName, so whichever is called last decides
 * it.
 */
#include "tessilon/model/online/OnlinePlayerVO.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "tessilon/model/vo/StoredFields.h"

namespace tessilon {

void OnlinePlayerVO::setRealName(const std::optional<std::string>& value) {
  realName = value.value_or("");
  searchName = realName;
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for bytes above 127.
  std::transform(searchName.begin(), searchName.end(), searchName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

void OnlinePlayerVO::setAddress(const std::string& address) {
  searchName = address;
  std::transform(searchName.begin(), searchName.end(), searchName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

void OnlinePlayerVO::writeFields(platform::backend::Json& out) const {
  // the rating, the counters and the booked time-outs are the server's: read, never sent
  out["name"] = name;
  out["realName"] = realName;
  out["searchName"] = searchName;
  out["source"] = source;
  out["friends"] = friends;
}

// Overwrites every stored field, so local changes not yet saved are lost; a missing source or
// ranking is read with SOURCE_USER or DEFAULT_RANKING as the fallback.
void OnlinePlayerVO::readFields(const platform::backend::Json& in) {
  name = StoredFields::text(in, "name");
  realName = StoredFields::text(in, "realName");
  searchName = StoredFields::text(in, "searchName");
  source = StoredFields::text(in, "source", SOURCE_USER);
  ranking = StoredFields::integer(in, "ranking", DEFAULT_RANKING);
  gamesPlayed = StoredFields::integer(in, "gamesPlayed");
  gamesWon = StoredFields::integer(in, "gamesWon");
  friends = StoredFields::texts(in, "friends");
  appliedTimeOuts = StoredFields::texts(in, "appliedTimeOuts");
}

}  // namespace tessilon
