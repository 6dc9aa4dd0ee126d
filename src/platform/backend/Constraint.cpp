/*
 * Turns a constraint text into alternatives of comparisons, then either binds arguments to them as
 * the server's query object or tests a record in memory. Parsing walks the text once with a cursor
 * and numbers the placeholders as it meets them; those numbers later index the argument list in
 * both toWhere and matches. Values are checked in toWhere, not in parse, so matches relies on
 * arguments that have passed there. Failures return none and fill the error text when the caller
 * gave one.
 */
#include "platform/backend/Constraint.h"

#include <cctype>

namespace tessilon::platform::backend {

namespace {

constexpr std::size_t MAX_FIELD = 64;

void fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

class Reader {
 public:
  // Keeps only a view, so the text must outlive the reader.
  explicit Reader(std::string_view text) : _text(text) {}

  void skipSpace() {
    while (_at < _text.size() && std::isspace(static_cast<unsigned char>(_text[_at]))) ++_at;
  }
  [[nodiscard]] bool done() {
    skipSpace();
    return _at >= _text.size();
  }
  /// A field name: a letter first, then letters, digits and underscores.
  std::optional<std::string> field() {
    skipSpace();
    const std::size_t start = _at;
    // Nothing but space is consumed on this failure, so position() points at the offending
    // character.
    if (_at >= _text.size() || !std::isalpha(static_cast<unsigned char>(_text[_at]))) return std::nullopt;
    while (_at < _text.size() && (std::isalnum(static_cast<unsigned char>(_text[_at])) || _text[_at] == '_'))
      ++_at;
    if (_at - start > MAX_FIELD) return std::nullopt;
    return std::string(_text.substr(start, _at - start));
  }
  /// A symbol or an upper-case word that must stand alone.
  bool take(std::string_view token) {
    // skipSpace never moves past the end, so substr gets a valid start even when the text is used
    // up.
    skipSpace();
    if (_text.substr(_at, token.size()) != token) return false;
    const std::size_t end = _at + token.size();
    // Words need a boundary: "IN" is not taken from "INDEX", while symbols may touch what follows,
    // as in "a ==?".
    if (std::isalpha(static_cast<unsigned char>(token.front())) && end < _text.size() &&
        (std::isalnum(static_cast<unsigned char>(_text[end])) || _text[end] == '_'))
      return false;
    _at = end;
    return true;
  }
  [[nodiscard]] std::size_t position() const { return _at; }

 private:
  std::string_view _text;
  std::size_t _at = 0;
};

// Null, arrays and objects are refused, so a bound value cannot bring operators of its own into
// the query.
bool isPlainValue(const nlohmann::json& value) {
  return value.is_string() || value.is_number() || value.is_boolean();
}

const char* serverOperator(Constraint::Op op) {
  switch (op) {
    case Constraint::Op::EQUAL:
      return "$eq";
    case Constraint::Op::LESS:
      return "$lt";
    case Constraint::Op::GREATER:
      return "$gt";
    case Constraint::Op::IN:
      return "$in";
  }
  return "$eq";
}

/// Numbers with numbers, texts with texts; anything else does not compare.
std::optional<int> compare(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) {
    // Both sides become doubles, so 3 equals 3.0.
    const double x = a.get<double>();
    const double y = b.get<double>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (a.is_string() && b.is_string()) {
    const auto& x = a.get_ref<const std::string&>();
    const auto& y = b.get_ref<const std::string&>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // Booleans can be equal but have no order: true against false gives none, which fails LESS and
  // GREATER as well as EQUAL.
  if (a.is_boolean() && b.is_boolean() && a.get<bool>() == b.get<bool>()) return 0;
  return std::nullopt;
}

}  // namespace

std::optional<Constraint> Constraint::parse(std::string_view text, std::string* error) {
  if (text.size() > MAX_TEXT) {
    fail(error, "constraint too long");
    return std::nullopt;
  }
  Constraint out;
  Reader reader(text);
  // Collects one run of AND until an OR or the end closes it. "a == ? AND b > ? OR c IN ?" becomes
  // [a, b] and [c], with arguments 0, 1 and 2.
  Conjunction current;
  while (true) {
    auto field = reader.field();
    if (!field) {
      fail(error, "field name expected at " + std::to_string(reader.position()));
      return std::nullopt;
    }
    Comparison comparison;
    comparison.field = *field == "id" ? RECORD_ID : *field;
    if (reader.take("==")) {
      comparison.op = Op::EQUAL;
    } else if (reader.take("<")) {
      // There is no "<=": the "<" is taken and the "?" check then stops at the "=".
      comparison.op = Op::LESS;
    } else if (reader.take(">")) {
      comparison.op = Op::GREATER;
    } else if (reader.take("IN")) {
      comparison.op = Op::IN;
    } else {
      fail(error, "operator expected at " + std::to_string(reader.position()));
      return std::nullopt;
    }
    if (!reader.take("?")) {
      fail(error, "\"?\" expected at " + std::to_string(reader.position()));
      return std::nullopt;
    }
    comparison.argument = out._placeholders++;
    current.push_back(std::move(comparison));
    // Tested before the connectives, so a text ending in AND or OR goes round again and fails in
    // field().
    if (reader.done()) break;
    if (reader.take("AND")) continue;
    if (reader.take("OR")) {
      out._alternatives.push_back(std::move(current));
      current.clear();
      continue;
    }
    fail(error, "AND or OR expected at " + std::to_string(reader.position()));
    return std::nullopt;
  }
  // The last run has no OR after it to store it. It holds at least one comparison, so a parsed
  // constraint has no empty alternative.
  out._alternatives.push_back(std::move(current));
  return out;
}

std::optional<nlohmann::json> Constraint::toWhere(const std::vector<Json>& arguments,
                                                  std::string* error) const {
  // An exact count keeps every argument index below in range.
  if (arguments.size() != _placeholders) {
    fail(error, "the constraint has " + std::to_string(_placeholders) + " places for " +
                    std::to_string(arguments.size()) + " values");
    return std::nullopt;
  }
  Json alternatives = Json::array();
  for (const auto& conjunction : _alternatives) {
    Json where = Json::object();
    for (const auto& comparison : conjunction) {
      const Json& value = arguments[comparison.argument];
      if (comparison.op == Op::IN) {
        if (!value.is_array() || value.size() > MAX_LIST) {
          fail(error,
               comparison.field + " IN needs a list of at most " + std::to_string(MAX_LIST) + " values");
          return std::nullopt;
        }
        for (const auto& item : value) {
          if (!isPlainValue(item)) {
            fail(error, comparison.field + " IN takes texts, numbers and Booleans only");
            return std::nullopt;
          }
        }
      } else if (!isPlainValue(value)) {
        fail(error, comparison.field + " compares with a text, a number or a Boolean only");
        return std::nullopt;
      }
      // Comparisons on one field share one object: "a > ? AND a < ?" with 1 and 5 gives
      // {"a":{"$gt":1,"$lt":5}}.
      Json& ops = where[comparison.field];
      const char* op = serverOperator(comparison.op);
      // A second value under the same operator would overwrite the first and silently widen the
      // query.
      if (ops.contains(op)) {
        fail(error, comparison.field + " is compared twice the same way");
        return std::nullopt;
      }
      ops[op] = value;
    }
    alternatives.push_back(std::move(where));
  }
  // A single alternative needs no "$or" wrapper.
  if (alternatives.size() == 1) return alternatives.front();
  return Json{{"$or", std::move(alternatives)}};
}

bool Constraint::matches(const Json& record, const std::vector<Json>& arguments) const {
  for (const auto& conjunction : _alternatives) {
    bool all = true;
    for (const auto& comparison : conjunction) {
      const auto found = record.find(comparison.field);
      // A missing field fails the whole conjunction, and so does an argument index past the list,
      // instead of being read out of range.
      if (found == record.end() || comparison.argument >= arguments.size()) {
        all = false;
        break;
      }
      const Json& value = arguments[comparison.argument];
      bool meets = false;
      switch (comparison.op) {
        case Op::EQUAL:
          // An empty optional equals no number, so values of unlike types fail here and in the
          // cases below.
          meets = compare(*found, value) == 0;
          break;
        case Op::LESS:
          meets = compare(*found, value) == -1;
          break;
        case Op::GREATER:
          meets = compare(*found, value) == 1;
          break;
        case Op::IN:
          // An empty list leaves meets false, so it matches no record.
          for (const auto& item : value)
            if (compare(*found, item) == 0) meets = true;
          break;
      }
      if (!meets) {
        all = false;
        break;
      }
    }
    if (all) return true;
  }
  return false;
}

}  // namespace tessilon::platform::backend
