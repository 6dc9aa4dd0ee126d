/*
 * Draws each number by passing the seeded engine through the uniform distribution.
 */
#include "platform/particles/DefaultRandomSource.h"

namespace tessilon::platform::particles {

DefaultRandomSource::DefaultRandomSource(std::uint32_t seed) : _engine(seed) {}

double DefaultRandomSource::next() { return _unit(_engine); }

}  // namespace tessilon::platform::particles
