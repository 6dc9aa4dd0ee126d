/*
 * Turns a graph of values into AMF3 bytes. encode clears the state and calls writeValue, which
 * writes a marker and hands containers to their own writers; these call writeValue again for what
 * they hold. The text, thing and traits tables number entries in the order a reader meets them, so
 * an entry must be made exactly where its inline form is written. Records are first turned into
 * named values by their class's describe and then written like sealed objects. A Failure thrown at
 * any depth ends in encode, which discards the partial output and returns a failed result.
 */
#include "platform/amf3/Encoder.h"

#include <bit>
#include <cstring>
#include <unordered_set>

#include "platform/amf3/Array.h"
#include "platform/amf3/Fields.h"
#include "platform/amf3/Markers.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Vector.h"

namespace tessilon::platform::amf3 {

Result<Bytes> Encoder::encode(const Value& value) {
  _out.clear();
  _texts.clear();
  _things.clear();
  // Counted apart from _things, because dates take an index without getting an entry in the map.
  _thingCount = 0;
  _traits.clear();
  _alive.clear();
  _out.reserve(256);
  try {
    writeValue(value, 0);
  } catch (const Failure& failure) {
    _out.clear();
    _alive.clear();
    return Result<Bytes>::failure(failure.message);
  }
  // Released only after the last write, when no address is looked up in _things any more.
  _alive.clear();
  // Moves the buffer out instead of copying it; the clear() at the start of the next call gives
  // _out a known state again.
  return std::move(_out);
}

// std::visit picks the branch at compile time for each alternative of the variant. depth counts
// the containers around the value, starting at 0.
void Encoder::writeValue(const Value& value, int depth) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Undefined>) {
          _out.push_back(Markers::UNDEFINED);
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
          _out.push_back(Markers::NULL_VALUE);
        } else if constexpr (std::is_same_v<T, bool>) {
          _out.push_back(v ? Markers::TRUE_VALUE : Markers::FALSE_VALUE);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          // An integer outside the 29-bit signed range goes out as a double, so it reads back as a
          // double: 268435455 is still an integer, 268435456 is not. The mask keeps the low 29
          // bits of a negative number, so -1 is written as 0x1FFFFFFF.
          if (v >= Markers::INTEGER_MIN && v <= Markers::INTEGER_MAX) {
            _out.push_back(Markers::INTEGER);
            writeU29(static_cast<std::uint32_t>(v) & Markers::U29_MAX);
          } else {
            _out.push_back(Markers::DOUBLE);
            writeDouble(v);
          }
        } else if constexpr (std::is_same_v<T, double>) {
          _out.push_back(Markers::DOUBLE);
          writeDouble(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          _out.push_back(Markers::STRING);
          writeString(v);
        } else if constexpr (std::is_same_v<T, Date>) {
          // dates have no identity here, but still take a place in the reference table
          _out.push_back(Markers::DATE);
          ++_thingCount;
          // The 1 marks inline data. Example: after an array (index 0) and a date (index 1), the
          // next new array gets index 2.
          writeU29(1);
          writeDouble(v.millis);
        } else {
          // Checked before the reference lookup, as in the decoder, so what passes here does not
          // fail there for its depth.
          if (depth >= MAX_DEPTH) throw Failure{"nesting deeper than " + std::to_string(MAX_DEPTH)};
          if constexpr (std::is_same_v<T, std::shared_ptr<Array>>) {
            _out.push_back(Markers::ARRAY);
            // The marker is written for references too. writeReference must run before the
            // contents, since it gives this array its index ahead of the things inside it.
            if (!writeReference(v.get())) writeArray(*v, depth + 1);
          } else if constexpr (std::is_same_v<T, std::shared_ptr<Object>>) {
            _out.push_back(Markers::OBJECT);
            if (!writeReference(v.get())) writeObject(*v, depth + 1);
          } else if constexpr (std::is_same_v<T, std::shared_ptr<Vector>>) {
            static constexpr std::uint8_t markers[] = {Markers::VECTOR_INT, Markers::VECTOR_UINT,
                                                       Markers::VECTOR_DOUBLE, Markers::VECTOR_OBJECT};
            // Indexing by kind relies on the enumerators being numbered from 0 in the order of
            // this table.
            _out.push_back(markers[static_cast<int>(v->kind)]);
            if (!writeReference(v.get())) writeVector(*v, depth + 1);
          } else if constexpr (std::is_same_v<T, std::shared_ptr<Bytes>>) {
            _out.push_back(Markers::BYTE_ARRAY);
            if (!writeReference(v.get())) {
              writeLength(v->size());
              _out.insert(_out.end(), v->begin(), v->end());
            }
          } else {
            // Makes a new alternative in Value a compile error here until it gets a branch of its
            // own.
            static_assert(std::is_same_v<T, std::shared_ptr<mvc::Record>>);
            _out.push_back(Markers::OBJECT);
            if (!writeReference(v.get())) writeRecord(*v, depth + 1);
          }
        }
      },
      value.variant());
}

// Uses the shortest form, high 7-bit groups first, with 0x80 set on bytes that have a successor.
// Example: 300 is 300 >> 7 | 0x80 = 0x82, then 300 & 0x7F = 0x2C. v must fit in 29 bits; higher
// ones would be lost without an error.
void Encoder::writeU29(std::uint32_t v) {
  if (v < 0x80) {
    _out.push_back(static_cast<std::uint8_t>(v));
  } else if (v < 0x4000) {
    _out.push_back(static_cast<std::uint8_t>(v >> 7 | 0x80));
    _out.push_back(static_cast<std::uint8_t>(v & 0x7F));
  } else if (v < 0x200000) {
    _out.push_back(static_cast<std::uint8_t>(v >> 14 | 0x80));
    _out.push_back(static_cast<std::uint8_t>((v >> 7 & 0x7F) | 0x80));
    _out.push_back(static_cast<std::uint8_t>(v & 0x7F));
  } else {
    // the fourth byte carries 8 bits
    _out.push_back(static_cast<std::uint8_t>(v >> 22 | 0x80));
    _out.push_back(static_cast<std::uint8_t>((v >> 15 & 0x7F) | 0x80));
    _out.push_back(static_cast<std::uint8_t>((v >> 8 & 0x7F) | 0x80));
    _out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  }
}

// Shifts from the top byte down, which gives big-endian output on any host.
void Encoder::writeDouble(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  for (int shift = 56; shift >= 0; shift -= 8) _out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// The low bit marks an inline length, so 5 is written as 5 << 1 | 1 = 11. The check comes before
// the cast, which could otherwise cut a large size down to a small one.
void Encoder::writeLength(std::size_t length) {
  if (length > Markers::LENGTH_MAX) throw Failure{"length " + std::to_string(length) + " too long for AMF3"};
  writeU29(static_cast<std::uint32_t>(length) << 1 | 1);
}

// The empty text is an inline length of 0 and takes no index, because the decoder does not store
// it either. Class names and member names share this table with string values.
void Encoder::writeString(const std::string& text) {
  if (text.empty()) {
    writeU29(1);
    return;
  }
  if (auto it = _texts.find(text); it != _texts.end()) {
    writeU29(it->second << 1);
    return;
  }
  writeLength(text.size());
  _out.insert(_out.end(), text.begin(), text.end());
  // The index is the table size before the insertion: the first text gets 0, and its next use is
  // written as the single byte 0.
  _texts.emplace(text, static_cast<std::uint32_t>(_texts.size()));
}

// Looks a thing up by address. When it returns false, the thing has just taken the next index and
// the caller must write its inline form at once. Entering it before its contents are written is
// what ends the recursion on a cycle.
bool Encoder::writeReference(const void* thing) {
  if (auto it = _things.find(thing); it != _things.end()) {
    writeU29(it->second << 1);
    return true;
  }
  // An index is shifted left by one when written, so it has the same upper bound as a length.
  if (_thingCount > Markers::LENGTH_MAX) throw Failure{"too many objects for AMF3"};
  _things.emplace(thing, _thingCount++);
  return false;
}

// Also writes the inline mark of the object itself, in bit 0 of the header, so callers write no
// header of their own.
void Encoder::writeTraits(const std::string& className, const std::vector<std::string>& sealed,
                          bool dynamic) {
  // one key per class, member list and dynamic flag; lengths keep names apart
  std::string key(1, dynamic ? 'd' : 's');
  auto add = [&key](const std::string& part) {
    key.append(std::to_string(part.size()));
    key.push_back(':');
    key.append(part);
  };
  // With an empty class name, the members "ab", "c" give s0:2:ab1:c, while "a", "bc" give
  // s0:1:a2:bc.
  add(className);
  for (const std::string& name : sealed) add(name);
  if (auto it = _traits.find(key); it != _traits.end()) {
    writeU29(it->second << 2 | 0b01);
    return;
  }
  // Four flag bits share the U29 with the count, so the count has 25 bits.
  if (sealed.size() > (Markers::U29_MAX >> 4)) throw Failure{"too many sealed members"};
  auto index = static_cast<std::uint32_t>(_traits.size());
  _traits.emplace(std::move(key), index);
  // Example: two sealed members on a dynamic object give 2 << 4 | 8 | 3 = 43. Bit 2 stays clear,
  // as nothing is written as externalizable.
  writeU29(static_cast<std::uint32_t>(sealed.size()) << 4 | (dynamic ? 0b1000 : 0) | 0b011);
  writeString(className);
  for (const std::string& name : sealed) writeString(name);
}

void Encoder::writeMembers(const std::vector<std::pair<std::string, Value>>& members, int depth) {
  for (const auto& [name, value] : members) {
    // the empty name ends the list, so it cannot be a member
    if (name.empty()) throw Failure{"a dynamic member with an empty name cannot be written"};
    writeString(name);
    writeValue(value, depth);
  }
  // An inline length of 0, that is, the empty name.
  writeU29(1);
}

// The decoder expects this order: dense count, named members, dense items.
void Encoder::writeArray(const Array& array, int depth) {
  writeLength(array.dense.size());
  writeMembers(array.associative.entries(), depth);
  for (const Value& item : array.dense) writeValue(item, depth);
}

// Sealed values go out without names, in the order the traits list them, so that order must match
// sealedNames. Members beyond these are written only for a dynamic object.
void Encoder::writeObject(const Object& object, int depth) {
  writeTraits(object.className, object.sealedNames, object.dynamic);
  for (const std::string& name : object.sealedNames) writeValue(object.members.get(name), depth);
  if (!object.dynamic) return;
  // Sealed members are in object.members as well; the set keeps them from being written a second
  // time with their names. Its views point into sealedNames, which outlives it.
  std::unordered_set<std::string_view> sealed(object.sealedNames.begin(), object.sealedNames.end());
  for (const auto& [name, value] : object.members.entries()) {
    if (sealed.count(name)) continue;
    if (name.empty()) throw Failure{"a dynamic member with an empty name cannot be written"};
    writeString(name);
    writeValue(value, depth);
  }
  writeU29(1);
}

void Encoder::writeVector(const Vector& vector, int depth) {
  writeLength(vector.items.size());
  _out.push_back(vector.fixed ? 1 : 0);
  auto put32 = [this](std::uint32_t bits) {
    for (int shift = 24; shift >= 0; shift -= 8) _out.push_back(static_cast<std::uint8_t>(bits >> shift));
  };
  switch (vector.kind) {
    case Vector::Kind::Int:
      for (const Value& item : vector.items) {
        auto number = item.asNumber();
        // written so that NaN fails too
        if (!number || !(*number >= -2147483648.0 && *number <= 2147483647.0))
          throw Failure{"an int vector holds a value that is not a 32-bit integer"};
        // The step through int32 drops a fraction (2.7 becomes 2) and gives negative numbers their
        // two's complement bits: -1 is written as FF FF FF FF.
        put32(static_cast<std::uint32_t>(static_cast<std::int32_t>(*number)));
      }
      break;
    case Vector::Kind::UInt:
      for (const Value& item : vector.items) {
        auto number = item.asNumber();
        if (!number || !(*number >= 0 && *number <= 4294967295.0))
          throw Failure{"a uint vector holds a value that is not a 32-bit unsigned integer"};
        put32(static_cast<std::uint32_t>(*number));
      }
      break;
    case Vector::Kind::Double:
      for (const Value& item : vector.items) {
        auto number = item.asNumber();
        if (!number) throw Failure{"a double vector holds a value that is not a number"};
        writeDouble(*number);
      }
      break;
    case Vector::Kind::Object:
      // The element type name stands between the fixed flag and the items, and goes through the
      // text table.
      writeString(vector.typeName);
      for (const Value& item : vector.items) writeValue(item, depth);
      break;
  }
}

// typeid on the reference gives the record's actual class, so a derived record is looked up under
// its own type and not that of mvc::Record.
void Encoder::writeRecord(mvc::Record& record, int depth) {
  const ClassRegistry::ClassInfo* info = _registry.byType(typeid(record));
  if (!info || !info->describe)
    throw Failure{std::string("record class not registered: ") + typeid(record).name()};
  Fields fields(_registry);
  // Fields was built without a source, so describe collects the members here instead of setting
  // them. Their call order becomes the sealed order, and the names and values below must both
  // follow it.
  info->describe(record, fields);
  std::vector<std::string> names;
  names.reserve(fields.written().size());
  for (const auto& entry : fields.written()) names.push_back(entry.first);
  writeTraits(info->alias, names, false);
  for (const auto& entry : fields.written()) writeValue(entry.second, depth);
  // Without this, a list made by describe could be freed and a later one get its address;
  // writeReference would then take the new list for the old one.
  _alive.push_back(std::move(fields.written()));
}

}  // namespace tessilon::platform::amf3
