#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/assets/NullTextureFactory.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TouchProcessor.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon::testing {

// The real catalogue over an atlas of pixel-less textures that holds exactly the keys
// a test adds (with the sizes it gives), installed as the views' catalogue; a 960 x 640
// stage with scripted touches.
class CatalogueFixture : public ::testing::Test {
 public:
  void SetUp() override {
    Assets::resetForTests();
    TessilonLocale::setLocale("en_US");
    Assets::assets = std::make_shared<platform::assets::AssetManager>(factory);
    atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::empty(2048, 2048));
    Assets::assets->addTextureAtlas("textures_xml", atlas);
    provider = std::make_shared<BitmapProxy>();
    (void)provider->initializeTextures(true);  // no particle effects here; not needed
    TessilonSprite::bitmapProvider = provider;
  }
  void TearDown() override {
    TessilonSprite::bitmapProvider = nullptr;
    Assets::resetForTests();
    TessilonLocale::setLocale("");
  }

  /// Adds a picture of a size under a catalogue key and returns its texture.
  platform::display::TexturePtr add(const std::string& key, double width, double height) {
    atlas->addRegion(key, {{0, 0, width, height}, std::nullopt});
    return atlas->getTexture(key);
  }

  void down(double x, double y) { touches.pointerDown({x, y}); }
  void move(double x, double y) { touches.pointerMove({x, y}); }
  void up(double x, double y) { touches.pointerUp({x, y}); }
  void tap(double x, double y) {
    down(x, y);
    up(x, y);
  }

  platform::assets::NullTextureFactory factory;
  platform::display::TextureAtlasPtr atlas;
  std::shared_ptr<BitmapProxy> provider;
  std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(960, 640);
  platform::display::TouchProcessor touches{*stage};
};

}  // namespace tessilon::testing
