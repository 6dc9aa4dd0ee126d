#pragma once

#include <memory>

#include "tessilon/view/interfaces/IEffectLayer.h"
#include "tessilon/view/interfaces/ITessilon.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

/// The effects overlay's mediator: message banners, the prompt dialog and the effect
/// notifications of the match. Registered eighth, after the game-screen mediators.
///
/// Until the overlay's animations exist it hears every effect notification so that
/// none goes unanswered: banners and prompts go to the layer when there is one, the
/// animated effects are only logged. A prompt that cannot be shown (no layer) is
/// answered as cancelled, so a waiting caller is never left hanging.
class EffectLayerMediator : public BaseMediator {
 public:
  static constexpr const char* NAME = "EffectLayerMediator";

  /// `layer` may be null (no overlay installed yet); `root` is the root view.
  EffectLayerMediator(std::shared_ptr<IEffectLayer> layer, std::shared_ptr<ITessilon> root);

  [[nodiscard]] const std::shared_ptr<IEffectLayer>& layer() const { return _layer; }

 protected:
  void initializeNotifications() override;

 private:
  void showMessage(const platform::mvc::Body& body, bool error);
  void showPrompt(const platform::mvc::Body& body);

  std::shared_ptr<IEffectLayer> _layer;  ///< null until an overlay exists
  std::shared_ptr<ITessilon> _root;
};

}  // namespace tessilon
