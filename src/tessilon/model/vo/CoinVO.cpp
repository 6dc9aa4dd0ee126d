#include "tessilon/model/vo/CoinVO.h"

#include <cmath>

#include "platform/amf3/Fields.h"

namespace tessilon {

std::int32_t CoinVO::idFromDraw(double uniform) {
  if (!(uniform >= 0.0) || uniform >= 1.0) uniform = 0.0;  // a broken source must not give an id out of range
  return static_cast<std::int32_t>(std::floor(uniform * ID_RANGE));
}

void CoinVO::reset(std::int32_t newId) {
  id = newId;
  row = 0;
  column = 0;
  number = 0;
  type = CoinType::TYPE_EMPTY;
  dropEnabled = false;
  marked = false;
}

void CoinVO::describe(platform::amf3::Fields& f) {
  f("id", id)("row", row)("column", column)("number", number)("type", type)("dropEnabled", dropEnabled)(
      "marked", marked);
}

}  // namespace tessilon
