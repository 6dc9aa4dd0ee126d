/*
 * Feeds XML text and files to ParticleConfig and checks either the values it fills in or the
 * message it gives when it refuses. Most texts go through document(), which supplies the two
 * elements parse() insists on, so that a case holds only the element it is about. Cases about
 * those two elements, the root or broken XML spell out their whole text. A failure shows as a
 * result that tests false together with a message in the error string, and the refusal tests check
 * both.
 */
#include "platform/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

namespace tessilon::platform::particles {
namespace {

// The fixed part gives 50 particles living 2 seconds, so a text that sets no emissionRate ends up
// with the derived rate 50 / 2 = 25.
std::string document(const std::string& elements) {
  return "<particleEmitterConfig><maxParticles value=\"50\"/><particleLifeSpan value=\"2\"/>" + elements +
         "</particleEmitterConfig>";
}

TEST(ParticleConfigParse, ReadsEveryParameterInItsUnits) {
  std::string error;
  // The padded " 120 " must read as 120, while "12px" among the refusals below must not: blanks
  // around a number are accepted, other text after it is not. The unknown element at the end must
  // be skipped without failing the parse.
  auto c = ParticleConfig::parse(document(R"(
      <emitterType value="1"/><angle value="90"/><angleVariance value="45"/>
      <speed value=" 120 "/><gravity x="0" y="-9.5"/><rotatePerSecond value="180"/>
      <maxRadius value="100"/><minRadius value="10"/>
      <startColor red="1" green="0.5" blue="0" alpha="1"/>
      <finishColor red="0" green="0" blue="0" alpha="0"/>
      <startParticleSize value="40"/><finishParticleSize value="4"/>
      <blendFuncSource value="1"/><blendFuncDestination value="771"/>
      <duration value="0.5"/><unknownThing value="ignored"/>)"),
                                 error);
  // Stops the test on failure, because the lines below dereference the result.
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->emitterType, EmitterType::Radial);
  EXPECT_EQ(c->maxParticles, 50);
  EXPECT_DOUBLE_EQ(c->lifespan, 2);
  EXPECT_DOUBLE_EQ(c->emissionRate, 25);  // default: maxParticles / lifespan
  // Angles are degrees in the file and radians in the configuration: 90 becomes pi / 2, the
  // variance 45 becomes pi / 4, and 180 degrees per second become pi.
  EXPECT_DOUBLE_EQ(c->angle, std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(c->angleVariance, std::numbers::pi / 4);
  EXPECT_DOUBLE_EQ(c->rotatePerSecond, std::numbers::pi);
  EXPECT_DOUBLE_EQ(c->speed, 120);
  EXPECT_DOUBLE_EQ(c->gravityY, -9.5);
  EXPECT_DOUBLE_EQ(c->minRadius, 10);
  // The extra parentheses keep the preprocessor from splitting the braced list into macro
  // arguments at its commas.
  EXPECT_EQ(c->startColor, (ParticleColor{1, 0.5, 0, 1}));
  EXPECT_EQ(c->finishColor, (ParticleColor{0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(c->finishSize, 4);
  EXPECT_EQ(c->blendSource, BlendFactor::One);
  EXPECT_EQ(c->blendDestination, BlendFactor::OneMinusSourceAlpha);
  EXPECT_DOUBLE_EQ(c->duration, 0.5);
}

TEST(ParticleConfigParse, MissingOptionalElementsTakeDefaults) {
  std::string error;
  // A rate given in the file wins over the one derived from particles and lifespan, which would be
  // 25 here.
  auto c = ParticleConfig::parse(document("<emissionRate value=\"7\"/>"), error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->emitterType, EmitterType::Gravity);
  EXPECT_DOUBLE_EQ(c->emissionRate, 7);
  // A negative duration means no time limit: an emitter started without a time then runs until it
  // is stopped.
  EXPECT_DOUBLE_EQ(c->duration, -1);
  EXPECT_EQ(c->blendSource, BlendFactor::SourceAlpha);
  // Compares two fields rather than a number, so it holds whatever the default start size is:
  // without a finish size, particles keep the size they are born with.
  EXPECT_DOUBLE_EQ(c->finishSize, c->startSize);
}

struct BadDocument {
  // Becomes the end of the test's name, so it must be unique in the list and hold only characters
  // GoogleTest allows there, which rules out spaces and dashes.
  const char* name;
  std::string xml;
  // Needs to be only a part of the message, so the wording around it can change without breaking
  // the case.
  const char* errorPart;
};

class ParticleConfigErrorTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(ParticleConfigErrorTest, RefusesWithAMessageNamingTheFault) {
  std::string error;
  EXPECT_FALSE(ParticleConfig::parse(GetParam().xml, error));
  EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

// The cases mark the limits of each value: maxParticles refuses 0 and 2.5, the lifespan refuses 0,
// the rate refuses -1, and "inf" is refused even though C++ number parsing accepts that word. The
// doctype case puts its declaration before an otherwise valid document, so only the declaration
// can cause the refusal.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ParticleConfigErrorTest,
    ::testing::Values(
        BadDocument{"empty", "", "malformed XML"},
        BadDocument{"unclosed", "<particleEmitterConfig><speed value=\"1\">", "malformed XML"},
        BadDocument{"wrongRoot", "<emitter/>", "expected <particleEmitterConfig>"},
        BadDocument{"doctype",
                    "<!DOCTYPE particleEmitterConfig [<!ENTITY big \"xxxxxxxx\">]>" +
                        document("<speed value=\"1\"/>"),
                    "document type"},
        BadDocument{"noMaxParticles",
                    "<particleEmitterConfig><particleLifeSpan value=\"1\"/></particleEmitterConfig>",
                    "missing <maxParticles>"},
        BadDocument{"noLifespan",
                    "<particleEmitterConfig><maxParticles value=\"1\"/></particleEmitterConfig>",
                    "missing <particleLifeSpan>"},
        BadDocument{"wordForNumber", document("<speed value=\"fast\"/>"), "<speed> value=\"fast\""},
        BadDocument{"trailingText", document("<speed value=\"12px\"/>"), "<speed>"},
        BadDocument{"notFinite", document("<speed value=\"inf\"/>"), "<speed>"},
        BadDocument{"missingAttribute", document("<gravity x=\"1\"/>"), "<gravity> lacks the attribute y"},
        BadDocument{"zeroParticles",
                    "<particleEmitterConfig><maxParticles value=\"0\"/><particleLifeSpan value=\"1\"/>"
                    "</particleEmitterConfig>",
                    "<maxParticles>"},
        BadDocument{"fractionalParticles",
                    "<particleEmitterConfig><maxParticles value=\"2.5\"/><particleLifeSpan value=\"1\"/>"
                    "</particleEmitterConfig>",
                    "<maxParticles>"},
        BadDocument{"zeroLifespan",
                    "<particleEmitterConfig><maxParticles value=\"5\"/><particleLifeSpan value=\"0\"/>"
                    "</particleEmitterConfig>",
                    "<particleLifeSpan>"},
        BadDocument{"emitterType", document("<emitterType value=\"2\"/>"), "<emitterType>"},
        BadDocument{"negativeRate", document("<emissionRate value=\"-1\"/>"), "<emissionRate>"},
        BadDocument{"blendFactor", document("<blendFuncSource value=\"999\"/>"), "<blendFuncSource>"},
        // whole numbers far beyond int: refused before any conversion
        BadDocument{"hugeBlendFactor", document("<blendFuncSource value=\"1e300\"/>"), "<blendFuncSource>"},
        BadDocument{"hugeNegativeBlendFactor", document("<blendFuncDestination value=\"-4294967297\"/>"),
                    "<blendFuncDestination>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleConfigLoad, AMissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(ParticleConfig::load("/nonexistent/effect.pex", error));
  EXPECT_NE(error.find("/nonexistent/effect.pex"), std::string::npos);
}

// Every configuration the game ships must load.
TEST(ParticleConfigLoad, ShippedConfigurationsLoad) {
  int files = 0;
  // This constructor throws if the directory cannot be opened, so a wrong path fails the test
  // instead of looking like an empty directory.
  for (const auto& entry : std::filesystem::directory_iterator(TESSILON_PARTICLE_DIR)) {
    if (entry.path().extension() != ".pex") continue;
    ++files;
    std::string error;
    auto c = ParticleConfig::load(entry.path(), error);
    // Does not stop at the first bad file, so one run reports each configuration that fails to
    // load.
    EXPECT_TRUE(c) << error;
  }
  // Without this count the test would pass with no configuration checked at all.
  EXPECT_GE(files, 4);
}

}  // namespace
}  // namespace tessilon::platform::particles
