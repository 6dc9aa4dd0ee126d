/*
 * Holds the board and tile tables, the slot for the platform configuration and one setting lookup.
 * The one-letter field kinds repeat CoinType values by hand, so a renumbering there must be
 * carried over here.
 */
#include "tessilon/model/constants/Constants.h"

#include "platform/runtime/Settings.h"

namespace tessilon {

namespace {
// Field kinds of the layout, as CoinType values.
constexpr std::int32_t N = 3;  // a start number
constexpr std::int32_t E = 4;  // empty
constexpr std::int32_t D = 5;  // 2x
constexpr std::int32_t T = 6;  // 3x
constexpr std::int32_t P = 7;  // plus
constexpr std::int32_t M = 8;  // minus
}  // namespace

// Each full source line holds two rows, an even one of five fields and an odd one of four. The
// start numbers 1 to 4 stand in rows 4, 5, 7 and 8.
const std::vector<std::vector<Constants::LayoutField>> Constants::BOARD_LAYOUT = {
    {{T, 0}, {M, 0}, {D, 0}, {P, 0}, {T, 0}}, {{E, 0}, {E, 0}, {E, 0}, {E, 0}},
    {{E, 0}, {E, 0}, {E, 0}, {E, 0}, {E, 0}}, {{P, 0}, {E, 0}, {E, 0}, {M, 0}},
    {{E, 0}, {M, 0}, {N, 1}, {P, 0}, {E, 0}}, {{E, 0}, {E, 0}, {N, 2}, {E, 0}},
    {{D, 0}, {E, 0}, {E, 0}, {E, 0}, {D, 0}}, {{E, 0}, {N, 3}, {E, 0}, {E, 0}},
    {{E, 0}, {P, 0}, {N, 4}, {M, 0}, {E, 0}}, {{M, 0}, {E, 0}, {E, 0}, {P, 0}},
    {{E, 0}, {E, 0}, {E, 0}, {E, 0}, {E, 0}}, {{E, 0}, {E, 0}, {E, 0}, {E, 0}},
    {{T, 0}, {P, 0}, {D, 0}, {M, 0}, {T, 0}},
};

// One 0, four each of 1 to 10 and 35 single tiles: 1 + 40 + 35 = 76.
const std::vector<Constants::StoreEntry> Constants::COIN_STORE = {
    {0, 1},  {1, 4},  {2, 4},  {3, 4},  {4, 4},  {5, 4},  {6, 4},  {7, 4},  {8, 4},  {9, 4},
    {10, 4}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1},
    {20, 1}, {21, 1}, {24, 1}, {25, 1}, {27, 1}, {28, 1}, {30, 1}, {32, 1}, {35, 1}, {36, 1},
    {40, 1}, {42, 1}, {45, 1}, {48, 1}, {49, 1}, {50, 1}, {54, 1}, {56, 1}, {60, 1}, {63, 1},
    {64, 1}, {70, 1}, {72, 1}, {80, 1}, {81, 1}, {90, 1},
};

namespace {

// constinit forces compile-time initialization, so the slot does not depend on the order of static
// initializers.
constinit platform::runtime::ServiceSlot<SystemVO> heldSystem("the platform configuration");

}  // namespace

SystemVO& Constants::system() { return heldSystem.get(); }

platform::runtime::ServiceScope Constants::makeSystem() { return heldSystem.open(); }

std::string Constants::FACEBOOK_APP_ID() {
  return platform::runtime::Settings::global().get("facebook.appId", "");
}

}  // namespace tessilon
