/*
 * Pins down when a flattened sprite replays its recording and when it records afresh. A fixture
 * builds a board with a coloured tile and a small image, and draw() renders it into a new painter
 * whose calls are compared with the expected colours, targets and textures. The tests draw once
 * after flatten(), so a recording is in place before the children change.
 */
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>

#include "RecordingPainter.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

namespace tessilon::platform::display {
namespace {

struct Flattened {
  std::shared_ptr<Sprite> board = std::make_shared<Sprite>();
  std::shared_ptr<Quad> tile = std::make_shared<Quad>(10, 10, 0xff0000);
  TexturePtr texture = Texture::empty(4, 4);
  std::shared_ptr<Image> image = Image::make(texture);
  Flattened() {
    board->addChild(tile);
    image->setX(20);
    board->addChild(image);
  }
  std::vector<testing::RecordingPainter::Call> draw(const RenderState& parent = {}) {
    testing::RecordingPainter painter;
    board->render(painter, parent);
    return painter.calls;
  }
};

TEST(SpriteFlatten, ChangesInsideShowOnlyAtTheNextFlatten) {
  Flattened f;
  f.board->flatten();
  ASSERT_EQ(f.draw().size(), 2u);
  f.tile->setColor(0x00ff00);
  f.tile->setX(50);
  f.image->setVisible(false);
  auto calls = f.draw();
  ASSERT_EQ(calls.size(), 2u);  // the recording
  EXPECT_EQ(calls[0].color, 0xff0000u);
  EXPECT_EQ(calls[0].target, (Rectangle{0, 0, 10, 10}));
  f.board->flatten();
  calls = f.draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].color, 0x00ff00u);
  EXPECT_EQ(calls[0].target.x, 50);
}

TEST(SpriteFlatten, TheRecordingFollowsTheSpritesOwnTransformAndAlpha) {
  Flattened f;
  f.board->flatten();
  (void)f.draw();
  f.board->setPosition(100, 0);
  f.board->setScale(2);
  f.board->setAlpha(0.5);
  const auto calls = f.draw(RenderState{Matrix{}, 0.5, BlendMode::Normal});
  ASSERT_EQ(calls.size(), 2u);
  // The board's new transform applies to what was recorded: the image's x of 20 becomes 100 + 20 *
  // 2 = 140, its side of 4 becomes 8, and its alpha is 0.5 * 0.5 = 0.25.
  EXPECT_EQ(calls[0].target, (Rectangle{100, 0, 20, 20}));
  EXPECT_EQ(calls[1].target, (Rectangle{140, 0, 8, 8}));
  EXPECT_DOUBLE_EQ(calls[1].alpha, 0.25);
}

TEST(SpriteFlatten, AnInheritedBlendModeChangeRecordsAgainAndUnflattenDrawsLive) {
  Flattened f;
  f.board->flatten();
  (void)f.draw();
  f.tile->setColor(0x0000ff);
  // The inherited blend mode differs from the recorded one, so the board records again and picks
  // up the blue tile without another flatten().
  auto calls = f.draw(RenderState{Matrix{}, 1, BlendMode::Add});
  EXPECT_EQ(calls[0].blend, BlendMode::Add);
  EXPECT_EQ(calls[0].color, 0x0000ffu);
  f.tile->setColor(0xffffff);
  f.board->unflatten();
  EXPECT_EQ(f.draw()[0].color, 0xffffffu);
}

TEST(SpriteFlatten, TheRecordingKeepsItsTexturesAlive) {
  Flattened f;
  std::weak_ptr<Texture> weak = f.texture;
  f.board->flatten();
  (void)f.draw();
  f.image->setTexture(nullptr);
  f.texture.reset();
  // The image and the fixture have both let go of the texture, so the recording is what keeps it
  // alive until a new one replaces it.
  EXPECT_FALSE(weak.expired());
  const auto calls = f.draw();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].texture, weak.lock().get());
  f.board->flatten();
  (void)f.draw();
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace tessilon::platform::display
