/*
 * Keeps a lower-case search copy in step with the real name; no value empties both.
 */
#include "tessilon/model/vo/OnlinePlayerVO.h"

#include <algorithm>
#include <cctype>

namespace tessilon {

void OnlinePlayerVO::setRealName(const std::optional<std::string>& value) {
  realName = value.value_or("");
  searchName = realName;
  // The parameter is unsigned char because std::tolower is undefined for most negative values.
  std::transform(searchName.begin(), searchName.end(), searchName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

}  // namespace tessilon
