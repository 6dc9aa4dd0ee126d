#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "tessilon/model/messages/MessageIdentifier.h"

namespace tessilon {

/// The kinds of in-app and push messages as a closed type; the values are the wire
/// numbers (`MessageIdentifier`) that pushes, thread messages and stored messages
/// carry. Handlers switch over it without a default, so a new kind cannot be left
/// out unnoticed.
enum class MessageKind : std::int32_t {
  CHALLENGED = MessageIdentifier::CHALLENGED,
  CHALLENGE_CANCELED = MessageIdentifier::CHALLENGE_CANCELED,
  CHALLENGE_DECLINED = MessageIdentifier::CHALLENGE_DECLINED,
  ADDED_AS_FRIEND = MessageIdentifier::ADDED_AS_FRIEND,
  GAME_WON = MessageIdentifier::GAME_WON,
  GAME_LOST = MessageIdentifier::GAME_LOST,
  GAME_ABORTED = MessageIdentifier::GAME_ABORTED,
  GAME_TIMED_OUT_ENEMY = MessageIdentifier::GAME_TIMED_OUT_ENEMY,
  GAME_MY_TURN = MessageIdentifier::GAME_MY_TURN,
  GAME_TIMED_OUT_SELF = MessageIdentifier::GAME_TIMED_OUT_SELF,
  REMOVED_AS_FRIEND = MessageIdentifier::REMOVED_AS_FRIEND,
  CHAT = MessageIdentifier::CHAT,
};

/// The kind a wire number names; none for 0 (a plain message) and for any number
/// no kind has, as a newer peer may send.
[[nodiscard]] constexpr std::optional<MessageKind> messageKindOf(std::int64_t wire) {
  if (wire < std::numeric_limits<std::int32_t>::min() || wire > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  const auto kind = static_cast<MessageKind>(static_cast<std::int32_t>(wire));
  switch (kind) {
    case MessageKind::CHALLENGED:
    case MessageKind::CHALLENGE_CANCELED:
    case MessageKind::CHALLENGE_DECLINED:
    case MessageKind::ADDED_AS_FRIEND:
    case MessageKind::GAME_WON:
    case MessageKind::GAME_LOST:
    case MessageKind::GAME_ABORTED:
    case MessageKind::GAME_TIMED_OUT_ENEMY:
    case MessageKind::GAME_MY_TURN:
    case MessageKind::GAME_TIMED_OUT_SELF:
    case MessageKind::REMOVED_AS_FRIEND:
    case MessageKind::CHAT:
      return kind;
  }
  return std::nullopt;
}

}  // namespace tessilon
