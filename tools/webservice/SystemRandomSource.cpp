/*
 * Fills the whole span from getrandom() in a loop, since one call may deliver fewer bytes than
 * asked for or be interrupted by a signal.
 */
#include "webservice/SystemRandomSource.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace tessilon::tools::webservice {

void SystemRandomSource::fill(std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + done, bytes.size() - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("getrandom failed");
    }
    done += static_cast<std::size_t>(got);
  }
}

}  // namespace tessilon::tools::webservice
