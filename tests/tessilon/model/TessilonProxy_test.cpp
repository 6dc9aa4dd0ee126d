/*
 * Checks the proxy's modal flag, the game types and modes it offers, its starting values and the
 * class aliases used for stored records. The tests get the proxy through the facade, and fetching
 * it is also what registers the aliases, so two tests call the getter only for that effect. The
 * round trip encodes a record, resets the facade, fetches the proxy again and decodes, so writing
 * and reading both depend on the global class registry.
 */
#include "tessilon/model/TessilonProxy.h"

#include <gtest/gtest.h>

#include "platform/amf3/ClassRegistry.h"
#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/support/FacadeFixture.h"

namespace tessilon::test {
namespace {

using TessilonProxyTest = FacadeFixture;

TEST_F(TessilonProxyTest, ModalStateAnnouncesOnlyRealChanges) {
  std::vector<std::string> calls;
  // The mediator adds an entry to calls for each notification it hears, so the size of the vector
  // is the number of announcements so far.
  facade().registerMediator(
      BaseMediator::make<ScriptedMediator>("M", std::vector<std::string>{"MODAL_STATE_CHANGED"}, calls));
  auto proxy = TessilonFacade::tessilonProxy();
  // Each pair holds the value to set and the running total afterwards. The flag starts false, so
  // the first step stays at 0; true raises it to 1, its repeat does not, and going back to false
  // gives 2.
  const std::vector<std::pair<bool, std::size_t>> steps = {
      {false, 0}, {true, 1}, {true, 1}, {false, 2}, {false, 2}};
  for (const auto& [value, announced] : steps) {
    proxy->setModalState(value);
    EXPECT_EQ(proxy->modalState(), value);
    EXPECT_EQ(calls.size(), announced);
  }
}

TEST_F(TessilonProxyTest, OffersTheBuildsGameTypesAndModes) {
  auto proxy = TessilonFacade::tessilonProxy();
  // Types 5 to 7 are a gap between offered ones, so support is not a simple range check; 10 and -1
  // lie outside on either side.
  const std::vector<std::pair<int, bool>> types = {{0, true}, {1, true},  {2, true},   {3, true},
                                                   {4, true}, {5, false}, {6, false},  {7, false},
                                                   {8, true}, {9, true},  {10, false}, {-1, false}};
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

TEST_F(TessilonProxyTest, RegistersTheStoredRecordsUnderTheirAliases) {
  (void)TessilonFacade::tessilonProxy();
  const auto& registry = platform::amf3::ClassRegistry::global();
  EXPECT_EQ(registry.aliasOf<CoinVO>(), "com.kestrowain.tessilon.model.vo.CoinVO");
  EXPECT_EQ(registry.aliasOf<BoardVO>(), "com.kestrowain.tessilon.model.vo.BoardVO");
  EXPECT_EQ(registry.aliasOf<GameVO>(), "com.kestrowain.tessilon.model.vo.GameVO");
  EXPECT_EQ(registry.aliasOf<GameMetaVO>(), "com.kestrowain.tessilon.model.vo.GameMetaVO");
}

TEST_F(TessilonProxyTest, RecordsWrittenUnderTheAliasesAreReadBackIntoTheirClasses) {
  (void)TessilonFacade::tessilonProxy();
  auto meta = std::make_shared<GameMetaVO>(9, 2, 0);
  auto board = std::make_shared<BoardVO>();
  auto shared = std::make_shared<CoinVO>(5, 4, 2, 1, CoinType::TYPE_BOARD_NUMBER);
  // The same coin is listed twice so that the encoder has to write the second one as a reference.
  board->coins = {shared, shared};
  for (const platform::amf3::Value& value : {platform::amf3::Value(meta), platform::amf3::Value(board)}) {
    auto bytes = platform::amf3::Encoder().encode(value);
    ASSERT_TRUE(bytes) << bytes.error();
    TessilonFacade::resetForTests();  // a fresh start registers the aliases again
    (void)TessilonFacade::tessilonProxy();
    // The decoder picks the class by the alias in the bytes; an alias that is not registered would
    // not give a GameMetaVO or BoardVO.
    auto back = platform::amf3::Decoder().decode(*bytes);
    ASSERT_TRUE(back) << back.error();
    // The loop handles both kinds of record, and the cast decides which checks apply. A meta
    // record that came back as something else lands in the other branch and fails at the board
    // check.
    if (auto readMeta = back->as<GameMetaVO>()) {
      EXPECT_EQ(readMeta->gameType(), 9);
      // The test never sets a layout, so these 13 entries come from GameMetaVO itself.
      EXPECT_EQ(readMeta->boardLayout.size(), 13u);
    } else {
      auto readBoard = back->as<BoardVO>();
      ASSERT_TRUE(readBoard);
      ASSERT_EQ(readBoard->coins.size(), 2u);
      EXPECT_EQ(readBoard->coins[0], readBoard->coins[1]);  // one shared record, as written
      EXPECT_EQ(readBoard->coins[0]->number, 1);
    }
  }
}

}  // namespace
}  // namespace tessilon::test
