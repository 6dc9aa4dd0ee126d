#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/ServiceSlot.h"
#include "tessilon/model/vo/SystemVO.h"

namespace tessilon {

/// The game's fixed numbers, store names, the board layout and tile stock, and
/// the one platform configuration record. Times in milliseconds unless noted.
class Constants {
 public:
  /// One field of the board layout: a CoinType value and its start number.
  struct LayoutField {
    std::int32_t type;
    std::int32_t number;
  };
  /// One entry of the tile stock: a number and how many tiles carry it.
  struct StoreEntry {
    std::int32_t number;
    std::int32_t quantity;
  };

  // screen
  static constexpr int WIDTH = 960;
  static constexpr int HEIGHT = 640;

  // board and hand
  /// Index of the last row: rows run 0 to 12 inclusive.
  static constexpr int NUM_ROWS_ON_BOARD = 12;
  static constexpr int NUM_COINS_EQUAL_ROW = 5;    ///< fields in even rows
  static constexpr int NUM_COINS_UNEQUAL_ROW = 4;  ///< fields in odd rows
  static constexpr int PLAYER_MAX_COINS = 5;
  static constexpr int INITIAL_MAX_NUMBER = 16;  ///< first hands have numbers below this

  // computer player
  static constexpr int AI_MIN_THINK_TIME = 700;
  static constexpr int AI_MAX_THINK_TIME = 1400;

  // time attack
  static constexpr int TIME_ATTACK_DURATION = 60;  ///< seconds
  static constexpr int TIME_ATTACK_TIMER_TICK = 1000;
  static constexpr int TIME_ATTACK_GRANT_FOR_DROP = 5000;

  // helpers, currency and levels
  static constexpr double HINT_DISPLAY_TIME = 2.5;  ///< seconds
  static constexpr int MAX_HINTS_PER_ROUND = 4;
  static constexpr int MAX_TESSILONS = 999999;
  static constexpr int AVAILABLE_CHANGES = 3;
  static constexpr int WEEKLY_RECORD_REWARD = 500;
  static constexpr int UPDATE_REWARD = 500;
  static constexpr int MAX_LEVEL_FREE = 13;
  static constexpr int MAX_LEVEL_PRO = 14;
  static constexpr double REWARD_COST_PRO_FACTOR = 0.8;

  // online and messages
  static constexpr std::int64_t TIME_PER_ONLINE_MOVE = 172800000;  ///< 48 hours
  static constexpr int MESSAGE_POLL_INTERVAL_ACTIVE = 120000;
  static constexpr int MESSAGE_POLL_INTERVAL_INACTIVE = 900000;
  static constexpr const char* THREAD_API_VERSION = "2.00";
  /// The social network's application id: the setting "facebook.appId" ("" when unset).
  [[nodiscard]] static std::string FACEBOOK_APP_ID();

  // local stores
  static constexpr const char* SAVEGAME_SO_NAME = "tessilon_savegame";
  static constexpr const char* HIGHSCORE_SO_NAME = "tessilon_highscore";
  static constexpr const char* STATISTICS_SO_NAME = "tessilon_statistics";

  // tables; never changed at run time
  /// 13 rows by row index, column 0 first: 5 fields in even rows, 4 in odd rows.
  static const std::vector<std::vector<LayoutField>> BOARD_LAYOUT;
  /// 46 entries, 76 tiles.
  static const std::vector<StoreEntry> COIN_STORE;

  /// The platform configuration, filled by the entry class before anything else runs.
  [[nodiscard]] static SystemVO& system();
  /// The configuration of one game lifetime (empty until filled), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope makeSystem();
};

}  // namespace tessilon
