// tessilon_rules_check: one JSON request per line on standard input, one JSON
// answer per line on standard output (HandOverCheck::answer). A line that is too
// long or does not read is answered as refused; the process ends with its input.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "tessilon/model/online/HandOverCheck.h"

namespace {
constexpr std::size_t MAX_LINE = 1 << 20;  // a stored record is at most 16 KB; two of them fit many times
}

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    nlohmann::json reply;
    if (line.size() > MAX_LINE) {
      reply = {{"ok", false}, {"reason", "the request is too long"}};
    } else {
      const auto request = nlohmann::json::parse(line, nullptr, false);
      if (request.is_discarded()) {
        reply = {{"ok", false}, {"reason", "the request does not read"}};
      } else {
        try {
          reply = tessilon::HandOverCheck::answer(request);
        } catch (const std::exception&) {
          reply = {{"ok", false}, {"reason", "the request could not be checked"}};
        }
      }
    }
    std::cout << reply.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
  }
  return 0;
}
