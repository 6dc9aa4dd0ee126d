#pragma once

#include <cstdint>

#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// The hand has no move left: question marks over the rack, then the sad guide points at
/// the pass button, which opens 1.5 s after the start. Done when the token comes back after the pass.
class TutorialMediatorNoMoreMoves : public BaseTutorialMediator {
 public:
  explicit TutorialMediatorNoMoreMoves(std::shared_ptr<ITutorialLayer> layer)
      : BaseTutorialMediator(std::move(layer)) {}

  static constexpr std::int64_t SECOND_MARK_MS = 500;
  static constexpr std::int64_t EXPLAIN_MS = 1500;

  void activate() override;
  void deactivate() override;

 protected:
  void initializeNotifications() override;
};

}  // namespace tessilon
