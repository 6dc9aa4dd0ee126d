/*
 * Packs lists of pictures and checks the layout and the XML written from it. The layout cases go
 * through expectValidLayout, which compares the result with its input by index, so the packer has
 * to return rectangles in the order of the items. The XML cases parse the text again with pugixml
 * and match entries by name.
 */
#include "AtlasPacker.h"

#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <vector>

namespace tessilon::tools::assetgen {
namespace {

// The fixed seed makes a failing case repeatable. Sides start at 1 because the packer refuses a
// picture without area. Width is drawn before height, as a braced list is evaluated from left to
// right.
std::vector<AtlasPacker::Item> randomItems(unsigned seed, int count, int maxSide) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> side(1, maxSide);
  std::vector<AtlasPacker::Item> items;
  items.reserve(count);
  for (int i = 0; i < count; ++i) items.push_back({"item" + std::to_string(i), side(rng), side(rng)});
  return items;
}

// Every picture lies inside the atlas with its padding, and no two pictures (with their
// padding) share a pixel.
void expectValidLayout(const std::vector<AtlasPacker::Item>& items, const AtlasPacker::Result& r,
                       int padding) {
  // The loop below indexes both lists together, so a different length has to end the check here.
  // This leaves only the helper; the calling test goes on.
  ASSERT_EQ(r.rects.size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& p = r.rects[i];
    EXPECT_EQ(p.name, items[i].name);
    EXPECT_EQ(p.width, items[i].width);
    EXPECT_EQ(p.height, items[i].height);
    EXPECT_GE(p.x, padding);
    EXPECT_GE(p.y, padding);
    EXPECT_LE(p.x + p.width + padding, r.width) << p.name;
    EXPECT_LE(p.y + p.height + padding, r.height) << p.name;
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const auto& q = r.rects[j];
      // One padding between two neighbours is enough, and being clear of each other in one
      // direction suffices. With padding 2, a picture 30 wide at x = 2 allows its right neighbour
      // from x = 34.
      const bool apart = p.x + p.width + padding <= q.x || q.x + q.width + padding <= p.x ||
                         p.y + p.height + padding <= q.y || q.y + q.height + padding <= p.y;
      EXPECT_TRUE(apart) << p.name << " overlaps " << q.name;
    }
  }
}

struct PackCase {
  unsigned seed;
  int count;
  int maxSide;
  int padding;
};

class AtlasPackerLayoutTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(AtlasPackerLayoutTest, PlacesEveryItemInsideWithoutOverlap) {
  const PackCase& c = GetParam();
  const auto items = randomItems(c.seed, c.count, c.maxSide);
  const auto result = AtlasPacker(c.padding, 4096).pack(items);
  ASSERT_TRUE(result);
  expectValidLayout(items, *result, c.padding);
  // A long sum and a cast before each product keep large areas from being worked out in int. Only
  // picture pixels count as used, so padding lowers the share that has to pass 0.4.
  if (c.count < 20) return;  // a few items leave the smallest atlas half empty anyway
  long used = 0;
  for (const auto& item : items) used += static_cast<long>(item.width) * item.height;
  EXPECT_GT(static_cast<double>(used) / (static_cast<long>(result->width) * result->height), 0.4)
      << "the atlas is mostly empty";
}

// The cases range from a single picture, through small ones without padding, to a few large ones
// with wide padding.
INSTANTIATE_TEST_SUITE_P(Layouts, AtlasPackerLayoutTest,
                         ::testing::Values(PackCase{1, 1, 50, 2}, PackCase{2, 40, 20, 0},
                                           PackCase{3, 150, 120, 2}, PackCase{4, 300, 64, 1},
                                           PackCase{5, 60, 400, 4}));

// Equal squares make edges meet exactly, where an error of one pixel in the padding would show as
// an overlap.
TEST(AtlasPacker, SameSizesStackExactly) {
  std::vector<AtlasPacker::Item> items;
  items.reserve(16);
  for (int i = 0; i < 16; ++i) items.push_back({"t" + std::to_string(i), 30, 30});
  const auto result = AtlasPacker(2, 1024).pack(items);
  ASSERT_TRUE(result);
  expectValidLayout(items, *result, 2);
}

// Padding is needed on both sides, so 252 is the widest picture for a limit of 256: 2 + 252 + 2.
// Refusal is an empty result, also for a picture of zero width.
TEST(AtlasPacker, RefusesWhatCannotFit) {
  EXPECT_FALSE(AtlasPacker(2, 256).pack({{"huge", 300, 10}}));
  EXPECT_FALSE(AtlasPacker(2, 256).pack({{"edge", 254, 10}}));  // 2 + 254 + 2 > 256
  EXPECT_TRUE(AtlasPacker(2, 256).pack({{"fits", 252, 10}}));
  EXPECT_FALSE(AtlasPacker(2, 256).pack({{"flat", 0, 10}}));
  EXPECT_FALSE(AtlasPacker(2, 256).pack(randomItems(9, 200, 60)));  // more area than 256 x 256
}

TEST(AtlasPacker, XmlListsEveryPictureAndParses) {
  // The ampersand and the quote must be escaped in the XML, or the text would not parse or the
  // names would come back changed.
  const std::vector<AtlasPacker::Item> items = {{"buttons/a&b", 10, 12}, {"quote\"d", 5, 6}, {"z", 7, 8}};
  const auto result = AtlasPacker().pack(items);
  ASSERT_TRUE(result);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(AtlasPacker::toXml(*result, "atlas.png").c_str()));
  pugi::xml_node atlas = doc.child("TextureAtlas");
  EXPECT_STREQ(atlas.attribute("imagePath").value(), "atlas.png");
  int found = 0;
  for (pugi::xml_node sub : atlas.children("SubTexture")) {
    const std::string name = sub.attribute("name").value();
    for (const auto& p : result->rects) {
      if (p.name != name) continue;
      ++found;
      EXPECT_EQ(sub.attribute("x").as_int(), p.x);
      EXPECT_EQ(sub.attribute("y").as_int(), p.y);
      EXPECT_EQ(sub.attribute("width").as_int(), p.width);
      EXPECT_EQ(sub.attribute("height").as_int(), p.height);
    }
  }
  // A picture missing from the XML would give 2 and one listed twice would give 4.
  EXPECT_EQ(found, 3);
}

TEST(AtlasPacker, APagedAtlasNamesItsFurtherPagesAndWhereEachPictureLies) {
  // The pages are packed separately, so positions in each start afresh and only the page attribute
  // tells them apart.
  const auto first = AtlasPacker().pack({{"start/a", 10, 12}});
  const auto popup = AtlasPacker().pack({{"popup/b", 5, 6}, {"popup/c", 7, 8}});
  ASSERT_TRUE(first && popup);
  pugi::xml_document doc;
  ASSERT_TRUE(
      doc.load_string(AtlasPacker::toXml({{"atlas.png", *first}, {"atlas_popup.png", *popup}}).c_str()));
  pugi::xml_node atlas = doc.child("TextureAtlas");
  EXPECT_STREQ(atlas.attribute("imagePath").value(), "atlas.png");
  std::vector<std::string> pages;
  for (pugi::xml_node page : atlas.children("Page")) pages.emplace_back(page.attribute("imagePath").value());
  EXPECT_EQ(pages, std::vector<std::string>{"atlas_popup.png"});
  std::map<std::string, std::string> pageOf;
  for (pugi::xml_node sub : atlas.children("SubTexture"))
    pageOf[sub.attribute("name").value()] = sub.attribute("page").value();
  // Pages count from 0 and entries on the first carry no number. pugixml returns an empty string
  // for a missing attribute, so this accepts an absent and an empty one alike.
  EXPECT_EQ(pageOf,
            (std::map<std::string, std::string>{{"start/a", ""}, {"popup/b", "1"}, {"popup/c", "1"}}));
}

}  // namespace
}  // namespace tessilon::tools::assetgen
