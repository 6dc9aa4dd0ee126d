#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/view/interfaces/IGameActionBar.h"
#include "tessilon/view/interfaces/ITutorialLayer.h"
#include "tessilon/view/interfaces/ITutorialStep.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

/// Base of every tutorial step and stand-alone explanation. All of them register
/// under one name, so the facade holds at most one; the driver finds the current
/// step by it. A registration under a taken name is ignored, so a second tutorial
/// mediator must never be started while one is registered.
///
/// Handlers are live from registration on; activate() builds the step's overlay and
/// listeners, deactivate() takes them down.
class BaseTutorialMediator : public BaseMediator, public ITutorialStep {
 public:
  static constexpr const char* NAME = ITutorialStep::MEDIATOR_NAME;
  using TouchListener = std::function<void(platform::display::TouchEvent&)>;

  explicit BaseTutorialMediator(std::shared_ptr<ITutorialLayer> layer);
  ~BaseTutorialMediator() override;

  [[nodiscard]] const std::shared_ptr<ITutorialLayer>& view() const { return _layer; }
  [[nodiscard]] double completeDelay() const override { return 0; }
  void activate() override {}
  void deactivate() override {}

  void onRemove() override;

  // one-shot timers on the game's loop; a fired timer of a mediator that is gone does nothing
  platform::runtime::TimerId callLater(std::int64_t delayMs, std::function<void()> fn) override;
  void cancelTimer(platform::runtime::TimerId& id);

 protected:
  /// Locks (true) or frees the game screen through the application's modal state.
  void setModal(bool value);
  /// The action column, read from its mediator; null before the screen is bound.
  [[nodiscard]] std::shared_ptr<IGameActionBar> gameActionBar() const;
  /// Sends "TUTORIAL_STEP_COMPLETED".
  void completeStep();

  // touch listeners on the stage; whatever is left is removed with the mediator
  platform::display::ListenerId listenToStage(TouchListener listener);
  void stopListening(platform::display::ListenerId& id);
  /// Calls `done` once at the end of any touch on the stage, then stops listening.
  platform::display::ListenerId completeOnTouchEnd(std::function<void()> done);

 private:
  std::shared_ptr<ITutorialLayer> _layer;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  ///< timers hold it weakly
  std::vector<platform::display::ListenerId> _stageListeners;
  std::weak_ptr<platform::display::Stage> _stage;  ///< where the listeners are
};

}  // namespace tessilon
