#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/assets/TextureFactory.h"
#include "platform/display/Image.h"
#include "tessilon/view/components/splash/BaseSplashScreen.h"

namespace tessilon {

/// The splash with a picture read from the application folder, stretched over the
/// screen. Its label uses the white game font, read on its own because the splash shows
/// before the game's assets load. A missing picture or font does not stop the start-up:
/// the splash is ready at once and shows what it has.
class FileSplashScreen : public BaseSplashScreen {
 public:
  /// The label's font, registered with TextField under this name while the splash lives.
  static constexpr const char* FONT_NAME = "splash_font";
  static constexpr const char* FONT_PATH = "assets/fonts/arch_white.fnt";

  /// `path` and `fontPath` are relative to the application folder; `textures` must
  /// outlive the splash.
  FileSplashScreen(const std::string& path, platform::assets::TextureFactory& textures,
                   const std::string& fontPath = FONT_PATH,
                   platform::assets::AssetManager::FileReader reader = {});

  [[nodiscard]] bool isReady() const override { return _ready; }
  [[nodiscard]] platform::display::TexturePtr bitmap() const override;
  void dispose() override;

  /// Why the picture or the font could not be read ("" when both were).
  [[nodiscard]] const std::string& problem() const { return _problem; }

 protected:
  void sizePicture(double width, double height) override;

 private:
  std::unique_ptr<platform::assets::AssetManager> _files;  ///< the picture and the font; purged on dispose
  platform::display::ImagePtr _splash;                     ///< the picture, null without one
  bool _ready = false;
  std::string _problem;
};

}  // namespace tessilon
