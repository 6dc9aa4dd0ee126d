#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/amf3/ClassRegistry.h"
#include "platform/amf3/Value.h"

namespace tessilon::platform::amf3 {

/// Reads one AMF3 value from the start of some bytes.
///
/// Typed objects of a registered alias come back as new records of their class
/// (members read by name through the class's describe); other typed objects (of
/// unknown aliases, or of an interface's) come back as dynamic Objects that keep
/// their alias, sealed names and members.
/// References come back as the same shared object, so shared records and cycles
/// are rebuilt as they were written.
///
/// Hostile bytes get an error, never a crash or a hang: truncated data, unknown
/// markers, references to entries not yet read, lengths beyond the remaining
/// input, nesting deeper than MAX_DEPTH, more text than MAX_TEXT_BYTES,
/// externalizable traits (their format is the class's own), dictionaries and XML
/// (not used here).
class Decoder {
 public:
  static constexpr int MAX_DEPTH = 64;
  /// Texts are copied where they are referenced, so a few bytes can ask for much
  /// text; one decode makes at most this many bytes of it unless told otherwise.
  static constexpr std::size_t MAX_TEXT_BYTES = std::size_t{64} << 20;

  // lifecycle
  explicit Decoder(const ClassRegistry& registry = ClassRegistry::global(),
                   std::size_t maxTextBytes = MAX_TEXT_BYTES)
      : _registry(registry), _maxTextBytes(maxTextBytes) {}

  // decoding
  /// The value at the start of the bytes; bytes behind it are left alone.
  [[nodiscard]] Result<Value> decode(std::span<const std::uint8_t> bytes);
  /// How many bytes the last successful decode() read.
  [[nodiscard]] std::size_t consumed() const { return _position; }

 private:
  struct Traits {
    std::string className;
    bool dynamic = false;
    std::vector<std::string> sealed;
    std::size_t nameBytes = 0;  ///< of the sealed names together
  };

  Value readValue(int depth);
  std::uint8_t readByte();
  std::uint32_t readU29();
  double readDouble();
  std::string readString();
  /// The length of an inline header, checked against the input left.
  std::size_t countOf(std::uint32_t header, std::size_t minimumBytesEach);
  Value readReference(std::uint32_t header);
  Value readDate(std::uint32_t header);
  Value readArray(std::uint32_t header, int depth);
  Value readObject(std::uint32_t header, int depth);
  Value readVector(std::uint8_t marker, std::uint32_t header, int depth);
  Value readBytes(std::uint32_t header);
  std::shared_ptr<const Traits> readTraits(std::uint32_t header);
  /// Sets a member, noting when a repeated name drops a shared thing.
  void setMember(class Members& members, std::string name, Value value);
  /// Breaks cycles through things read but not reachable from the result.
  void dropUnreachable(const Value& root);
  /// Counts text made; fails beyond the limit.
  void charge(std::size_t textBytes);
  [[noreturn]] void fail(const std::string& message) const;

  const ClassRegistry& _registry;                      ///< aliases of records
  std::size_t _maxTextBytes;                           ///< the text limit of one decode
  std::span<const std::uint8_t> _in;                   ///< the input
  std::size_t _position = 0;                           ///< next byte to read
  bool _mayDrop = false;                               ///< whether some thing read may be unreachable
  std::size_t _textBytes = 0;                          ///< text made so far
  std::vector<std::string> _texts;                     ///< text reference table
  std::vector<Value> _things;                          ///< object reference table
  std::vector<std::shared_ptr<const Traits>> _traits;  ///< traits reference table
};

}  // namespace tessilon::platform::amf3
