/*
 * Draws the history chart into an image and checks single pixels for its axes and series, then
 * checks how a drawing is freed. With a size of 112 x 62 and a margin of 6 on every side the plot
 * area is 100 x 50, its origin at (6, 56).
 */
#include "tessilon/view/components/popup/HistoryChart.h"

#include <gtest/gtest.h>

#include "platform/display/Texture.h"

namespace tessilon::test {
namespace {

constexpr std::uint32_t RED = 0xff0000;

// The lowest byte of a pixel is not part of the colour; the shift drops it and leaves 0xRRGGBB.
std::uint32_t rgb(const platform::render::PixelImage& image, int x, int y) { return image.pixel(x, y) >> 8; }

class HistoryChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chart = std::make_shared<HistoryChart>(start);
    chart->setWidth(112);
    chart->setHeight(62);
  }
  platform::display::TexturePtr start = platform::display::Texture::empty(2, 2);
  std::shared_ptr<HistoryChart> chart;
};

TEST_F(HistoryChartTest, WithoutValuesOnlyTheAxesAreDrawn) {
  const auto image = chart->render(112, 62);
  EXPECT_EQ(rgb(image, 6, 56), HistoryChart::AXIS_COLOR) << "the origin";
  EXPECT_EQ(rgb(image, 100, 56), HistoryChart::AXIS_COLOR) << "the horizontal axis";
  EXPECT_EQ(rgb(image, 6, 10), HistoryChart::AXIS_COLOR) << "the vertical axis";
  EXPECT_EQ(rgb(image, 50, 30), 0xffffffu) << "white elsewhere";
}

TEST_F(HistoryChartTest, TheLongestSeriesEndsAtTheTopRight) {
  // plot area 100 x 50: a step of 25 for 4 values, 0.5 per point for a maximum of 100
  const std::vector<std::int32_t> values{25, 50, 75, 100};
  const std::vector<std::int32_t> shorter{100};
  chart->setMaxValues(4, 100);
  chart->addSeries(values, RED);
  chart->addSeries(shorter, 0x0000ff);
  const auto image = chart->render(112, 62);
  // The fourth value lies at x = 6 + 4 x 25 = 106 and y = 56 - 100 x 0.5 = 6.
  EXPECT_EQ(rgb(image, 106, 6), RED) << "the last value on the top margin at the end of the axis";
  EXPECT_EQ(rgb(image, 31, 6), 0x0000ffu) << "a one-value series: one dot a step right of the axis";
  // The first value, 25, lies at (31, 43.5). The line to it from (6, 56) climbs half a pixel per
  // column, so at x = 18 it passes y = 50.
  const auto onLine = rgb(image, 18, 50);  // anti-aliased: mostly red
  EXPECT_TRUE((onLine >> 16) == 0xff && ((onLine >> 8) & 0xff) < 0x80)
      << std::hex << onLine << ": the line starts at the origin";
}

TEST_F(HistoryChartTest, DisposeOnlyFreesADrawing) {
  chart->disposeTexture();
  EXPECT_EQ(chart->texture(), start) << "nothing drawn: nothing to free";
  const std::vector<std::int32_t> values{1, 2};
  chart->setMaxValues(2, 2);
  chart->addSeries(values, RED);
  chart->draw();
  ASSERT_TRUE(chart->bitmap());
  EXPECT_EQ(chart->bitmap()->width, 112);
  chart->disposeTexture();
  // A second call must change nothing: the chart is back on its start texture, which is not its
  // own drawing to free.
  chart->disposeTexture();
  EXPECT_FALSE(chart->bitmap());
  EXPECT_EQ(chart->texture(), start) << "never drawn from a freed texture";
  EXPECT_DOUBLE_EQ(chart->width(), 112);
  chart->clear();
  EXPECT_EQ(chart->seriesCount(), 0u);
  EXPECT_EQ(chart->xMax(), 0);
}

}  // namespace
}  // namespace tessilon::test
