#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/display/BitmapFont.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchProcessor.h"
#include "platform/tween/Juggler.h"

namespace tessilon::platform::ui::testing {

// A stage with scripted touches and a juggler whose time moves only when the test says.
class UiFixture : public ::testing::Test {
 public:
  void SetUp() override { display::TextField::registerBitmapFont("plain", makeFont()); }
  void TearDown() override { display::TextField::unregisterBitmapFont("plain"); }

  // A font of two glyphs (a, b: 5 x 8, advance 6, line height 12 at size 10) and space (advance 3).
  static display::BitmapFontPtr makeFont() {
    auto font = display::BitmapFont::parse(
        "info face=t size=10\ncommon lineHeight=12\npage id=0 file=p.png\n"
        "char id=97 x=0 y=0 width=5 height=8 xoffset=0 yoffset=2 xadvance=6\n"
        "char id=98 x=6 y=0 width=5 height=8 xoffset=0 yoffset=2 xadvance=6\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3\n");
    font->setPageTexture(0, display::Texture::empty(16, 16));
    return font;
  }
  static std::shared_ptr<display::Quad> quad(double w, double h) {
    return std::make_shared<display::Quad>(w, h);
  }

  void down(double x, double y) { touches.pointerDown({x, y}); }
  void move(double x, double y) { touches.pointerMove({x, y}); }
  void up(double x, double y) { touches.pointerUp({x, y}); }
  void tap(double x, double y) {
    down(x, y);
    up(x, y);
  }
  // Moves in steps of at most 5 points, a frame of 1/60 s apart.
  void dragTo(double fromX, double fromY, double toX, double toY) {
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::max(std::abs(toX - fromX), std::abs(toY - fromY)) / 5)));
    for (int i = 1; i <= steps; ++i) {
      juggler->advance(1.0 / 60);
      move(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    }
  }

  std::shared_ptr<display::Stage> stage = std::make_shared<display::Stage>(960, 640);
  display::TouchProcessor touches{*stage};
  std::shared_ptr<tween::Juggler> juggler = std::make_shared<tween::Juggler>();
};

}  // namespace tessilon::platform::ui::testing
