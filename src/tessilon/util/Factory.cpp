/*
 * Hands out images, moves and coins, reusing the first two through pools held in a service slot.
 * initialize builds both pools; before it, images are made singly while the move pool arises on
 * first use. Returned objects are put back to neutral values before they are pooled.
 */
#include "tessilon/util/Factory.h"

#include <optional>

#include "tessilon/util/Log.h"
#include "tessilon/util/ObjectPool.h"
#include "tessilon/util/Random.h"

namespace tessilon {

namespace {

using platform::display::Image;
using platform::display::ImagePtr;

struct Pools {
  platform::display::TexturePtr defaultTexture;
  std::optional<ObjectPool<Image>> images;
  std::optional<ObjectPool<MoveVO>> moves;
};

constinit platform::runtime::ServiceSlot<Pools> heldPools("the factory's pools");

Pools& pools() { return heldPools.get(); }

ObjectPool<MoveVO>& moves() {
  auto& p = pools();
  if (!p.moves)
    p.moves.emplace(Factory::MOVES_INITIAL, Factory::MOVES_MAXIMUM,
                    [] { return std::make_shared<MoveVO>(); });
  return *p.moves;
}

}  // namespace

void Factory::initialize(platform::display::TexturePtr defaultTexture) {
  Log::log("[FACTORY] ", "initialize");
  auto& p = pools();
  p.defaultTexture = std::move(defaultTexture);
  // The maker holds its own copy of the texture pointer, so the pool does not depend on the Pools
  // field.
  p.images.emplace(IMAGES_INITIAL, IMAGES_MAXIMUM,
                   [texture = p.defaultTexture] { return Image::make(texture); });
  // Dropping the old pool first makes the call below build a fresh one.
  p.moves.reset();
  moves();
}

ImagePtr Factory::getImage() {
  auto& p = pools();
  if (!p.images) return Image::make(p.defaultTexture);
  return p.images->get();
}

void Factory::putImage(const ImagePtr& image) {
  if (!image) return;
  auto& p = pools();
  if (!p.images || p.images->size() >= p.images->maximumSize()) {
    // With no pool or a full one the image is disposed of, so the caller must not use it after
    // this call.
    image->dispose();
    return;
  }
  image->setPosition(0, 0);
  image->setPivot(0, 0);
  image->setAlpha(1);
  image->setScale(1);
  image->setRotation(0);
  (void)p.images->put(image);
}

void Factory::resetForTests() { pools() = Pools{}; }

platform::runtime::ServiceScope Factory::make() { return heldPools.open(); }

MovePtr Factory::getMoveVO() { return moves().get(); }

void Factory::putMoveVO(const MovePtr& move) {
  if (!move) return;
  move->reset();
  (void)moves().put(move);
}

CoinPtr Factory::getCoinVO() {
  auto coin = std::make_shared<CoinVO>();
  coin->id = CoinVO::idFromDraw(Random::next());
  return coin;
}

// Coins are not pooled: each is new, and it is freed when its last pointer goes.
void Factory::putCoinVO(const CoinPtr&) {}

std::size_t Factory::pooledImages() { return pools().images ? pools().images->size() : 0; }

// Creates the move pool if there is none yet, whereas pooledImages just reports 0.
std::size_t Factory::pooledMoves() { return moves().size(); }

}  // namespace tessilon
