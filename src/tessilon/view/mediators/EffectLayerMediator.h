#pragma once

#include <memory>
#include <vector>

#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/view/interfaces/IEffectLayer.h"
#include "tessilon/view/interfaces/ITessilon.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

class IScoreDisplay;

/// The effects overlay's mediator: turns the effect notifications into calls of the
/// layer, finds where on screen each effect starts and ends, thins out effects of
/// fast-forwarded or remote turns and remembers the glows of the current drag.
/// Registered eighth, after the game-screen mediators, so they hear everything first.
/// It sends nothing.
///
/// Without a layer (none installed) banners and effects are only logged, and a
/// prompt is answered as cancelled, so a waiting caller is never left hanging.
class EffectLayerMediator : public BaseMediator {
 public:
  static constexpr const char* NAME = "EffectLayerMediator";

  /// `layer` may be null (no overlay installed); `root` is the root view.
  EffectLayerMediator(std::shared_ptr<IEffectLayer> layer, std::shared_ptr<ITessilon> root);

  [[nodiscard]] const std::shared_ptr<IEffectLayer>& layer() const { return _layer; }
  // the glows of the current drag, for tests
  [[nodiscard]] const IEffectLayer::GlowHandle& lastGlowCoin() const { return _lastGlowCoin; }
  [[nodiscard]] const std::vector<IEffectLayer::GlowHandle>& lastGlowNeighbors() const {
    return _lastGlowNeighbors;
  }

 protected:
  void initializeNotifications() override;

 private:
  using Point = platform::display::Point;

  /// Add a handler that runs only when there is a layer to draw on.
  void onEffect(const char* name, std::function<void(const platform::mvc::Body&)> handler);
  void showMessage(const platform::mvc::Body& body, bool error);
  void showPrompt(const platform::mvc::Body& body);

  [[nodiscard]] bool playDetailedEffects() const;
  [[nodiscard]] std::shared_ptr<IScoreDisplay> currentDisplay() const;
  /// The stage centre and top-left corner of a board field's tile; false when it is not shown.
  [[nodiscard]] bool fieldCenter(const CoinPtr& coin, Point& out) const;
  [[nodiscard]] bool fieldOrigin(const CoinPtr& coin, Point& out) const;
  [[nodiscard]] Point rackPoint(double localY) const;
  [[nodiscard]] Point buttonCenter(int which) const;

  void gainPoints(const platform::mvc::Body& body);
  void finishedExtraPoints(const platform::mvc::Body& body);
  void validOver(const platform::mvc::Body& body);
  void hint(const platform::mvc::Body& body);
  void fadeOutLastGlows();

  std::shared_ptr<IEffectLayer> _layer;  ///< null until an overlay exists
  std::shared_ptr<ITessilon> _root;
  IEffectLayer::GlowHandle _lastGlowCoin;
  std::vector<IEffectLayer::GlowHandle> _lastGlowNeighbors;
};

}  // namespace tessilon
