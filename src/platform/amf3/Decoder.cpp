/*
 * Turns AMF3 bytes into a graph of values by recursive descent. decode resets the state and calls
 * readValue, which picks a reader by the marker byte; the readers of arrays, objects and object
 * vectors call readValue again for their contents. They share one cursor and three tables (texts,
 * things, traits) indexed by order of first appearance, so entries must be added just as the
 * writer counted them. A reader gives up through fail, which throws up to decode, where it becomes
 * a failed result. Before a good result goes out, things read but no longer reachable are emptied
 * so their cycles can be freed.
 */
#include "platform/amf3/Decoder.h"

#include <bit>
#include <unordered_set>

#include "platform/amf3/Array.h"
#include "platform/amf3/Fields.h"
#include "platform/amf3/Graph.h"
#include "platform/amf3/Markers.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Vector.h"

namespace tessilon::platform::amf3 {

namespace {
// Thrown by fail and caught in decode, so the readers in between need no error returns.
struct DecodeFailure {
  std::string message;
};
}  // namespace

// Resetting the state first lets one decoder be used again: indices from an earlier input must not
// resolve in this one. _position is left standing afterwards, because consumed() reports it.
Result<Value> Decoder::decode(std::span<const std::uint8_t> bytes) {
  _in = bytes;
  _position = 0;
  _mayDrop = false;
  _textBytes = 0;
  _texts.clear();
  _things.clear();
  _traits.clear();
  try {
    Value value = readValue(0);
    dropUnreachable(value);
    return value;
  } catch (const DecodeFailure& failure) {
    // what was built so far may hold cycles; nobody else has it yet
    for (const Value& thing : _things) Graph::clear(thing, _registry);
    // Cleared after the loop, since the table still owns the things being emptied.
    _things.clear();
    return Result<Value>::failure(failure.message + " (at byte " + std::to_string(_position) + ")");
  }
}

// The old value has to be looked up before set replaces it.
void Decoder::setMember(Members& members, std::string name, Value value) {
  if (const Value* old = members.find(name); old && Graph::identity(*old)) _mayDrop = true;
  members.set(std::move(name), std::move(value));
}

// Must run after the whole value is read, when _things is complete. With _mayDrop unset, what was
// read still hangs from the root, so the walk over the graph is skipped.
void Decoder::dropUnreachable(const Value& root) {
  if (!_mayDrop) {
    _things.clear();
    return;
  }
  // Records take only the members they know, and a repeated name replaces a value,
  // so some things read may be dropped; one in a cycle would never be freed.
  // Emptying each dropped thing breaks every cycle that runs through one.
  // (`kept` also holds lists that records' describe made afresh; keeping them alive
  // until the end keeps their addresses from being taken by a thing read.)
  std::vector<Value> kept = Graph::nodes(root, _registry);
  // Things are compared by address, not by content: two equal arrays are still two things.
  std::unordered_set<const void*> reachable;
  reachable.reserve(kept.size());
  for (const Value& node : kept) reachable.insert(Graph::identity(node));
  // For example, an array that contains itself and is then replaced by a repeated member name is
  // held by _things and by its own item. It is not in reachable, so it is emptied here, and
  // clearing the table then frees it.
  for (const Value& thing : _things)
    if (!reachable.count(Graph::identity(thing))) Graph::clear(thing, _registry);
  _things.clear();
}

// Referenced texts and sealed names are charged before they are copied, so the limit stops the
// allocation itself. A total equal to the limit still passes.
void Decoder::charge(std::size_t textBytes) {
  _textBytes += textBytes;
  if (_textBytes > _maxTextBytes) fail("more than " + std::to_string(_maxTextBytes) + " bytes of text");
}

void Decoder::fail(const std::string& message) const { throw DecodeFailure{message}; }

// depth counts the containers around this value, starting at 0, so 64 containers may nest and the
// 65th fails. Scalars and dates are read at any depth.
Value Decoder::readValue(int depth) {
  std::uint8_t marker = readByte();
  switch (marker) {
    case Markers::UNDEFINED:
      return Undefined{};
    case Markers::NULL_VALUE:
      return nullptr;
    case Markers::FALSE_VALUE:
      return false;
    case Markers::TRUE_VALUE:
      return true;
    case Markers::INTEGER: {
      // Example: raw 0x1FFFFFFF has the sign bit 0x10000000 set, so 536870911 - 536870912 gives
      // -1, while 5 stays 5.
      std::uint32_t raw = readU29();
      // 29-bit two's complement
      return static_cast<std::int32_t>(raw & 0x10000000 ? static_cast<std::int64_t>(raw) - 0x20000000 : raw);
    }
    case Markers::DOUBLE:
      return readDouble();
    case Markers::STRING:
      return readString();
    case Markers::DATE: {
      // The low bit of a header tells inline data (1) from a table reference (0), here and for the
      // containers below.
      std::uint32_t header = readU29();
      return header & 1 ? readDate(header) : readReference(header);
    }
    case Markers::ARRAY:
    case Markers::OBJECT:
    case Markers::BYTE_ARRAY:
    case Markers::VECTOR_INT:
    case Markers::VECTOR_UINT:
    case Markers::VECTOR_DOUBLE:
    case Markers::VECTOR_OBJECT: {
      // Checked before the header is read, so even a reference fails at this depth; the encoder
      // checks in the same order.
      if (depth >= MAX_DEPTH) fail("nesting deeper than " + std::to_string(MAX_DEPTH));
      std::uint32_t header = readU29();
      if (!(header & 1)) return readReference(header);
      if (marker == Markers::ARRAY) return readArray(header, depth + 1);
      if (marker == Markers::OBJECT) return readObject(header, depth + 1);
      if (marker == Markers::BYTE_ARRAY) return readBytes(header);
      return readVector(marker, header, depth + 1);
    }
    case Markers::XML_DOC:
    case Markers::XML:
      fail("XML values are not supported");
    case Markers::DICTIONARY:
      fail("dictionaries are not supported");
    default:
      fail("unknown type marker " + std::to_string(marker));
  }
}

std::uint8_t Decoder::readByte() {
  if (_position >= _in.size()) fail("data ends early");
  return _in[_position++];
}

// The first three bytes give 7 bits each, a set high bit meaning that more follow; a fourth gives
// all 8, for 29 bits in total. Example: 82 2C gives 2, then 2 << 7 | 0x2C = 300.
std::uint32_t Decoder::readU29() {
  std::uint32_t value = 0;
  for (int i = 0; i < 3; ++i) {
    std::uint8_t byte = readByte();
    if (!(byte & 0x80)) return value << 7 | byte;
    value = value << 7 | (byte & 0x7F);
  }
  return value << 8 | readByte();
}

// Puts the bits together from the most significant byte down, so the host's byte order does not
// matter. One check covers the eight direct reads of the loop. Example: 3F F0 and six zero bytes
// give 1.0.
double Decoder::readDouble() {
  if (_in.size() - _position < 8) fail("data ends early");
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | _in[_position++];
  return std::bit_cast<double>(bits);
}

// String values, class names and member names all come through here and share one table, so an
// added or skipped read would shift later references.
std::string Decoder::readString() {
  std::uint32_t header = readU29();
  if (!(header & 1)) {
    std::uint32_t index = header >> 1;
    if (index >= _texts.size()) fail("text reference " + std::to_string(index) + " not yet defined");
    charge(_texts[index].size());
    return _texts[index];
  }
  std::size_t length = countOf(header, 1);
  std::string text(reinterpret_cast<const char*>(_in.data() + _position), length);
  _position += length;
  charge(length);
  // The empty text takes no index, just as in the encoder.
  if (!text.empty()) _texts.push_back(text);
  return text;
}

// Dividing the bytes left, instead of multiplying the count, avoids overflow; minimumBytesEach
// must not be 0. With 20 bytes left and 8 per item, a count of 2 passes and 3 fails. Callers rely
// on this before they reserve memory or copy blocks.
std::size_t Decoder::countOf(std::uint32_t header, std::size_t minimumBytesEach) {
  std::size_t count = header >> 1;
  if (count > (_in.size() - _position) / minimumBytesEach)
    fail("length " + std::to_string(count) + " longer than the data left");
  return count;
}

// The entry may be a container whose contents are still being read: that is how a cycle closes.
Value Decoder::readReference(std::uint32_t header) {
  std::uint32_t index = header >> 1;
  if (index >= _things.size()) fail("object reference " + std::to_string(index) + " not yet defined");
  return _things[index];
}

Value Decoder::readDate(std::uint32_t) {
  Value date = Date{readDouble()};
  // Dates take an index too; without this entry, later references would be off by one.
  _things.push_back(date);
  return date;
}

Value Decoder::readArray(std::uint32_t header, int depth) {
  std::size_t count = countOf(header, 1);
  auto array = std::make_shared<Array>();
  // Entered before the contents are read, so nested values can refer back to this array and get
  // higher indices than it.
  _things.emplace_back(array);
  // Named members come first and end with an empty name; the dense items follow.
  for (std::string name = readString(); !name.empty(); name = readString()) {
    Value value = readValue(depth);
    setMember(array->associative, std::move(name), std::move(value));
  }
  // no reserve: the count is only checked against the input, not yet met
  for (std::size_t i = 0; i < count; ++i) array->dense.push_back(readValue(depth));
  return array;
}

// Bit 0 was tested by readValue. Bit 1 clear means a traits reference, bit 2 means externalizable,
// bit 3 dynamic, and the rest is the sealed count. Example: 0x2B is 0b101011, so inline and
// dynamic with 0x2B >> 4 = 2 sealed members; header 5 refers to entry 5 >> 2 = 1.
std::shared_ptr<const Decoder::Traits> Decoder::readTraits(std::uint32_t header) {
  if (!(header & 0b10)) {
    std::uint32_t index = header >> 2;
    if (index >= _traits.size()) fail("traits reference " + std::to_string(index) + " not yet defined");
    return _traits[index];
  }
  if (header & 0b100) {
    std::string className = readString();
    fail("externalizable class \"" + className + "\" is not supported");
  }
  auto traits = std::make_shared<Traits>();
  traits->dynamic = header & 0b1000;
  std::size_t count = header >> 4;
  // each sealed member needs a name and a value of at least one byte each
  if (count > (_in.size() - _position) / 2) fail("sealed member count longer than the data left");
  traits->className = readString();
  traits->sealed.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    traits->sealed.push_back(readString());
    traits->nameBytes += traits->sealed.back().size();
  }
  // Only texts were read since the header, so no other traits can have taken this index.
  _traits.push_back(traits);
  return traits;
}

// A registered class with both create and describe yields a record, anything else an Object with
// the members as read. Either way the sealed values come first, without names and in traits order,
// then name and value pairs up to an empty name.
Value Decoder::readObject(std::uint32_t header, int depth) {
  std::shared_ptr<const Traits> traits = readTraits(header);
  // every object copies its member names
  charge(traits->nameBytes);
  const ClassRegistry::ClassInfo* info =
      traits->className.empty() ? nullptr : _registry.byAlias(traits->className);
  if (info && info->create && info->describe) {
    std::shared_ptr<mvc::Record> record = info->create();
    if (!record) fail("the factory of \"" + traits->className + "\" made no record");
    // A nested value can now hold this record while its fields still have their initial values;
    // describe fills in the same object later.
    _things.emplace_back(record);
    Members members;
    for (const std::string& name : traits->sealed) setMember(members, name, readValue(depth));
    if (traits->dynamic) {
      for (std::string name = readString(); !name.empty(); name = readString()) {
        Value value = readValue(depth);
        setMember(members, std::move(name), std::move(value));
      }
    }
    // the record may keep only some of what was read
    for (const auto& entry : members.entries())
      if (Graph::identity(entry.second)) _mayDrop = true;
    // Built once all members are read, because describe asks for them by name and in its own
    // order.
    Fields fields(_registry, members);
    info->describe(*record, fields);
    return record;
  }
  auto object = std::make_shared<Object>(traits->className, traits->dynamic);
  object->sealedNames = traits->sealed;
  _things.emplace_back(object);
  for (const std::string& name : traits->sealed) setMember(object->members, name, readValue(depth));
  if (traits->dynamic) {
    for (std::string name = readString(); !name.empty(); name = readString()) {
      Value value = readValue(depth);
      setMember(object->members, std::move(name), std::move(value));
    }
  }
  return object;
}

Value Decoder::readVector(std::uint8_t marker, std::uint32_t header, int depth) {
  static constexpr std::size_t itemSizes[] = {4, 4, 8, 1};
  static constexpr Vector::Kind kinds[] = {Vector::Kind::Int, Vector::Kind::UInt, Vector::Kind::Double,
                                           Vector::Kind::Object};
  // Serves as an index because the four vector markers are consecutive, in the order of both
  // tables above.
  int which = marker - Markers::VECTOR_INT;
  auto vector = std::make_shared<Vector>(kinds[which]);
  vector->fixed = readByte() != 0;
  std::size_t count = countOf(header, itemSizes[which]);
  _things.emplace_back(vector);
  // No bounds check here: countOf has already proved 4 bytes for each item.
  auto read32 = [this] {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | _in[_position++];
    return bits;
  };
  switch (vector->kind) {
    case Vector::Kind::Int:
      vector->items.reserve(count);
      for (std::size_t i = 0; i < count; ++i) vector->items.emplace_back(static_cast<std::int32_t>(read32()));
      break;
    case Vector::Kind::UInt:
      vector->items.reserve(count);
      // Held as double because an int32 could not take values above 2147483647.
      for (std::size_t i = 0; i < count; ++i) vector->items.emplace_back(static_cast<double>(read32()));
      break;
    case Vector::Kind::Double:
      vector->items.reserve(count);
      for (std::size_t i = 0; i < count; ++i) vector->items.emplace_back(readDouble());
      break;
    case Vector::Kind::Object:
      vector->typeName = readString();
      for (std::size_t i = 0; i < count; ++i) vector->items.push_back(readValue(depth));
      break;
  }
  return vector;
}

// The length check must come before the iterators are formed, or the end could lie beyond the
// input.
Value Decoder::readBytes(std::uint32_t header) {
  std::size_t length = countOf(header, 1);
  auto bytes = std::make_shared<Bytes>(_in.begin() + static_cast<std::ptrdiff_t>(_position),
                                       _in.begin() + static_cast<std::ptrdiff_t>(_position + length));
  _position += length;
  _things.emplace_back(bytes);
  return bytes;
}

}  // namespace tessilon::platform::amf3
