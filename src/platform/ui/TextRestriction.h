#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessilon::platform::ui {

/// Which characters a text input accepts, from a pattern of characters and ranges:
/// "a-z0-9" allows those, "^" switches the following part to excluding ("^0-9"
/// everything but digits, "a-z^q" letters without q), "\" takes the next character as
/// it is ("\-" a dash, "\^" a caret, "\\" a backslash). An empty pattern allows all.
class TextRestriction {
 public:
  TextRestriction() = default;
  explicit TextRestriction(std::string_view pattern);

  [[nodiscard]] bool allows(char32_t c) const;
  [[nodiscard]] bool empty() const { return _parts.empty(); }

 private:
  struct Part {
    char32_t first, last;
    bool exclude;
  };
  std::vector<Part> _parts;  ///< in pattern order
  bool _hasInclude = false;  ///< without an including part everything not excluded is allowed
};

}  // namespace tessilon::platform::ui
