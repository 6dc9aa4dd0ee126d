#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "tessilon/view/components/popup/PopUpContent.h"
#include "tessilon/view/components/popup/WheelButton.h"
#include "tessilon/view/components/popup/WheelMenu.h"

namespace tessilon {

/// Base of the screens that pick a match kind on two rings: game types outside, rule
/// modes inside, the top item of each selected; a start button beside them starts the
/// selection or offers to unlock it.
class WheelPopUpContent : public PopUpContent {
 public:
  explicit WheelPopUpContent(std::string name);
  ~WheelPopUpContent() override;

  [[nodiscard]] const WheelItemList& gameTypes() const { return _typeRing->dataProvider(); }
  void setGameTypes(WheelItemList items) { _typeRing->setDataProvider(std::move(items)); }
  [[nodiscard]] const WheelItemList& gameModes() const { return _modeRing->dataProvider(); }
  void setGameModes(WheelItemList items) { _modeRing->setDataProvider(std::move(items)); }
  [[nodiscard]] std::int32_t selectedGameType() const { return _selectedGameType; }
  virtual void setSelectedGameType(std::int32_t type);
  [[nodiscard]] std::int32_t selectedGameMode() const { return _selectedGameMode; }
  virtual void setSelectedGameMode(std::int32_t mode);
  [[nodiscard]] std::int32_t selectedCoinDeck() const { return _selectedCoinDeck; }
  void setSelectedCoinDeck(std::int32_t deck) { _selectedCoinDeck = deck; }

  [[nodiscard]] const std::shared_ptr<WheelMenu>& typeRing() const { return _typeRing; }
  [[nodiscard]] const std::shared_ptr<WheelMenu>& modeRing() const { return _modeRing; }
  [[nodiscard]] const std::shared_ptr<WheelButton>& startButton() const { return _startButton; }

 protected:
  void createChildren() override;
  [[nodiscard]] virtual std::string startButtonText() const { return ""; }
  [[nodiscard]] std::string activateButtonText() const;
  [[nodiscard]] virtual platform::display::TexturePtr startButtonIcon() const { return nullptr; }
  [[nodiscard]] virtual platform::display::TexturePtr activateButtonIcon() const { return nullptr; }
  virtual void startButtonTriggered() {}

 private:
  void ringChanged(platform::display::Event& event, bool typeRing);

  std::int32_t _selectedGameType = 0;
  std::int32_t _selectedGameMode = 0;
  std::int32_t _selectedCoinDeck = 0;
  std::shared_ptr<WheelButton> _startButton;
  platform::display::ImagePtr _background, _overlay;
  // made with the content, so lists may come before it is built
  std::shared_ptr<WheelMenu> _typeRing = std::make_shared<WheelMenu>(125, 240, WheelIcon::GAME_TYPE);
  std::shared_ptr<WheelMenu> _modeRing = std::make_shared<WheelMenu>(10, 125, WheelIcon::GAME_MODE);
};

}  // namespace tessilon
