/*
 * Stores and loads a saved match through one field list for both directions.
 */
#include "tessilon/model/vo/SaveGameVO.h"

#include "platform/amf3/Fields.h"

namespace tessilon {

void SaveGameVO::describe(platform::amf3::Fields& f) {
  f("game", game)("currentPlayerID", currentPlayerID)("myPlayerID", myPlayerID);
}

}  // namespace tessilon
