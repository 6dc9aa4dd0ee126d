/*
 * Turns a particle emitter's XML into a ParticleConfig: load() reads the file into memory, parse()
 * checks the document and then fills the config element by element. A Reader looks up the elements
 * under the root and keeps the first fault, so parse() can read straight through on fallback
 * values and ask failed() once at the end. An absent optional element leaves a default, while a
 * faulty one fails the whole document with an error text.
 */
#include "platform/particles/ParticleConfig.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

namespace tessilon::platform::particles {
namespace {

constexpr int kMaxParticlesLimit = 10000;
// The file gives angles in degrees and the config holds radians; 90 becomes pi / 2.
constexpr double kDegrees = std::numbers::pi / 180.0;

// Reads the elements of one document, remembering the first fault.
class Reader {
 public:
  explicit Reader(pugi::xml_node root) : _root(root) {}

  [[nodiscard]] bool failed() const { return !_error.empty(); }
  [[nodiscard]] const std::string& error() const { return _error; }
  [[nodiscard]] bool has(const char* element) const { return static_cast<bool>(_root.child(element)); }

  // Keeps the first message only, so a fault that follows from an earlier one does not hide it.
  void fail(std::string message) {
    if (_error.empty()) _error = std::move(message);
  }

  // A numeric attribute of an element; fallback when the element is absent. An element
  // that is there must carry a finite number.
  double number(const char* element, const char* attribute, double fallback) {
    // child() finds the first element of that name; a repeated one is ignored.
    pugi::xml_node node = _root.child(element);
    if (!node) return fallback;
    pugi::xml_attribute attr = node.attribute(attribute);
    if (!attr) {
      fail(std::string("<") + element + "> lacks the attribute " + attribute);
      return fallback;
    }
    std::string_view text = attr.value();
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars takes no leading plus sign, so "+5" would otherwise be refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at trailing text, as in "1.5px", and accepts "inf" and "nan"; the
    // end and isfinite checks refuse these.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
      fail(std::string("<") + element + "> " + attribute + "=\"" + attr.value() + "\" is not a number");
      return fallback;
    }
    return value;
  }

  double value(const char* element, double fallback) { return number(element, "value", fallback); }

  // An absent element gives the whole fallback colour; one that is there must carry all four
  // channels, or the document fails.
  ParticleColor color(const char* element, ParticleColor fallback) {
    return {number(element, "red", fallback.red), number(element, "green", fallback.green),
            number(element, "blue", fallback.blue), number(element, "alpha", fallback.alpha)};
  }

  BlendFactor blend(const char* element, BlendFactor fallback) {
    // 770 is 0x302 and gives SourceAlpha; 770.5 is not whole and 2 is no factor, so both fail.
    const double v = value(element, static_cast<int>(fallback));
    // blend factors are small whole numbers; anything else would not convert to int
    const bool whole = std::floor(v) == v && std::fabs(v) <= 0xFFFF;
    auto factor = whole ? blendFactorFromGl(static_cast<int>(v)) : std::nullopt;
    if (!factor) {
      fail(std::string("<") + element + "> is not an OpenGL blend factor");
      return fallback;
    }
    return *factor;
  }

 private:
  pugi::xml_node _root;
  std::string _error;
};

}  // namespace

// Writes error only when it returns nothing; on success the caller's string is left as it was.
std::optional<ParticleConfig> ParticleConfig::parse(std::string_view xml, std::string& error) {
  pugi::xml_document doc;
  // parse_doctype keeps a DOCTYPE as a node so it can be refused; pugixml expands no entities.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype);
  if (!parsed) {
    error =
        std::string("malformed XML at offset ") + std::to_string(parsed.offset) + ": " + parsed.description();
    return std::nullopt;
  }
  for (pugi::xml_node node : doc.children()) {
    if (node.type() == pugi::node_doctype) {
      error = "document type declarations are not allowed";
      return std::nullopt;
    }
  }
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "particleEmitterConfig") {
    error = std::string("root element is <") + root.name() + ">, expected <particleEmitterConfig>";
    return std::nullopt;
  }

  Reader r(root);
  ParticleConfig c;
  // Looked for before any value is read, so a missing required element is the fault that gets
  // reported.
  for (const char* required : {"maxParticles", "particleLifeSpan"}) {
    if (!r.has(required)) r.fail(std::string("missing <") + required + ">");
  }
  const double type = r.value("emitterType", 0);
  if (type != 0 && type != 1) r.fail("<emitterType> must be 0 (gravity) or 1 (radial)");
  c.emitterType = type == 1 ? EmitterType::Radial : EmitterType::Gravity;

  const double maxParticles = r.value("maxParticles", c.maxParticles);
  // The range is checked before the cast, because converting a double that does not fit an int is
  // undefined.
  if (maxParticles < 1 || maxParticles > kMaxParticlesLimit || std::floor(maxParticles) != maxParticles) {
    r.fail("<maxParticles> must be a whole number from 1 to " + std::to_string(kMaxParticlesLimit));
  } else {
    c.maxParticles = static_cast<int>(maxParticles);
  }
  c.lifespan = r.value("particleLifeSpan", c.lifespan);
  if (!(c.lifespan > 0)) r.fail("<particleLifeSpan> must be above 0");
  // The sign of this variance does not matter: -0.5 reads as 0.5.
  c.lifespanVariance = std::abs(r.value("particleLifespanVariance", 0));
  // Without an emissionRate, the rate is the one that replaces a full set of particles once per
  // lifespan: 100 particles living 2 seconds give 50 per second. It therefore has to be read after
  // both values. A lifespan that is not above 0 has already been recorded as a fault, but reading
  // goes on, so the division is guarded.
  c.emissionRate = r.value("emissionRate", c.lifespan > 0 ? c.maxParticles / c.lifespan : 0);
  if (c.emissionRate < 0) r.fail("<emissionRate> must not be negative");
  c.duration = r.value("duration", -1);

  c.sourceVarianceX = r.number("sourcePositionVariance", "x", 0);
  c.sourceVarianceY = r.number("sourcePositionVariance", "y", 0);
  c.angle = r.value("angle", 0) * kDegrees;
  c.angleVariance = r.value("angleVariance", 0) * kDegrees;
  c.speed = r.value("speed", 0);
  c.speedVariance = r.value("speedVariance", 0);
  c.gravityX = r.number("gravity", "x", 0);
  c.gravityY = r.number("gravity", "y", 0);
  c.radialAcceleration = r.value("radialAcceleration", 0);
  c.radialAccelerationVariance = r.value("radialAccelVariance", 0);
  c.tangentialAcceleration = r.value("tangentialAcceleration", 0);
  c.tangentialAccelerationVariance = r.value("tangentialAccelVariance", 0);

  c.maxRadius = r.value("maxRadius", 0);
  c.maxRadiusVariance = r.value("maxRadiusVariance", 0);
  c.minRadius = r.value("minRadius", 0);
  c.minRadiusVariance = r.value("minRadiusVariance", 0);
  c.rotatePerSecond = r.value("rotatePerSecond", 0) * kDegrees;
  c.rotatePerSecondVariance = r.value("rotatePerSecondVariance", 0) * kDegrees;

  c.startSize = r.value("startParticleSize", c.startSize);
  c.startSizeVariance = r.value("startParticleSizeVariance", 0);
  // Falls back to the start size just read, so that must come first: a start of 32 and no finish
  // size keep the particle at 32, variances aside.
  c.finishSize = r.value("finishParticleSize", c.startSize);
  c.finishSizeVariance = r.value("finishParticleSizeVariance", 0);
  c.rotationStart = r.value("rotationStart", 0) * kDegrees;
  c.rotationStartVariance = r.value("rotationStartVariance", 0) * kDegrees;
  c.rotationEnd = r.value("rotationEnd", 0) * kDegrees;
  c.rotationEndVariance = r.value("rotationEndVariance", 0) * kDegrees;

  c.startColor = r.color("startColor", c.startColor);
  c.startColorVariance = r.color("startColorVariance", c.startColorVariance);
  c.finishColor = r.color("finishColor", c.finishColor);
  c.finishColorVariance = r.color("finishColorVariance", c.finishColorVariance);

  c.blendSource = r.blend("blendFuncSource", c.blendSource);
  c.blendDestination = r.blend("blendFuncDestination", c.blendDestination);

  // The one place where recorded faults count; the config filled with fallbacks until here is
  // dropped.
  if (r.failed()) {
    error = r.error();
    return std::nullopt;
  }
  return c;
}

std::optional<ParticleConfig> ParticleConfig::load(const std::filesystem::path& file, std::string& error) {
  // Binary mode leaves line ends as they are, so the offset in a parse error matches the file's
  // bytes.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file leaves the text empty, which parse() then refuses.
  text << in.rdbuf();
  auto config = parse(text.str(), error);
  // Puts the file name in front of the text from parse(), which knows only the content.
  if (!config) error = file.string() + ": " + error;
  return config;
}

}  // namespace tessilon::platform::particles
