#pragma once

#include <cstdint>
#include <memory>

#include "platform/mvc/Body.h"
#include "tessilon/model/constants/CoinType.h"

namespace tessilon::platform::amf3 {
class Fields;
}

namespace tessilon {

/// One tile (in the pool or a hand) or one board field. Shared by reference: the
/// board, a hand, a move and a notification hold the same object.
class CoinVO : public platform::mvc::Record {
 public:
  /// Ids are below this: the whole part of a uniform [0, 1) draw times it.
  static constexpr std::int32_t ID_RANGE = 9999999;

  CoinVO() = default;
  CoinVO(std::int32_t id, std::int32_t row, std::int32_t column, std::int32_t number, std::int32_t type)
      : id(id), row(row), column(column), number(number), type(type) {}

  /// The id a uniform draw in [0, 1) gives.
  [[nodiscard]] static std::int32_t idFromDraw(double uniform);

  /// Every field back to its default, with the given new id.
  void reset(std::int32_t newId);
  /// Plus, minus, multiply or divide field.
  [[nodiscard]] bool isSpecialArithmetic() const { return CoinType::isOperator(type); }
  [[nodiscard]] bool holdsNumber() const { return type == CoinType::TYPE_BOARD_NUMBER; }
  /// The stored members, for the saved match.
  void describe(platform::amf3::Fields& fields);

  std::int32_t id = 0;      ///< identity; copies carry the same id
  std::int32_t row = 0;     ///< board row 0 to 12 (0 for tiles)
  std::int32_t column = 0;  ///< 0 to 4 in even rows, 0 to 3 in odd rows
  std::int32_t number = 0;  ///< the tile's number, or the field's (0 while empty)
  std::int32_t type = CoinType::TYPE_EMPTY;
  bool dropEnabled = false;  ///< board fields: takes part in drops now
  bool marked = false;       ///< board fields: placed recently, highlighted
};

using CoinPtr = std::shared_ptr<CoinVO>;

}  // namespace tessilon
