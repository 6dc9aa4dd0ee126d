#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessilon::platform::backend {

/// A query constraint read from its text: alternatives joined by OR, each a list
/// of comparisons joined by AND, every value a "?" bound from the arguments.
///
///   auto c = Constraint::parse("name == ? OR searchName == ?", &error);
///   auto where = c->toWhere({"tiger7", "tiger7"}, &error);
///   // {"$or":[{"name":{"$eq":"tiger7"}},{"searchName":{"$eq":"tiger7"}}]}
///
/// Arguments are only ever values: a text stays a text whatever it holds, an
/// object is refused, IN takes a list of plain values.
class Constraint {
 public:
  using Json = nlohmann::json;
  enum class Op { EQUAL, LESS, GREATER, IN };
  struct Comparison {
    std::string field;  ///< the stored name; "id" stands for the record id
    Op op = Op::EQUAL;
    std::size_t argument = 0;  ///< index into the arguments
  };
  using Conjunction = std::vector<Comparison>;

  static constexpr std::size_t MAX_TEXT = 1024;
  static constexpr std::size_t MAX_LIST = 1000;         ///< values in one IN list
  static constexpr const char* RECORD_ID = "objectId";  ///< the server's name of "id"

  /// The constraint, or none with a reason.
  [[nodiscard]] static std::optional<Constraint> parse(std::string_view text, std::string* error = nullptr);

  [[nodiscard]] std::size_t placeholders() const { return _placeholders; }
  [[nodiscard]] const std::vector<Conjunction>& alternatives() const { return _alternatives; }

  /// The server's "where" object with the arguments bound, or none with a reason
  /// (wrong count, a value that does not fit its operator).
  [[nodiscard]] std::optional<Json> toWhere(const std::vector<Json>& arguments,
                                            std::string* error = nullptr) const;
  /// Whether a stored record (its fields and "objectId") meets the constraint;
  /// the arguments must have passed toWhere.
  [[nodiscard]] bool matches(const Json& record, const std::vector<Json>& arguments) const;

 private:
  std::vector<Conjunction> _alternatives;
  std::size_t _placeholders = 0;
};

}  // namespace tessilon::platform::backend
