/*
 * Asks the game backend for its time and hands on either the epoch milliseconds or the error's
 * message and status; a handler left empty is skipped.
 */
#include "tessilon/model/online/BackendServerTime.h"

#include "tessilon/model/online/GameBackend.h"

namespace tessilon {

void BackendServerTime::requestServerTime(ResultHandler onResult, ErrorHandler onError) {
  GameBackend::backend().serverTime(
      [onResult = std::move(onResult)](std::int64_t epochMs) {
        if (onResult) onResult(epochMs);
      },
      [onError = std::move(onError)](const platform::backend::BackendError& error) {
        if (onError) onError(error.message, error.status);
      });
}

}  // namespace tessilon
