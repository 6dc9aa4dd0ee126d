/*
 * Numbers the message kinds for pushes, thread messages and stored messages, so an existing number
 * must keep its meaning.
 */
#pragma once

#include <cstdint>

namespace tessilon {

/// The kinds of in-app and push messages (`MessageVO::type`); 0 is a plain message.
struct MessageIdentifier {
  static constexpr std::int32_t CHALLENGED = 10;
  static constexpr std::int32_t CHALLENGE_CANCELED = 11;
  static constexpr std::int32_t CHALLENGE_DECLINED = 12;
  static constexpr std::int32_t ADDED_AS_FRIEND = 13;
  static constexpr std::int32_t GAME_WON = 14;
  static constexpr std::int32_t GAME_LOST = 15;
  static constexpr std::int32_t GAME_ABORTED = 16;
  static constexpr std::int32_t GAME_TIMED_OUT_ENEMY = 17;
  static constexpr std::int32_t GAME_MY_TURN = 18;
  static constexpr std::int32_t GAME_TIMED_OUT_SELF = 19;
  static constexpr std::int32_t REMOVED_AS_FRIEND = 20;
  // A further kind also needs an enumerator in MessageKind and a case in messageKindOf; until then
  // 22, for example, yields no kind.
  static constexpr std::int32_t CHAT = 21;
};

}  // namespace tessilon
