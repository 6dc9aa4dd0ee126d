#include "tessilon/model/TessilonProxy.h"

#include <gtest/gtest.h>

#include "tessilon/support/FacadeFixture.h"

namespace tessilon::test {
namespace {

using TessilonProxyTest = FacadeFixture;

TEST_F(TessilonProxyTest, ModalStateAnnouncesOnlyRealChanges) {
  std::vector<std::string> calls;
  facade().registerMediator(
      BaseMediator::make<ScriptedMediator>("M", std::vector<std::string>{"MODAL_STATE_CHANGED"}, calls));
  auto proxy = TessilonFacade::tessilonProxy();
  const std::vector<std::pair<bool, std::size_t>> steps = {{false, 0}, {true, 1}, {true, 1}, {false, 2}, {false, 2}};
  for (const auto& [value, announced] : steps) {
    proxy->setModalState(value);
    EXPECT_EQ(proxy->modalState(), value);
    EXPECT_EQ(calls.size(), announced);
  }
}

TEST_F(TessilonProxyTest, OffersTheBuildsGameTypesAndModes) {
  auto proxy = TessilonFacade::tessilonProxy();
  const std::vector<std::pair<int, bool>> types = {{0, true},  {1, true},  {2, true},  {3, true},
                                                   {4, true},  {5, false}, {6, false}, {7, false},
                                                   {8, true},  {9, true},  {10, false}, {-1, false}};
  for (const auto& [type, offered] : types) EXPECT_EQ(proxy->isGameTypeSupported(type), offered) << type;
  const std::vector<std::pair<int, bool>> modes = {{0, true}, {1, true}, {2, true}, {3, false}, {-1, false}};
  for (const auto& [mode, offered] : modes) EXPECT_EQ(proxy->isGameModeSupported(mode), offered) << mode;
}

TEST_F(TessilonProxyTest, StartsWithItsDocumentedValues) {
  auto proxy = TessilonFacade::tessilonProxy();
  EXPECT_FALSE(proxy->modalState());
  EXPECT_EQ(proxy->allowedTutorialNumber, -1);
  EXPECT_FALSE(proxy->allowedTutorialDrop);
  EXPECT_FALSE(proxy->isInitialized);
  EXPECT_TRUE(proxy->isActive);
  EXPECT_DOUBLE_EQ(proxy->scaleX, 1);
  EXPECT_FALSE(proxy->currentDragOffset);
}

}  // namespace
}  // namespace tessilon::test
