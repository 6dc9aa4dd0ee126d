/*
 * Exercises decoding pictures ahead of use, where a finished surface is claimed by presenting the
 * bytes of the file it came from. The fixture writes three small PNGs and one undecodable file
 * into a directory named after the process, and each test reads those files back to get the bytes
 * to ask with. A surface that is handed out belongs to the caller, who frees it. A null answer
 * leaves the decoding to the caller, which the renderer test shows by loading one picture twice.
 */
#include "platform/render/PictureDecoder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/PixelImage.h"
#include "platform/render/SdlRenderer.h"

namespace tessilon::platform::render {
namespace {

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PictureDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("picture_decoder_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (int i = 0; i < 3; ++i) {
      // The widths 10, 11 and 12 tell the pictures apart after decoding, and the different fills
      // 0, 40 and 80 cover the alpha channel too.
      PixelImage picture{10 + i, 7,
                         std::vector<std::uint8_t>(static_cast<std::size_t>(10 + i) * 7 * 4,
                                                   static_cast<std::uint8_t>(40 * i))};
      ASSERT_TRUE(picture.savePng((dir / ("p" + std::to_string(i) + ".png")).string()));
    }
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test opens it.
    std::ofstream(dir / "broken.png") << "not a picture";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(PictureDecoderTest, HandsOutEachDecodedFileOnceByItsBytes) {
  PictureDecoder decoder({(dir / "p0.png").string(), (dir / "p1.png").string(), (dir / "p2.png").string(),
                          (dir / "missing.png").string()},
                         SDL_PIXELFORMAT_ARGB8888);
  EXPECT_EQ(decoder.pending(), 3u) << "a missing file is not waited for";
  SDL_Surface* second = decoder.take(bytesOf(dir / "p1.png"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->w, 11);
  EXPECT_EQ(second->h, 7);
  EXPECT_EQ(second->format->format, SDL_PIXELFORMAT_ARGB8888);
  SDL_FreeSurface(second);
  EXPECT_EQ(decoder.take(bytesOf(dir / "p1.png")), nullptr) << "once";
  EXPECT_EQ(decoder.take({1, 2, 3}), nullptr) << "bytes it never read";
  EXPECT_EQ(decoder.pending(), 2u);  // the rest is freed with the decoder
}

TEST_F(PictureDecoderTest, AFileThatDoesNotDecodeIsLeftToItsLoader) {
  PictureDecoder decoder({(dir / "broken.png").string(), (dir / "p0.png").string()}, 0);
  // The failed decode gives null, and the good file listed after it must still come through.
  EXPECT_EQ(decoder.take(bytesOf(dir / "broken.png")), nullptr);
  SDL_Surface* picture = decoder.take(bytesOf(dir / "p0.png"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 10);
  SDL_FreeSurface(picture);
}

TEST_F(PictureDecoderTest, TheRendererTakesItsPicturesFromTheDecoder) {
  SdlRenderer::Options options;
  options.hidden = true;
  std::string error;
  auto renderer = SdlRenderer::create(options, &error);
  ASSERT_TRUE(renderer) << error;
  auto decoder = std::make_shared<PictureDecoder>(std::vector<std::string>{(dir / "p2.png").string()}, 0);
  renderer->setPictureDecoder(decoder);
  const auto texture = renderer->loadTexture(bytesOf(dir / "p2.png"));
  ASSERT_TRUE(texture) << "decoded ahead";
  EXPECT_EQ(texture->width(), 12);
  // Nothing left pending shows that the renderer used the waiting surface instead of decoding the
  // bytes a second time.
  EXPECT_EQ(decoder->pending(), 0u);
  const auto again = renderer->loadTexture(bytesOf(dir / "p2.png"));
  ASSERT_TRUE(again) << "and decoded here once the decoder has handed it out";
  EXPECT_EQ(again->width(), 12);
  EXPECT_FALSE(renderer->loadTexture(bytesOf(dir / "broken.png"), "", &error));
  EXPECT_NE(error.find("cannot read image"), std::string::npos) << error;
}

}  // namespace
}  // namespace tessilon::platform::render
