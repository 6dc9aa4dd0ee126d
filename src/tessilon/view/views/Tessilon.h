#pragma once

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Sprite.h"
#include "platform/ui/DrawerContainer.h"
#include "platform/ui/LayoutGroup.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"
#include "tessilon/view/interfaces/ITessilon.h"
#include "tessilon/view/messages/MessageIcon.h"
#include "tessilon/view/tutorial/TutorialLayer.h"
#include "tessilon/view/views/Board.h"
#include "tessilon/view/views/DragLayer.h"
#include "tessilon/view/views/GameActionBar.h"
#include "tessilon/view/views/GeneralActionBar.h"
#include "tessilon/view/views/ScoreBar.h"
#include "tessilon/view/views/Store.h"

namespace tessilon {

/// The root view: the game screen (board, rack, score bar, action column, MENU and
/// account buttons, with the drawer menu at its left) in a drawer container, then the
/// effects layer and the drag layer; the pop-up layer joins on top while a pop-up shows.
///
/// Made by the entry with no arguments; initialize() builds everything once, after the
/// catalogue is set. The effects layer and the pop-up frame are installed by their
/// owners before initialize() (a plain layer and no frame otherwise).
class Tessilon : public TessilonSprite, public ITessilon {
 public:
  static constexpr double WIDTH = 960;
  static constexpr double HEIGHT = 640;
  static constexpr double TOP_STRIP = 46;
  static constexpr double RACK_TOP = 98;
  static constexpr double POPUP_FADE_SECONDS = 0.5;
  static constexpr double MODAL_ALPHA = 0.75;

  Tessilon();
  ~Tessilon() override;

  /// Builds the layers once; then lays them out for 960 x 640.
  void initialize();
  /// The effects overlay to place between the game screen and the drag layer.
  void installEffectLayer(std::shared_ptr<IEffectLayer> layer) { _effectLayerView = std::move(layer); }
  /// The pop-up frame to show in the pop-up layer.
  void installPopUp(std::shared_ptr<IPopUp> frame) { _popUp = std::move(frame); }

  // ITessilon
  [[nodiscard]] std::shared_ptr<IBoard> board() const override { return _board; }
  [[nodiscard]] std::shared_ptr<IStore> store() const override { return _store; }
  [[nodiscard]] std::shared_ptr<IScoreBar> scoreBar() const override { return _scoreBar; }
  [[nodiscard]] std::shared_ptr<IGameActionBar> gameActionBar() const override { return _gameActionBar; }
  [[nodiscard]] std::shared_ptr<IGeneralActionBar> generalActionBar() const override {
    return _generalActionBar;
  }
  [[nodiscard]] std::shared_ptr<IDragLayer> dragLayer() const override { return _dragLayer; }
  [[nodiscard]] std::shared_ptr<IEffectLayer> effectLayer() const override { return _effectLayerView; }
  [[nodiscard]] std::shared_ptr<IPopUp> popUp() const override { return _popUp; }
  [[nodiscard]] std::shared_ptr<ITutorialLayer> tutorialLayer() override;
  void setTutorialLayerVisible(bool value) override;
  void setModal(bool value) override;
  [[nodiscard]] bool isPopUpVisible() const override { return _popUpLayer && _popUpLayer->parent() == this; }
  void setSkipButtonVisible(bool value) override;
  void setLoginButtonEnabled(bool value) override;
  void setMenuButtonEnabled(bool value) override;
  void hideMenu() override;
  void setNumberOfMessages(std::int32_t count) override;
  void clear() override { setSkipButtonVisible(false); }
  void showPopUp(const std::shared_ptr<IPopUpContent>& content) override;
  void hidePopUp() override;
  void bringToFront(const platform::display::DisplayObject* child) override;
  void setAccountState(bool loggedIn) override;
  void updateLayout(const platform::display::Rectangle& size) override;
  [[nodiscard]] platform::display::DisplayObject* effectLayerObject() const override {
    return _effectLayer.get();
  }

  // parts (tests, screenshots)
  [[nodiscard]] const std::shared_ptr<platform::ui::DrawerContainer>& drawer() const { return _drawer; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& menuButton() const { return _menuButton; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& accountButton() const { return _accountButton; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& skipButton() const { return _skipButton; }
  [[nodiscard]] const std::shared_ptr<MessageIcon>& messagesIcon() const { return _messagesIcon; }
  [[nodiscard]] const platform::display::SpritePtr& popUpLayer() const { return _popUpLayer; }
  [[nodiscard]] const std::shared_ptr<Board>& boardView() const { return _board; }
  [[nodiscard]] const std::shared_ptr<Store>& storeView() const { return _store; }
  [[nodiscard]] const std::shared_ptr<ScoreBar>& scoreBarView() const { return _scoreBar; }
  [[nodiscard]] const std::shared_ptr<GameActionBar>& gameActionBarView() const { return _gameActionBar; }
  [[nodiscard]] const std::shared_ptr<GeneralActionBar>& generalActionBarView() const {
    return _generalActionBar;
  }
  [[nodiscard]] const std::shared_ptr<DragLayer>& dragLayerView() const { return _dragLayer; }
  [[nodiscard]] const platform::display::Rectangle& layoutBounds() const { return _bounds; }
  /// The tutorial overlay when one is made, else null (makes none).
  [[nodiscard]] const std::shared_ptr<TutorialLayer>& tutorialLayerView() const { return _tutorialLayer; }

 private:
  void raiseOverlays();
  void setPopUpBlending(platform::display::BlendMode mode);

  std::shared_ptr<platform::ui::DrawerContainer> _drawer;
  std::shared_ptr<platform::ui::LayoutGroup> _baseLayer;
  platform::display::ImagePtr _background;
  std::shared_ptr<platform::display::Scale9Image> _boardBackground;
  std::shared_ptr<Board> _board;
  std::shared_ptr<GameActionBar> _gameActionBar;
  std::shared_ptr<ScoreBar> _scoreBar;
  std::shared_ptr<Store> _store;
  std::shared_ptr<ExtendedButton> _menuButton;
  std::shared_ptr<ExtendedButton> _accountButton;
  std::shared_ptr<ExtendedButton> _skipButton;
  std::shared_ptr<GeneralActionBar> _generalActionBar;
  std::shared_ptr<MessageIcon> _messagesIcon;
  std::int32_t _numberOfMessages = 0;
  std::shared_ptr<IEffectLayer> _effectLayerView;  ///< installed; null for the plain layer
  platform::display::DisplayObjectPtr _effectLayer;
  std::shared_ptr<DragLayer> _dragLayer;
  platform::display::SpritePtr _popUpLayer;
  platform::display::ImagePtr _popUpBackground;
  std::shared_ptr<IPopUp> _popUp;
  std::shared_ptr<TutorialLayer> _tutorialLayer;  ///< made on first request, dropped when hidden
  platform::display::Rectangle _bounds{0, 0, WIDTH, HEIGHT};
  bool _initialized = false;
};

}  // namespace tessilon
