/*
 * Reads a value that may hold one of several types, giving a fallback, an empty result or nullptr
 * when it holds another. Only numbers convert: asInt, toInt and asDouble accept both int and
 * double, but strings are not parsed and booleans do not count as numbers. toString renders a
 * value as text and calls itself for the items of lists and maps.
 */
#include "platform/mvc/Body.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace tessilon::platform::mvc {

bool Body::asBool(bool fallback) const {
  if (auto* b = std::get_if<bool>(&_value)) return *b;
  return fallback;
}

namespace {
// Whether a double truncates to an int without overflow (NaN is not).
bool truncatesToInt(double value) {
  // The bounds are exclusive and lie one beyond the int range because the cast drops the fraction:
  // with a 32-bit int, 2147483647.9 passes and becomes 2147483647, while 2147483648.0 does not.
  return value > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
         value < static_cast<double>(std::numeric_limits<int>::max()) + 1.0;
}
}  // namespace

int Body::asInt(int fallback) const {
  if (auto* i = std::get_if<int>(&_value)) return *i;
  if (auto* d = std::get_if<double>(&_value); d && truncatesToInt(*d)) return static_cast<int>(*d);
  return fallback;
}

std::optional<int> Body::toInt() const {
  if (auto* i = std::get_if<int>(&_value)) return *i;
  // Only whole doubles convert: 3.0 gives 3, but 3.5 gives nullopt where asInt would give 3.
  if (auto* d = std::get_if<double>(&_value); d && truncatesToInt(*d) && std::trunc(*d) == *d)
    return static_cast<int>(*d);
  return std::nullopt;
}

double Body::asDouble(double fallback) const {
  if (auto* d = std::get_if<double>(&_value)) return *d;
  if (auto* i = std::get_if<int>(&_value)) return *i;
  return fallback;
}

const std::string& Body::asString() const {
  // Static, so that the returned reference outlives the call when there is no string to refer to.
  static const std::string empty;
  if (auto* s = std::get_if<std::string>(&_value)) return *s;
  return empty;
}

std::shared_ptr<Record> Body::asRecord() const {
  if (auto* r = std::get_if<std::shared_ptr<Record>>(&_value)) return *r;
  return nullptr;
}

std::shared_ptr<BodyList> Body::list() const {
  if (auto* l = std::get_if<std::shared_ptr<BodyList>>(&_value)) return *l;
  return nullptr;
}

std::shared_ptr<BodyMap> Body::map() const {
  if (auto* m = std::get_if<std::shared_ptr<BodyMap>>(&_value)) return *m;
  return nullptr;
}

// A missing key and a value that is not a map both give an empty Body, so lookups can be chained
// without checks between them. The result is a copy; assigning to it leaves the map unchanged.
Body Body::operator[](const std::string& key) const {
  auto m = map();
  if (!m) return {};
  auto it = m->find(key);
  return it == m->end() ? Body{} : it->second;
}

std::string Body::toString() const {
  std::ostringstream out;
  struct Visitor {
    std::ostringstream& out;
    void operator()(std::monostate) const { out << "none"; }
    void operator()(bool b) const { out << (b ? "true" : "false"); }
    void operator()(int i) const { out << i; }
    // Default stream formatting keeps six significant digits: 0.1234567 prints as 0.123457, and
    // 3.0 prints as 3, just like an int.
    void operator()(double d) const { out << d; }
    void operator()(const std::string& s) const { out << s; }
    void operator()(const std::shared_ptr<Record>& r) const { out << (r ? "[object]" : "null"); }
    void operator()(const std::shared_ptr<BodyList>& l) const {
      out << "[";
      for (size_t i = 0; l && i < l->size(); ++i) out << (i ? "," : "") << (*l)[i].toString();
      out << "]";
    }
    void operator()(const std::shared_ptr<BodyMap>& m) const {
      out << "{";
      bool first = true;
      for (const auto& [k, v] : *m) {
        out << (first ? "" : ",") << k << ":" << v.toString();
        first = false;
      }
      out << "}";
    }
  };
  std::visit(Visitor{out}, _value);
  return out.str();
}

}  // namespace tessilon::platform::mvc
