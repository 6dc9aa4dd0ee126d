#pragma once

#include "webservice/IRandomSource.h"

namespace tessilon::tools::webservice {

/// The kernel's random bytes (getrandom), fit for salts and account ids.
class SystemRandomSource final : public IRandomSource {
 public:
  /// Throws std::runtime_error when the kernel gives no random bytes.
  void fill(std::span<std::uint8_t> bytes) override;
};

}  // namespace tessilon::tools::webservice
