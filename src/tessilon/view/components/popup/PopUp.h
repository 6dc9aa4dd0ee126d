#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"
#include "tessilon/view/interfaces/popup/IPopUp.h"

namespace tessilon {

class GameEndPopUpContent;
class CreateNewGamePopUpContent;
class AchievementsPopUpContent;
class PowerUpsPopUpContent;
class HighscorePopUpContent;
class OnlinePopupContent;
class AboutPopUpContent;
class UpdatesPopUpContent;
class MessagesPopUpContent;
class LoginPopUpContent;

/// The one modal frame over the game screen: background, title, close button, the
/// content shown and a busy message that covers the content. Dispatches "popupClose"
/// when the close button is triggered. Contents are made on their first request and
/// kept for the run.
class PopUp : public TessilonSprite, public IPopUp {
 public:
  static constexpr double CLOSE_RIGHT = 84;  ///< close button x = width - this
  static constexpr double BUSY_GROW = 18;    ///< the busy overlay covers the content area grown by this
  static constexpr double BUSY_WIDTH = 596;
  static constexpr double BUSY_HEIGHT = 96;
  static constexpr double BUSY_FADE_SECONDS = 0.3;
  static constexpr double BUSY_SLIDE_SECONDS = 0.4;
  static constexpr double BUSY_READ_SECONDS = 0.6;  ///< a notice hidden while it rose stays this long
  static constexpr double SPINNER_SECONDS = 0.6;

  PopUp();
  ~PopUp() override;

  // IPopUp
  [[nodiscard]] std::shared_ptr<IPopUpContent> content() const override { return _content; }
  void setContent(std::shared_ptr<IPopUpContent> content) override;
  void setBackgroundBlendMode(const std::string& mode) override;
  void setCloseButtonEnabled(bool value) override;
  void showBusyMessage(const std::string& text) override;
  void hideBusyMessage(bool animated = true) override;
  void updateLayout(const Rectangle& area) override;
  [[nodiscard]] std::shared_ptr<IGameEndPopUpContent> gameEndContent() override;
  /// The new game screen, made on the first read.
  [[nodiscard]] std::shared_ptr<CreateNewGamePopUpContent> createNewGameContent();
  /// The missions screen, made on first request.
  [[nodiscard]] std::shared_ptr<AchievementsPopUpContent> achievementsContent();
  /// The power-ups and the high score screens, each made on its first read.
  [[nodiscard]] std::shared_ptr<PowerUpsPopUpContent> powerUpsContent();
  [[nodiscard]] std::shared_ptr<HighscorePopUpContent> highscoreContent();
  [[nodiscard]] std::shared_ptr<OnlinePopupContent> onlineContent();
  /// The about and the updates screens, each made on its first read.
  [[nodiscard]] std::shared_ptr<AboutPopUpContent> aboutContent();
  [[nodiscard]] std::shared_ptr<UpdatesPopUpContent> updatesContent();
  /// The messages screen, made on its first read.
  [[nodiscard]] std::shared_ptr<MessagesPopUpContent> messagesContent();
  /// The login screen, made on its first read.
  [[nodiscard]] std::shared_ptr<LoginPopUpContent> loginContent();

  // state, for tests and the mediators
  [[nodiscard]] bool busyShown() const { return _busyShown; }
  [[nodiscard]] const Rectangle& contentBounds() const { return _contentBounds; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& closeButton() const { return _closeButton; }
  [[nodiscard]] const platform::display::TextFieldPtr& titleField() const { return _title; }
  [[nodiscard]] const platform::display::ImagePtr& busyOverlay() const { return _busyOverlay; }
  [[nodiscard]] const platform::display::SpritePtr& busyGroup() const { return _busyGroup; }
  [[nodiscard]] const platform::display::TextFieldPtr& busyText() const { return _busyText; }

 protected:
  void createChildren() override;
  void applyData() override;

 private:
  void stopBusyTweens();
  /// Where the busy notice rests: centred on the content area.
  [[nodiscard]] double busyRestingY() const;

  Rectangle _bounds{0, 0, 960, 640};
  Rectangle _contentBounds = IPopUp::contentArea(960, 640);
  std::shared_ptr<IPopUpContent> _content;
  std::shared_ptr<GameEndPopUpContent> _gameEndContent;
  std::shared_ptr<CreateNewGamePopUpContent> _createNewGameContent;
  std::shared_ptr<AchievementsPopUpContent> _achievementsContent;
  std::shared_ptr<PowerUpsPopUpContent> _powerUpsContent;
  std::shared_ptr<HighscorePopUpContent> _highscoreContent;
  std::shared_ptr<OnlinePopupContent> _onlineContent;
  std::shared_ptr<AboutPopUpContent> _aboutContent;
  std::shared_ptr<UpdatesPopUpContent> _updatesContent;
  std::shared_ptr<MessagesPopUpContent> _messagesContent;
  std::shared_ptr<LoginPopUpContent> _loginContent;

  std::shared_ptr<platform::display::Scale9Image> _background;
  std::shared_ptr<ExtendedButton> _closeButton;
  platform::display::TextFieldPtr _title;
  platform::display::ImagePtr _busyOverlay;  ///< takes the content's touches while busy
  platform::display::SpritePtr _busyGroup;
  platform::display::ImagePtr _busyBackground;
  platform::display::ImagePtr _spinner;
  platform::display::TextFieldPtr _busyText;
  platform::display::ListenerId _closeListener = 0;
  bool _busyShown = false;
  [[maybe_unused]] bool _closeEnabled = true;  ///< kept for a frame built later
  std::string _blendMode = "normal";
};

}  // namespace tessilon
