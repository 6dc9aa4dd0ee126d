/*
 * Pins nine event constants to the exact strings they must carry, so a changed value fails here.
 */
#include "tessilon/view/events/TessilonEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace tessilon {
namespace {

TEST(TessilonEvent, ValuesAreTheIdentifiersInLowerCamelCase) {
  // Both sides are std::string, so EXPECT_EQ compares characters; two plain char pointers would be
  // compared by address.
  const std::pair<std::string, std::string> cases[] = {
      {TessilonEvent::PASS_CLICKED, "passClicked"},
      {TessilonEvent::POPUP_CLOSE, "popupClose"},
      {TessilonEvent::ZEPHRAND_CLICKED, "zephrandClicked"},
      {TessilonEvent::CHANGE, "change"},
      {TessilonEvent::FAST_FORWARD_CLICKED, "fastForwardClicked"},
      {TessilonEvent::DRAG_LAYER_DRAG_END, "dragLayerDragEnd"},
      {TessilonEvent::HINT_TESSILONS_CLICKED, "hintTessilonsClicked"},
      {TessilonEvent::GENERAL_MENU_HIDE, "generalMenuHide"},
      {TessilonEvent::LOGIN_LOGOUT_CLICKED, "loginLogoutClicked"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(value, expected);
}

}  // namespace
}  // namespace tessilon
