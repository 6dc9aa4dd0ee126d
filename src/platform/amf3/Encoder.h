#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Result.h"
#include "platform/amf3/ClassRegistry.h"
#include "platform/amf3/Value.h"

namespace tessilon::platform::amf3 {

/// Writes one AMF3 value (with everything it refers to) as bytes.
///
/// Each encode() starts fresh reference tables, like one writeObject of a byte
/// array: a text, object, array, vector, byte array or record met a second time in
/// the value is written as a reference to the first (the empty text never is), and
/// traits are written once per class and member list. Records are written as
/// sealed typed objects under their registered alias.
///
/// Fails (and writes nothing) for a record whose class is not registered, nesting
/// deeper than MAX_DEPTH, or a text or list too long for AMF3 (2^28 - 1).
class Encoder {
 public:
  static constexpr int MAX_DEPTH = 64;

  // lifecycle
  explicit Encoder(const ClassRegistry& registry = ClassRegistry::global()) : _registry(registry) {}

  // encoding
  [[nodiscard]] Result<Bytes> encode(const Value& value);

 private:
  struct Failure {
    std::string message;
  };

  void writeValue(const Value& value, int depth);
  void writeU29(std::uint32_t value);
  void writeDouble(double value);
  void writeString(const std::string& text);  ///< a UTF-8-vr, through the text table
  bool writeReference(const void* thing);     ///< true when a reference was written
  void writeLength(std::size_t length);       ///< an inline U29 length (length << 1 | 1)
  void writeTraits(const std::string& className, const std::vector<std::string>& sealed, bool dynamic);
  void writeArray(const class Array& array, int depth);
  void writeObject(const class Object& object, int depth);
  void writeVector(const class Vector& vector, int depth);
  void writeRecord(mvc::Record& record, int depth);
  void writeMembers(const std::vector<std::pair<std::string, Value>>& members, int depth);

  const ClassRegistry& _registry;                          ///< aliases of records
  Bytes _out;                                              ///< the bytes written so far
  std::unordered_map<std::string, std::uint32_t> _texts;   ///< text -> reference index
  std::unordered_map<const void*, std::uint32_t> _things;  ///< object identity -> reference index
  std::uint32_t _thingCount = 0;                           ///< inline complex values so far (dates count)
  std::map<std::string, std::uint32_t> _traits;            ///< traits key -> reference index
  /// Members made by records' describe: kept until the end so their addresses stay unique.
  std::vector<std::vector<std::pair<std::string, Value>>> _alive;
};

}  // namespace tessilon::platform::amf3
