#pragma once

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/runtime/ServiceSlot.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/MoveVO.h"

namespace tessilon {

/// Pools of display images (500 made at once, at most 600 kept) and undo moves
/// (4 made, at most 5 kept), so the running game does not allocate them.
/// initialize() runs once at start-up, before any other call.
class Factory {
 public:
  static constexpr std::size_t IMAGES_INITIAL = 500;
  static constexpr std::size_t IMAGES_MAXIMUM = 600;
  static constexpr std::size_t MOVES_INITIAL = 4;
  static constexpr std::size_t MOVES_MAXIMUM = 5;

  /// Builds both pools; new images show `defaultTexture`.
  static void initialize(platform::display::TexturePtr defaultTexture);

  // images
  /// An image whose texture, size and position are whatever it had: set the
  /// texture and re-read its size before showing it.
  [[nodiscard]] static platform::display::ImagePtr getImage();
  /// Takes an image back (its holder has removed it from the display list): reset
  /// for reuse, or disposed when the pool is full. Null is ignored.
  static void putImage(const platform::display::ImagePtr& image);

  // undo moves
  [[nodiscard]] static MovePtr getMoveVO();
  /// Resets the move and keeps it, or drops it when the pool is full.
  static void putMoveVO(const MovePtr& move);

  // tiles are not pooled
  /// A new, empty tile with a random id.
  [[nodiscard]] static CoinPtr getCoinVO();
  static void putCoinVO(const CoinPtr& coin);

  // tests
  /// Drops both pools, as before initialize().
  static void resetForTests();
  /// The pools of one game lifetime (none until initialize()), dropped with the scope.
  [[nodiscard]] static platform::runtime::ServiceScope make();
  [[nodiscard]] static std::size_t pooledImages();
  [[nodiscard]] static std::size_t pooledMoves();
};

}  // namespace tessilon
