/*
 * Turns a registration into one posted error call, so the handler runs from the loop.
 */
#include "platform/push/UnsupportedPush.h"

namespace tessilon::platform::push {

void UnsupportedPush::registerDevice(const std::string&, TokenHandler, ErrorHandler onError) {
  if (!onError || !_post) return;
  _post([onError = std::move(onError)] { onError(NOT_SUPPORTED); });
}

}  // namespace tessilon::platform::push
