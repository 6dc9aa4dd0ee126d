#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/display/Point.h"
#include "tessilon/model/BaseProxy.h"

namespace tessilon::platform::display {
class Stage;
}

namespace tessilon {

class CoinVO;
class ITessilon;

/// State of the running application that belongs to no match and no player: root
/// view and stage, the drag in progress, scale, modal flag, tutorial limits,
/// start-up and foreground flags, and the game types and modes this build offers.
/// Made first by the facade; its constructor registers the stored records' class aliases.
class TessilonProxy : public BaseProxy {
 public:
  static constexpr const char* NAME = "TessilonProxy";
  static constexpr const char* ALIAS_COIN = "com.kestrowain.tessilon.model.vo.CoinVO";
  static constexpr const char* ALIAS_BOARD = "com.kestrowain.tessilon.model.vo.BoardVO";
  static constexpr const char* ALIAS_GAME = "com.kestrowain.tessilon.model.vo.GameVO";
  static constexpr const char* ALIAS_GAME_META = "com.kestrowain.tessilon.model.vo.GameMetaVO";

  static constexpr double NOT_SAVED_MESSAGE_SECONDS = 6;

  TessilonProxy();

  // modal state; only a real change is announced ("MODAL_STATE_CHANGED")
  [[nodiscard]] bool modalState() const { return _modalState; }
  void setModalState(bool value);

  [[nodiscard]] const std::shared_ptr<platform::display::Stage>& stage() const { return _stage; }
  void setStage(std::shared_ptr<platform::display::Stage> stage) { _stage = std::move(stage); }

  // what this build offers
  [[nodiscard]] bool isGameModeSupported(std::int32_t mode) const;
  [[nodiscard]] bool isGameTypeSupported(std::int32_t type) const;

  // stores
  /// A store could not be written: the player is told once a run that progress is
  /// not being saved, by an error message as soon as the game screen is there.
  void progressNotSaved();
  /// Start-up: the game screen is there; tells what was held back for it.
  void showHeldBackMessages();

  /// Registers the class aliases of the records the stores hold; idempotent.
  static void registerClassAliases();

  std::shared_ptr<ITessilon> view;                              ///< root view, set by start-up
  std::optional<platform::display::Point> currentDragOffset;    ///< touch offset inside the dragged tile
  std::optional<platform::display::Point> currentDragPosition;  ///< global point where the drag began
  std::shared_ptr<CoinVO> currentDragCoin;  ///< tile dragged, or about to be dropped by the computer
  double scaleX = 1;
  double scaleY = 1;
  std::int32_t allowedTutorialNumber = -1;      ///< the only number the tutorial lets drag; -1 any
  std::shared_ptr<CoinVO> allowedTutorialDrop;  ///< the only field the tutorial lets drop on; none any
  bool isInitialized = false;                   ///< start-up has registered the screen mediators
  bool isActive = true;                         ///< false in the background
  bool popUpShown = false;                      ///< the pop-up frame is up: the match stays paused

 private:
  bool _modalState = false;
  bool _progressNotSaved = false;      ///< a store failed to write this run
  bool _toldProgressNotSaved = false;  ///< the player has been told
  std::shared_ptr<platform::display::Stage> _stage;
  std::map<std::int32_t, bool> _gameModes;  ///< rule mode to offered
  std::map<std::int32_t, bool> _gameTypes;  ///< game type to offered
};

}  // namespace tessilon
