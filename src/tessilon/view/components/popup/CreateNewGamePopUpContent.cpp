/*
 * Adds four text fields beside the inherited wheel: title and description of the selected game
 * type, and the same for the rule mode. The base class holds the selection; the overridden setters
 * let it store the new value first and then rewrite and fade in the matching pair of texts.
 * Starting packs the selection into a GameMetaVO and dispatches it.
 */
#include "tessilon/view/components/popup/CreateNewGamePopUpContent.h"

#include "platform/tween/Ease.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::HAlign;
using platform::display::TextField;
using platform::display::VAlign;

namespace {

constexpr double FADE_FROM = 0.2;
constexpr double FADE_SECONDS = 0.5;
constexpr std::uint32_t DESCRIPTION_TINT = 0xbbbbbb;

// Restarts the fade from FADE_FROM. The running tween is removed first, or two tweens would set
// the alpha of one field when the selection changes within half a second.
void fadeIn(const platform::display::TextFieldPtr& field) {
  auto& juggler = ScreenJuggler::get();
  juggler.removeTweens(field.get());
  field->setAlpha(FADE_FROM);
  juggler.tween(field, FADE_SECONDS, {.alpha = 1}, platform::tween::Ease::linear);
}

}  // namespace

CreateNewGamePopUpContent::CreateNewGamePopUpContent() : WheelPopUpContent("CreateNewGamePopUpContent") {}

CreateNewGamePopUpContent::~CreateNewGamePopUpContent() {
  // The shared juggler outlives this screen, so running fades are taken out of it. The fields are
  // null if the children were never built.
  for (const auto& field : _texts) {
    if (field) ScreenJuggler::get().removeTweens(field.get());
  }
}

std::string CreateNewGamePopUpContent::title() const { return getString("popup.creategame.title"); }
std::string CreateNewGamePopUpContent::startButtonText() const {
  return getString("popup.creategame.startgame");
}
platform::display::TexturePtr CreateNewGamePopUpContent::startButtonIcon() const {
  return bitmapProvider->buttonIconWhiteNewGame();
}
platform::display::TexturePtr CreateNewGamePopUpContent::activateButtonIcon() const {
  return bitmapProvider->buttonIconWhiteActivateReward();
}

void CreateNewGamePopUpContent::createChildren() {
  WheelPopUpContent::createChildren();
  const auto& p = *bitmapProvider;
  struct Place {
    double y, height;
    bool title;
  };
  // Each description starts where its title ends: 38 + 32 = 70 and 163 + 32 = 195.
  const Place places[4] = {{38, 32, true}, {70, 68, false}, {163, 32, true}, {195, 102, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& place = places[i];
    auto field = std::make_shared<TextField>(
        341, place.height, "", place.title ? p.getGreenFont(36) : p.getSizedFont(32), place.title ? 36 : 32,
        place.title ? 0xffffff : DESCRIPTION_TINT);
    field->setHAlign(HAlign::Left);
    field->setVAlign(VAlign::Top);
    field->setAutoScale(true);
    field->setWordWrap(!place.title);
    field->setPosition(553, place.y);
    field->setTouchable(false);
    _texts[i] = field;
    addChild(field);
  }
  // A selection made before the fields existed showed no text, so both pairs are filled here.
  showType();
  showMode();
}

void CreateNewGamePopUpContent::setSelectedGameType(std::int32_t type) {
  // The base must store the type first, because showType reads it back through selectedGameType.
  WheelPopUpContent::setSelectedGameType(type);
  showType();
}

void CreateNewGamePopUpContent::setSelectedGameMode(std::int32_t mode) {
  WheelPopUpContent::setSelectedGameMode(mode);
  showMode();
}

void CreateNewGamePopUpContent::showType() {
  // Setters may run before createChildren; there is nothing to write to yet.
  if (!_texts[0]) return;
  const auto type = std::to_string(selectedGameType());
  _texts[0]->setText(getString("gametype.title." + type));
  _texts[1]->setText(getString("gametype.description." + type));
  fadeIn(_texts[0]);
  fadeIn(_texts[1]);
}

void CreateNewGamePopUpContent::showMode() {
  if (!_texts[2]) return;
  const auto mode = std::to_string(selectedGameMode());
  _texts[2]->setText(getString("gamemode.title." + mode));
  _texts[3]->setText(getString("gamemode.description." + mode));
  fadeIn(_texts[2]);
  fadeIn(_texts[3]);
}

void CreateNewGamePopUpContent::startButtonTriggered() {
  auto meta = std::make_shared<GameMetaVO>(selectedGameType(), selectedGameMode(), selectedCoinDeck());
  meta->setGameType(selectedGameType());  // also the number of players
  dispatchEventWith(TessilonEvent::POPUP_SELECT, true, platform::mvc::Body(meta));
}

std::array<std::string, 4> CreateNewGamePopUpContent::texts() const {
  // The four fields are created together, so testing the first covers them all; before that the
  // result is four empty strings.
  if (!_texts[0]) return {};
  return {_texts[0]->text(), _texts[1]->text(), _texts[2]->text(), _texts[3]->text()};
}

}  // namespace tessilon
