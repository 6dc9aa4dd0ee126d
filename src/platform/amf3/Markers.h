/*
 * Names the one-byte markers that tell the type of an encoded AMF3 value, and the bounds its
 * integers and lengths must keep.
 */
#pragma once

#include <cstdint>

namespace tessilon::platform::amf3 {

/// The AMF3 type markers and the limits of its variable-length integers.
struct Markers {
  static constexpr std::uint8_t UNDEFINED = 0x00;
  static constexpr std::uint8_t NULL_VALUE = 0x01;
  // The two Booleans have a marker each, so no value byte follows.
  static constexpr std::uint8_t FALSE_VALUE = 0x02;
  static constexpr std::uint8_t TRUE_VALUE = 0x03;
  static constexpr std::uint8_t INTEGER = 0x04;
  static constexpr std::uint8_t DOUBLE = 0x05;
  static constexpr std::uint8_t STRING = 0x06;
  static constexpr std::uint8_t XML_DOC = 0x07;
  static constexpr std::uint8_t DATE = 0x08;
  static constexpr std::uint8_t ARRAY = 0x09;
  static constexpr std::uint8_t OBJECT = 0x0A;
  static constexpr std::uint8_t XML = 0x0B;
  static constexpr std::uint8_t BYTE_ARRAY = 0x0C;
  static constexpr std::uint8_t VECTOR_INT = 0x0D;
  static constexpr std::uint8_t VECTOR_UINT = 0x0E;
  static constexpr std::uint8_t VECTOR_DOUBLE = 0x0F;
  static constexpr std::uint8_t VECTOR_OBJECT = 0x10;
  static constexpr std::uint8_t DICTIONARY = 0x11;

  // The largest 29-bit number, 2^29 - 1 = 536870911: three bytes give 7 bits each and a fourth
  // gives 8.
  static constexpr std::uint32_t U29_MAX = 0x1FFFFFFF;
  /// Lengths and indices carry a flag bit below them, leaving 28 bits.
  static constexpr std::uint32_t LENGTH_MAX = 0x0FFFFFFF;
  // The signed range of 29 bits in two's complement, -268435456 to 268435455; the negative side
  // reaches one further.
  static constexpr std::int32_t INTEGER_MIN = -(1 << 28);
  static constexpr std::int32_t INTEGER_MAX = (1 << 28) - 1;
};

}  // namespace tessilon::platform::amf3
