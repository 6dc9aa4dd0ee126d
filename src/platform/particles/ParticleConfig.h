#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/particles/BlendFactor.h"
#include "platform/particles/ParticleColor.h"

namespace tessilon::platform::particles {

/// How particles move: pushed by gravity and radial/tangential forces, or circling the
/// emitter on a shrinking or growing radius.
enum class EmitterType { Gravity = 0, Radial = 1 };

/// The parameters of one particle effect, read from a configuration file.
///
/// File format (one element per parameter, numbers in attributes; angles in degrees,
/// times in seconds, sizes and distances in pixels, colours 0 to 1):
///
///   <particleEmitterConfig>
///     <emitterType value="0"/>             0 gravity, 1 radial
///     <maxParticles value="200"/>          required, 1 to 10000
///     <particleLifeSpan value="1.2"/>      required, above 0
///     <particleLifespanVariance value="0.3"/>
///     <emissionRate value="160"/>          particles per second; default maxParticles / lifespan
///     <duration value="-1"/>               seconds of emission for start(); negative: until stopped
///     <sourcePositionVariance x="4" y="4"/>
///     <angle value="270"/> <angleVariance value="30"/>
///     <speed value="120"/> <speedVariance value="40"/>
///     <gravity x="0" y="90"/>
///     <radialAcceleration value="0"/> <radialAccelVariance value="0"/>
///     <tangentialAcceleration value="0"/> <tangentialAccelVariance value="0"/>
///     <maxRadius value="100"/> <maxRadiusVariance value="0"/>
///     <minRadius value="0"/> <minRadiusVariance value="0"/>
///     <rotatePerSecond value="0"/> <rotatePerSecondVariance value="0"/>
///     <startParticleSize value="32"/> <startParticleSizeVariance value="8"/>
///     <finishParticleSize value="8"/> <finishParticleSizeVariance value="0"/>
///     <rotationStart value="0"/> <rotationStartVariance value="0"/>
///     <rotationEnd value="0"/> <rotationEndVariance value="0"/>
///     <startColor red="1" green="1" blue="1" alpha="1"/> <startColorVariance .../>
///     <finishColor red="1" green="1" blue="1" alpha="0"/> <finishColorVariance .../>
///     <blendFuncSource value="770"/> <blendFuncDestination value="1"/>   OpenGL numbers
///   </particleEmitterConfig>
///
/// Missing optional elements take the defaults below; unknown elements are ignored. The
/// texture is chosen by the code that shows the effect, not by the file.
struct ParticleConfig {
  EmitterType emitterType = EmitterType::Gravity;
  int maxParticles = 100;
  double lifespan = 1.0;
  double lifespanVariance = 0.0;
  double emissionRate = 100.0;
  double duration = -1.0;

  double sourceVarianceX = 0.0;
  double sourceVarianceY = 0.0;
  double angle = 0.0;  ///< radians
  double angleVariance = 0.0;
  double speed = 0.0;
  double speedVariance = 0.0;
  double gravityX = 0.0;
  double gravityY = 0.0;
  double radialAcceleration = 0.0;
  double radialAccelerationVariance = 0.0;
  double tangentialAcceleration = 0.0;
  double tangentialAccelerationVariance = 0.0;

  double maxRadius = 0.0;
  double maxRadiusVariance = 0.0;
  double minRadius = 0.0;
  double minRadiusVariance = 0.0;
  double rotatePerSecond = 0.0;  ///< radians per second
  double rotatePerSecondVariance = 0.0;

  double startSize = 32.0;
  double startSizeVariance = 0.0;
  double finishSize = 32.0;
  double finishSizeVariance = 0.0;
  double rotationStart = 0.0;  ///< radians
  double rotationStartVariance = 0.0;
  double rotationEnd = 0.0;
  double rotationEndVariance = 0.0;

  ParticleColor startColor{1.0, 1.0, 1.0, 1.0};
  ParticleColor startColorVariance{0.0, 0.0, 0.0, 0.0};
  ParticleColor finishColor{1.0, 1.0, 1.0, 0.0};
  ParticleColor finishColorVariance{0.0, 0.0, 0.0, 0.0};

  BlendFactor blendSource = BlendFactor::SourceAlpha;
  BlendFactor blendDestination = BlendFactor::OneMinusSourceAlpha;

  /// Reads a configuration document; on failure answers nothing and sets error to a
  /// message naming the element at fault. Documents with a DOCTYPE are refused.
  [[nodiscard]] static std::optional<ParticleConfig> parse(std::string_view xml, std::string& error);
  /// Reads a configuration file; a missing or unreadable file is an error like any other.
  [[nodiscard]] static std::optional<ParticleConfig> load(const std::filesystem::path& file,
                                                          std::string& error);
};

}  // namespace tessilon::platform::particles
