#pragma once

#include "platform/particles/ParticleColor.h"

namespace tessilon::platform::particles {

/// One live particle; positions are in the emitter's coordinates, sizes in pixels,
/// angles in radians, times in seconds.
struct Particle {
  double x = 0.0;
  double y = 0.0;
  double size = 0.0;  ///< edge length the texture is drawn with
  double rotation = 0.0;
  ParticleColor color;
  double currentTime = 0.0;  ///< age
  double totalTime = 0.0;    ///< lifespan

  // motion of the gravity emitter
  double startX = 0.0;  ///< the emitter position at birth, centre of radial forces
  double startY = 0.0;
  double velocityX = 0.0;
  double velocityY = 0.0;
  double radialAcceleration = 0.0;
  double tangentialAcceleration = 0.0;

  // motion of the radial emitter
  double emitRadius = 0.0;
  double emitRadiusDelta = 0.0;
  double emitRotation = 0.0;
  double emitRotationDelta = 0.0;

  // change per second
  double sizeDelta = 0.0;
  double rotationDelta = 0.0;
  ParticleColor colorDelta{0.0, 0.0, 0.0, 0.0};
};

}  // namespace tessilon::platform::particles
