/*
 * Checks a badge with a turning ring and a pulsing text for the current multiplier. The badge
 * builds its images when it reaches the stage, asking the supplied Art functions for textures, and
 * then runs on the fixture's juggler. Before that, start has no effect and a multiplier is merely
 * remembered.
 */
#include "tessilon/view/effects/DoubleModeEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/display/Stage.h"

namespace tessilon {
namespace {

using platform::display::Texture;
using platform::display::TexturePtr;

class DoubleModeEffectTest : public ::testing::Test {
 protected:
  std::shared_ptr<DoubleModeEffect> make() {
    DoubleModeEffect::Art art;
    art.ring = [this] { return ring; };
    // Notes each request, so tests can tell when and for which multiplier the badge asked. The
    // multiplier is the index into texts, and at throws for one beyond 8.
    art.text = [this](std::int32_t m) {
      asked.push_back(m);
      return texts.at(static_cast<std::size_t>(m));
    };
    return std::make_shared<DoubleModeEffect>(juggler, art);
  }

  std::shared_ptr<platform::tween::Juggler> juggler = std::make_shared<platform::tween::Juggler>();
  std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(960, 640);
  TexturePtr ring = Texture::empty(60, 60);
  std::vector<TexturePtr> texts = {Texture::empty(10, 10), Texture::empty(20, 10), Texture::empty(30, 10),
                                   Texture::empty(40, 10), Texture::empty(50, 10), Texture::empty(60, 10),
                                   Texture::empty(70, 10), Texture::empty(80, 10), Texture::empty(90, 10)};
  std::vector<std::int32_t> asked;
};

TEST_F(DoubleModeEffectTest, BuildsOnTheStageAndStartsUnlessTheMultiplierIsOne) {
  auto badge = make();
  EXPECT_FALSE(badge->touchable());
  badge->start();  // before the images exist: nothing
  EXPECT_FALSE(badge->isRunning());
  EXPECT_EQ(badge->multiplier(), 2);
  stage->addChild(badge);
  ASSERT_TRUE(badge->isBuilt());
  EXPECT_TRUE(badge->isRunning());
  // One request, for the default multiplier 2, and none from the start call made before the badge
  // was built.
  EXPECT_EQ(asked, std::vector<std::int32_t>{2});

  auto still = make();
  still->setMultiplier(1);
  stage->addChild(still);
  EXPECT_TRUE(still->isBuilt());
  EXPECT_FALSE(still->isRunning());
}

TEST_F(DoubleModeEffectTest, TurnsTheRingAndPulsesTheText) {
  auto badge = make();
  stage->addChild(badge);
  EXPECT_DOUBLE_EQ(badge->textImage()->scaleX(), 1.8);
  juggler->advance(0.5);
  // The ring turns evenly by -355 degrees a second, so half a second gives -177.5 degrees, here in
  // radians.
  EXPECT_NEAR(badge->ringImage()->rotation(), -355.0 * 0.5 * std::numbers::pi / 180.0, 1e-9);
  juggler->advance(0.15);  // 0.65 s: the text is at its smallest
  EXPECT_NEAR(badge->textImage()->scaleX(), 0.2, 1e-9);
  juggler->advance(0.65);  // and back
  EXPECT_NEAR(badge->textImage()->scaleX(), 1.8, 1e-9);
  juggler->advance(10);
  EXPECT_TRUE(badge->isRunning());  // without end

  badge->stop();
  // Stopping freezes the ring where it is, while a new start begins again from angle 0 and scale
  // 1.8.
  const double stoppedAt = badge->ringImage()->rotation();
  juggler->advance(0.3);
  EXPECT_DOUBLE_EQ(badge->ringImage()->rotation(), stoppedAt);
  badge->start();
  EXPECT_DOUBLE_EQ(badge->ringImage()->rotation(), 0);
  EXPECT_DOUBLE_EQ(badge->textImage()->scaleX(), 1.8);
}

TEST_F(DoubleModeEffectTest, TheMultiplierSwitchesTheTextOnceBuilt) {
  auto badge = make();
  badge->setMultiplier(6);
  EXPECT_TRUE(asked.empty());
  stage->addChild(badge);
  // Index 6 and not the default 2: building uses the multiplier set beforehand.
  EXPECT_EQ(badge->textImage()->texture(), texts[6]);
  badge->setMultiplier(8);
  EXPECT_EQ(badge->textImage()->texture(), texts[8]);
  EXPECT_EQ(badge->multiplier(), 8);
  badge->setPosition(100, 50);
  // The centre equals the badge's position, so its origin lies in its middle.
  EXPECT_EQ(badge->globalCenter(), (platform::display::Point{100, 50}));
}

}  // namespace
}  // namespace tessilon
