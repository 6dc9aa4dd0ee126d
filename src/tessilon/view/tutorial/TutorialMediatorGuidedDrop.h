#pragma once

#include <cstdint>
#include <string>

#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// A guided drop: one number of the rack may go onto one field only. The rack tile and
/// the target glow, the neighbours that make the number are bordered, a finger shows
/// the drag, and every refused move gets its hint in the bubble. Done when the token
/// comes back after the accepted drop.
class TutorialMediatorGuidedDrop : public BaseTutorialMediator {
 public:
  struct Field {
    int row;
    int column;
  };
  struct Script {
    std::int32_t number;
    Field target;
    Field bordered[3];
    int numBordered;
    const char* textKey;
    double textX, textY, textWidth, textHeight, textSize;
    double completeDelay;
  };

  TutorialMediatorGuidedDrop(std::shared_ptr<ITutorialLayer> layer, const Script& script)
      : BaseTutorialMediator(std::move(layer)), _script(script) {}

  [[nodiscard]] double completeDelay() const override { return _script.completeDelay; }
  [[nodiscard]] const Script& script() const { return _script; }
  void activate() override;
  void deactivate() override;

 protected:
  void initializeNotifications() override;

 private:
  void hint(const std::string& text);

  Script _script;
};

}  // namespace tessilon
