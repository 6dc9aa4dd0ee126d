/*
 * Checks when a display tree reports that it must be drawn again. A table of single changes is run
 * against a freshly built scene, and the stage's flag is compared with what each change should
 * cause. The flag belongs to the root of a tree, so the later tests move a subtree on and off the
 * stage and watch which root gets marked. Since adding children marks damage too, the flag has to
 * be cleared after setup and between steps, or an earlier mark would hide the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace tessilon::platform::display {
namespace {

/// A stage with a board holding a tile, a picture and a label, drawn once.
struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
  std::shared_ptr<Sprite> board = std::make_shared<Sprite>();
  std::shared_ptr<Quad> tile = std::make_shared<Quad>(10, 10, 0xff0000);
  TexturePtr texture = Texture::empty(4, 4);
  std::shared_ptr<Image> image = Image::make(texture);
  std::shared_ptr<TextField> label = std::make_shared<TextField>(50, 20, "7");
  // The children end up at index 0 (tile), 1 (image) and 2 (label), which the reordering cases
  // rely on. Clearing comes last because the additions themselves mark the stage.
  Scene() {
    stage->addChild(board);
    board->addChild(tile);
    board->addChild(image);
    board->addChild(label);
    stage->clearDamage();
  }
};

// Each change of how something draws marks the stage; setting what is already there, or
// what does not draw, does not.
TEST(Damage, ChangesThatShowMarkTheStageAndNoChangesDoNot) {
  struct Case {
    std::string name;
    std::function<void(Scene&)> change;
    bool damages;
  };
  // The "same" rows repeat the values a new Scene starts with, such as x 0, width 10, colour
  // 0xff0000 and text "7", so changing those defaults means changing these rows. Alpha 7 clamps to
  // 1, the alpha the tile already has. The sort's comparator calls any two children equal, so a
  // stable sort moves nothing.
  const std::vector<Case> cases{
      {"x", [](Scene& s) { s.tile->setX(3); }, true},
      {"same x", [](Scene& s) { s.tile->setX(0); }, false},
      {"position", [](Scene& s) { s.image->setPosition(1, 2); }, true},
      {"same position", [](Scene& s) { s.image->setPosition(0, 0); }, false},
      {"scale", [](Scene& s) { s.board->setScale(2); }, true},
      {"same scale", [](Scene& s) { s.board->setScale(1); }, false},
      {"width", [](Scene& s) { s.tile->setWidth(20); }, true},
      {"same width", [](Scene& s) { s.tile->setWidth(10); }, false},
      {"rotation", [](Scene& s) { s.tile->setRotation(0.5); }, true},
      {"pivot", [](Scene& s) { s.tile->setPivot(5, 5); }, true},
      {"alpha", [](Scene& s) { s.tile->setAlpha(0.5); }, true},
      {"same alpha, clamped", [](Scene& s) { s.tile->setAlpha(7); }, false},
      {"hidden", [](Scene& s) { s.label->setVisible(false); }, true},
      {"blend mode", [](Scene& s) { s.tile->setBlendMode(BlendMode::Add); }, true},
      {"touchable", [](Scene& s) { s.tile->setTouchable(false); }, false},
      {"name", [](Scene& s) { s.tile->setName("tile"); }, false},
      {"colour", [](Scene& s) { s.tile->setColor(0x00ff00); }, true},
      {"same colour", [](Scene& s) { s.tile->setColor(0xff0000); }, false},
      {"texture replaced", [](Scene& s) { s.image->setTexture(Texture::empty(4, 4)); }, true},
      {"same texture", [](Scene& s) { s.image->setTexture(s.texture); }, false},
      {"text", [](Scene& s) { s.label->setText("8"); }, true},
      {"same text", [](Scene& s) { s.label->setText("7"); }, false},
      {"text colour", [](Scene& s) { s.label->setColor(0x123456); }, true},
      {"text box", [](Scene& s) { s.label->setWidth(80); }, true},
      {"tweened", [](Scene& s) { s.tile->tweenSet(tween::TweenProperty::Y, 4); }, true},
      {"child added", [](Scene& s) { s.board->addChild(std::make_shared<Quad>(1, 1)); }, true},
      {"child removed", [](Scene& s) { s.board->removeChild(s.image.get()); }, true},
      {"not a child removed", [](Scene& s) { s.board->removeChild(s.stage.get()); }, false},
      {"reordered", [](Scene& s) { s.board->setChildIndex(s.tile.get(), 2); }, true},
      {"same order", [](Scene& s) { s.board->setChildIndex(s.tile.get(), 0); }, false},
      {"swapped", [](Scene& s) { s.board->swapChildrenAt(0, 1); }, true},
      {"sorted, already in order",
       [](Scene& s) { s.board->sortChildren([](auto&, auto&) { return false; }); }, false},
      {"clipped",
       [](Scene& s) {
         s.board->setClipRect(Rectangle{0, 0, 5, 5});
       },
       true},
      {"flattened", [](Scene& s) { s.board->flatten(); }, true},
      {"stage colour", [](Scene& s) { s.stage->setColor(0x202020); }, true},
      {"stage size", [](Scene& s) { s.stage->setStageSize(200, 100); }, true},
      {"pixels replaced behind the objects' backs", [](Scene&) { DisplayObject::markAllDamaged(); }, true},
  };
  for (const Case& c : cases) {
    // A new scene for each case keeps one change from altering the starting values of the next.
    Scene scene;
    // A stage already marked here would let a damaging case pass without its change doing
    // anything, so the test ends at once.
    ASSERT_FALSE(scene.stage->isDamaged()) << c.name;
    c.change(scene);
    EXPECT_EQ(scene.stage->isDamaged(), c.damages) << c.name;
    scene.stage->clearDamage();
    EXPECT_FALSE(scene.stage->isDamaged()) << c.name << ": drawn, clean again";
  }
}

// Damage goes to the root of the changed object's own tree: an object off the stage
// marks nothing on it until it is added.
TEST(Damage, OnlyTheTreeOfTheChangedObjectIsMarked) {
  Scene scene;
  auto loose = std::make_shared<Sprite>();
  auto inside = std::make_shared<Quad>(2, 2);
  loose->addChild(inside);
  // Adding the quad marked `loose`, its own root at this point. Without this clear, the later
  // check on `loose` would pass even if setX marked nothing.
  loose->clearDamage();
  inside->setX(9);
  EXPECT_FALSE(scene.stage->isDamaged());
  EXPECT_TRUE(loose->isDamaged());
  scene.board->addChild(loose);
  EXPECT_TRUE(scene.stage->isDamaged());
  // Drops the mark left by the addition, so that the next check sees only what the removal does.
  scene.stage->clearDamage();
  loose->removeFromParent();
  EXPECT_TRUE(scene.stage->isDamaged()) << "what left the screen must be drawn away";
  scene.stage->clearDamage();
  // The value must differ from the 9 set earlier, since setting the same x marks nothing anywhere.
  inside->setX(1);
  EXPECT_FALSE(scene.stage->isDamaged()) << "no longer on the stage";
}

TEST(Damage, ANewStageIsDamagedUntilDrawn) {
  Stage stage(10, 10);
  EXPECT_TRUE(stage.isDamaged());
  stage.clearDamage();
  EXPECT_FALSE(stage.isDamaged());
}

}  // namespace
}  // namespace tessilon::platform::display
