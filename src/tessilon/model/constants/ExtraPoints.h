#pragma once

namespace tessilon {

/// Point constants of the rules.
class ExtraPoints {
 public:
  static constexpr int EXTRA_POINTS_NUMBER_0 = 20;   ///< a tile 0 scores as 20
  static constexpr int EXTRA_POINTS_FINISHED = 100;  ///< finish bonus of players other than the own human
  static constexpr int RECEIVE_VALID_HINT_FEE = 20;  ///< points one hint costs
};

}  // namespace tessilon
