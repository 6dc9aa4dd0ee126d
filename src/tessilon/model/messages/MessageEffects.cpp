/*
 * Pairs each banner request with the body its receiver expects, so that senders need not know the
 * notification texts or body keys.
 */
#include "tessilon/model/messages/MessageEffects.h"

#include "tessilon/model/constants/notifications/EffectNotifications.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyMap;

MessageEffects::Send MessageEffects::error(const std::string& message, double duration) {
  // The keys "message" and "duration" are matched as text and must stay the same in error and
  // info.
  return {EffectNotifications::SHOW_ERROR_MESSAGE,
          Body(BodyMap{{"message", message}, {"duration", duration}})};
}

MessageEffects::Send MessageEffects::info(const std::string& message, double duration) {
  return {EffectNotifications::SHOW_INFO_MESSAGE,
          Body(BodyMap{{"message", message}, {"duration", duration}})};
}

MessageEffects::Send MessageEffects::busy(const std::string& message) {
  return {EffectNotifications::SHOW_BUSY_MESSAGE, Body(message)};
}

// The empty body means it cannot name a particular busy text.
MessageEffects::Send MessageEffects::hideBusy() { return {EffectNotifications::HIDE_BUSY_MESSAGE, Body()}; }

}  // namespace tessilon
