#pragma once

#include <cstdint>
#include <memory>

#include "tessilon/view/interfaces/IDisplayObject.h"
#include "tessilon/view/interfaces/IPowerBar.h"

namespace tessilon {

/// The drawer menu: seven entries and four details tiles. Dispatches "generalMenuHide"
/// and then the chosen entry's event.
class IGeneralActionBar : public virtual IDisplayObject {
 public:
  ~IGeneralActionBar() override = default;

  [[nodiscard]] virtual bool newGameEnabled() const = 0;
  virtual void setNewGameEnabled(bool value) = 0;
  [[nodiscard]] virtual bool infoEnabled() const = 0;
  virtual void setInfoEnabled(bool value) = 0;
  [[nodiscard]] virtual bool highscoreEnabled() const = 0;
  virtual void setHighscoreEnabled(bool value) = 0;
  [[nodiscard]] virtual bool achievementsEnabled() const = 0;
  virtual void setAchievementsEnabled(bool value) = 0;
  /// The rewards tile's level and balance; null until the menu is built.
  [[nodiscard]] virtual std::shared_ptr<IPowerBar> powerBar() const = 0;
  virtual void setGameMode(std::int32_t mode) = 0;
  virtual void setGameType(std::int32_t type) = 0;
  virtual void setWorldRecord(std::int32_t points) = 0;
  virtual void setNumberOfMessages(std::int32_t count) = 0;
  virtual void setWorldRecordsOwned(std::int32_t value, std::int32_t max) = 0;
  virtual void setWeeklyRecordsOwned(std::int32_t value, std::int32_t max) = 0;
  virtual void setActiveMissions(std::int32_t value, std::int32_t max) = 0;
  virtual void setScrollerHeight(double height) = 0;
  /// False leaves the sibling game's entry out (no store link to open).
  virtual void setSiblingGameOffered(bool value) = 0;
};

}  // namespace tessilon
