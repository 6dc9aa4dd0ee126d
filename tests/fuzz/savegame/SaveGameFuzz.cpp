// libFuzzer target for the saved-match loader: any stored bytes give a match that
// passes the structural check, or none; what is turned down is freed (the leak
// checker watches every input).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/runtime/MemoryStore.h"
#include "tessilon/GameLifetime.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/vo/SaveGameVO.h"
#include "tessilon/util/BoardUtil.h"

namespace {
using tessilon::GameProxy;

struct Loader {
  tessilon::GameLifetime lifetime;  // made first: the proxy below lives in it
  std::shared_ptr<tessilon::platform::runtime::MemoryStore> store =
      std::make_shared<tessilon::platform::runtime::MemoryStore>();
  std::shared_ptr<GameProxy> game = tessilon::TessilonFacade::gameProxy();
  Loader() {
    game->setLocalStore(store);
    // the bytes reach the decoder as they are: no cipher in the way
    const auto same = [](const GameProxy::Bytes& bytes) -> std::optional<GameProxy::Bytes> { return bytes; };
    game->setCipher({same, same});
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Loader loader;
  if (!loader.store->write(tessilon::Constants::SAVEGAME_SO_NAME,
                           std::vector<std::uint8_t>(data, data + size)))
    return 0;
  auto save = loader.game->getSaveGame();
  if (!save) return 0;
  if (GameProxy::checkSaveGame(*save)) std::abort();  // accepted, yet unsound
  // what is accepted can be played: the rules run over every field
  for (const auto& field : save->game->board->coins)
    (void)tessilon::BoardUtil::getValidNeighborPairs(*save->game->board, *field, 0);
  return 0;
}
