/*
 * Converts the settings of a match to and from AMF3 and keeps the player quantity in step with the
 * game type. The two codecs teach the field layer to carry table rows as anonymous objects, which
 * lets describe hand over the coin store and the nested board layout as arrays. The constructor
 * and a finished read both go through setGameType, so the type decides the quantity in either
 * case.
 */
#include "tessilon/model/vo/GameMetaVO.h"

#include "platform/amf3/Fields.h"
#include "tessilon/model/constants/GameType.h"

namespace tessilon::platform::amf3 {

// Table rows travel as anonymous objects.
template <>
struct FieldCodec<tessilon::Constants::StoreEntry> {
  static Value write(const tessilon::Constants::StoreEntry& v, const ClassRegistry&) {
    auto object = Object::make();
    object->set("number", v.number);
    object->set("quantity", v.quantity);
    return object;
  }
  static void read(const Value& value, tessilon::Constants::StoreEntry& out, const ClassRegistry& r) {
    auto object = value.object();
    // When the value yields no object, out keeps what it held.
    if (!object) return;
    FieldCodec<std::int32_t>::read(object->get("number"), out.number, r);
    FieldCodec<std::int32_t>::read(object->get("quantity"), out.quantity, r);
  }
};

template <>
struct FieldCodec<tessilon::Constants::LayoutField> {
  static Value write(const tessilon::Constants::LayoutField& v, const ClassRegistry&) {
    auto object = Object::make();
    object->set("type", v.type);
    object->set("number", v.number);
    return object;
  }
  static void read(const Value& value, tessilon::Constants::LayoutField& out, const ClassRegistry& r) {
    auto object = value.object();
    if (!object) return;
    FieldCodec<std::int32_t>::read(object->get("type"), out.type, r);
    FieldCodec<std::int32_t>::read(object->get("number"), out.number, r);
  }
};

}  // namespace tessilon::platform::amf3

namespace tessilon {

GameMetaVO::GameMetaVO(std::int32_t gameType, std::int32_t gameMode, std::int32_t coinDeckType)
    : gameMode(gameMode), coinDeckType(coinDeckType) {
  // Runs after the member defaults are in place, so the derived quantity replaces the default of
  // 1.
  setGameType(gameType);
}

void GameMetaVO::setGameType(std::int32_t gameType) {
  _gameType = gameType;
  quantity = gameType == GameType::SINGLE_PLAYER || gameType == GameType::TIME_ATTACK ? 1 : 2;
}

void GameMetaVO::describe(platform::amf3::Fields& f) {
  // The quantity is read like any other field, but the type has the last word: a record with
  // quantity 5 and the single-player type ends up with 1.
  f("quantity", quantity)("gameType", _gameType)("gameMode", gameMode)("coinDeckType", coinDeckType);
  f.array("coinStore", coinStore);
  f.array("boardLayout", boardLayout);
  // The type is a property whose write sets the quantity, and it is read after it.
  if (f.reading()) setGameType(_gameType);
}

}  // namespace tessilon
