#include "tessilon/view/components/splash/FileSplashScreen.h"

namespace tessilon {
namespace {
constexpr const char* PICTURE = "splash";
}

FileSplashScreen::FileSplashScreen(const std::string& path, platform::assets::TextureFactory& textures,
                                   const std::string& fontPath,
                                   platform::assets::AssetManager::FileReader reader)
    : BaseSplashScreen(FONT_NAME),
      _files(std::make_unique<platform::assets::AssetManager>(textures, std::move(reader))) {
  // Read one at a time, so a missing font still leaves the picture and the other way round.
  _files->enqueue(PICTURE, path);
  if (auto error = _files->loadQueueNow()) _problem = error->message();
  if (auto picture = _files->getTexture(PICTURE)) {
    _splash = platform::display::Image::make(std::move(picture));
    addChild(_splash);
  }
  _files->enqueue(FONT_NAME, fontPath);
  if (auto error = _files->loadQueueNow()) _problem += (_problem.empty() ? "" : "; ") + error->message();
  addLabel();
  _ready = true;
}

platform::display::TexturePtr FileSplashScreen::bitmap() const {
  return _splash ? _splash->texture() : nullptr;
}

void FileSplashScreen::sizePicture(double width, double height) {
  if (!_splash) return;
  // Stretched to the screen: its proportions are not kept.
  _splash->setScaleX(width / _splash->texture()->width());
  _splash->setScaleY(height / _splash->texture()->height());
}

void FileSplashScreen::dispose() {
  BaseSplashScreen::dispose();
  if (_splash) {
    _splash->setTexture(nullptr);
    _splash = nullptr;
  }
  if (_files) _files->purge();
}

}  // namespace tessilon
