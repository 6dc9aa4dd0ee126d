/*
 * Checks the splash screen that loads its picture and label font from files, once with both
 * present and once with both missing. Load failures are collected as text in problem() instead of
 * being thrown, so start-up can go on without a picture.
 */
#include "tessilon/view/components/splash/FileSplashScreen.h"

#include <gtest/gtest.h>

#include "platform/assets/NullTextureFactory.h"
#include "platform/display/TextField.h"
#include "tessilon/support/BuildApplicationFolder.h"

namespace tessilon {
namespace {

TEST(FileSplashScreenTest, ShowsThePackagedPictureStretchedOverTheScreenWithItsOwnFont) {
  // The picture is named by a relative path, so the application folder has to be set before the
  // splash is made.
  test::useBuildApplicationFolder();
  platform::assets::NullTextureFactory factory;
  auto splash = std::make_shared<FileSplashScreen>("Default-Landscape.png", factory);
  EXPECT_TRUE(splash->problem().empty()) << splash->problem();
  EXPECT_TRUE(splash->isReady());
  ASSERT_TRUE(splash->bitmap());
  ASSERT_TRUE(platform::display::TextField::getBitmapFont(FileSplashScreen::FONT_NAME));
  EXPECT_EQ(splash->progressLabel()->fontName(), FileSplashScreen::FONT_NAME);

  splash->setSize(1000, 300);  // not the picture's proportions
  // Child 0 is the lowest in the drawing order, so the label and bar lie over the picture.
  const auto picture = splash->getChildAt(0)->bounds();
  EXPECT_DOUBLE_EQ(picture.width, 1000);
  EXPECT_DOUBLE_EQ(picture.height, 300);

  splash->dispose();
  EXPECT_FALSE(splash->bitmap());
  // The font sits in a table shared by the text fields, and dispose must take it out again.
  EXPECT_FALSE(platform::display::TextField::getBitmapFont(FileSplashScreen::FONT_NAME));
}

TEST(FileSplashScreenTest, AMissingPictureLeavesALabelAndBarThatAreReadyAtOnce) {
  platform::assets::NullTextureFactory factory;
  auto splash = std::make_shared<FileSplashScreen>("no/such/splash.png", factory, "no/such/font.fnt");
  EXPECT_TRUE(splash->isReady()) << "start-up must not wait for a picture that will never come";
  EXPECT_FALSE(splash->bitmap());
  // Both failures have to be reported together: the missing picture must not hide the missing
  // font.
  EXPECT_NE(splash->problem().find("no/such/splash.png"), std::string::npos) << splash->problem();
  EXPECT_NE(splash->problem().find("no/such/font.fnt"), std::string::npos) << splash->problem();
  ASSERT_TRUE(splash->progressLabel());
  splash->setSize(960, 640);
  splash->setProgress(5, "Creating the world...");
  EXPECT_EQ(splash->progressLabel()->text(), "Creating the world... [5%]");
}

}  // namespace
}  // namespace tessilon
