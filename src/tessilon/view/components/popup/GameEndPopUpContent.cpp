/*
 * Presents the result of a game in boxes: names and points, a chart of both point histories, the
 * reward calculation, and a fourth place that holds either the name input or the action buttons.
 * Players and reward may arrive before or after the children are built: the setters store them,
 * and the apply methods write them to the parts as soon as both exist. Saving sends the typed name
 * after a short delay through a call in the shared juggler, which has to be cancelled when the
 * screen closes or is destroyed. disableInput then swaps the name box for the actions, and
 * prepareBeforeShow swaps it back.
 */
#include "tessilon/view/components/popup/GameEndPopUpContent.h"

#include <algorithm>

#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::HAlign;
using platform::display::Image;
using platform::display::Sprite;
using platform::display::SpritePtr;
using platform::display::TextField;
using platform::display::TextFieldPtr;
using platform::display::VAlign;
using platform::mvc::Body;

namespace {

constexpr std::uint32_t WHITE = 0xffffff;
constexpr std::uint32_t INPUT_COLOR = 0x333333;
constexpr std::uint32_t PROMPT_COLOR = 0xaaaaaa;  // readable on our white input field
// the boxes are light: their plain texts are dark
constexpr std::uint32_t LABEL_COLOR = 0x777777;
constexpr std::uint32_t VALUE_COLOR = 0x333333;

// the texts of the result boxes start at their tops and wrap
LabelStyle topText(HAlign align = HAlign::Left) {
  return {.align = align, .vAlign = VAlign::Top, .wrap = true};
}

}  // namespace

GameEndPopUpContent::GameEndPopUpContent()
    : PopUpContent("GameEndPopUpContent"), _input(platform::ui::TextInput::make()) {
  // The input is created with the object, not with the other children, so a user name can be set
  // before the screen is built.
  _input->setMaxChars(MAX_NAME_CHARS);
  _input->setPromptColor(PROMPT_COLOR);
  _input->addEventListener(platform::ui::TextInput::ENTER, [this](platform::display::Event&) { save(); });
}

// The delayed call captures this object, so it must leave the juggler before the object goes.
GameEndPopUpContent::~GameEndPopUpContent() { cancelPendingSave(); }

void GameEndPopUpContent::cancelPendingSave() {
  if (!_pendingSave) return;
  ScreenJuggler::get().remove(_pendingSave.get());
  _pendingSave.reset();
}

std::string GameEndPopUpContent::title() const { return getString("popup.gameend.title"); }

SpritePtr GameEndPopUpContent::makeBox(double x, double y) {
  auto box = std::make_shared<Sprite>();
  box->setPosition(x, y);
  // a gutter of 6 between neighbouring boxes
  auto background = Image::make(bitmapProvider->popUpGameEndBox());
  // The picture is inset by 3 on each side, while the box itself keeps the full size for placing
  // its neighbour.
  background->setPosition(3, 3);
  background->setWidth(BOX_WIDTH - 6);
  background->setHeight(BOX_HEIGHT - 6);
  background->setTouchable(false);
  box->addChild(background);
  return box;
}

void GameEndPopUpContent::createChildren() {
  PopUpContent::createChildren();
  buildScoreBox();
  buildHistoryBox();
  buildRewardBox();
  buildNameBox();
  buildActionsBox();
  // Set before the stored data is applied; from here on the setters write straight to the parts.
  initialized = true;
  // The name box alone is added; the actions box takes the same place and stays without a parent
  // until disableInput.
  addChild(_nameBox);
  // Catches up on data that was set before the parts existed.
  if (_hasPlayers) applyPlayers();
  if (_reward) applyReward();
}

void GameEndPopUpContent::buildScoreBox() {
  const auto& p = *bitmapProvider;
  _scoreBox = makeBox(0, 0);
  _scoreBox->setTouchable(false);
  auto trophy = Image::make(p.popUpGameEndTrophy());
  trophy->setPosition(24, 24);
  _scoreBox->addChild(trophy);
  _winnerName = makeText(110, 18, 300, 52, p.getGreenFont(48), 48, WHITE, topText(HAlign::Right));
  _winnerPoints = makeText(110, 68, 300, 52, p.getGreenFont(48), 48, WHITE, topText(HAlign::Right));
  _scoreBox->addChild(_winnerName);
  _scoreBox->addChild(_winnerPoints);
  auto line = Image::make(p.getColoredPixel("999999"));
  line->setPosition(20, 125);
  line->setWidth(398);
  line->setHeight(2);
  _scoreBox->addChild(line);
  auto sad = Image::make(p.popUpGameEndSadFace());
  sad->setPosition(24, 146);
  _scoreBox->addChild(sad);
  _looserName = makeText(110, 140, 300, 40, p.getSizedFont(32), 32, LOOSER_COLOR, topText(HAlign::Right));
  _looserPoints = makeText(110, 184, 300, 40, p.getSizedFont(32), 32, LOOSER_COLOR, topText(HAlign::Right));
  _scoreBox->addChild(_looserName);
  _scoreBox->addChild(_looserPoints);
  // the bars are the chart's legend
  auto winnerBar = std::make_shared<platform::display::Quad>(8, 112, WINNER_COLOR);
  winnerBar->setPosition(428, 10);
  auto looserBar = std::make_shared<platform::display::Quad>(8, 112, LOOSER_COLOR);
  looserBar->setPosition(428, 131);
  _scoreBox->addChild(winnerBar);
  _scoreBox->addChild(looserBar);
  addChild(_scoreBox);
}

void GameEndPopUpContent::buildHistoryBox() {
  _historyBox = makeBox(0, BOX_HEIGHT);
  _historyBox->setTouchable(false);
  _chart = std::make_shared<HistoryChart>(bitmapProvider->placeHolder());
  _chart->setPosition(10, 10);
  _chart->setWidth(430);
  _chart->setHeight(234);
  _historyBox->addChild(_chart);
  addChild(_historyBox);
}

void GameEndPopUpContent::buildRewardBox() {
  const auto& p = *bitmapProvider;
  _rewardBox = makeBox(BOX_WIDTH, BOX_HEIGHT);
  _rewardBox->setTouchable(false);
  for (std::size_t i = 0; i < 3; ++i) {
    // Rows at y 18, 52 and 86, above the line at 124. The values end at 272 + 150 = 422, where the
    // line ends too.
    const double y = 18 + 34.0 * static_cast<double>(i);
    _rowLabels[i] = makeText(22, y, 250, 30, p.getSizedFont(26), 26, LABEL_COLOR, topText());
    _rowValues[i] = makeText(272, y, 150, 30, p.getSizedFont(26), 26, VALUE_COLOR, topText(HAlign::Right));
    _rewardBox->addChild(_rowLabels[i]);
    _rewardBox->addChild(_rowValues[i]);
  }
  auto line = Image::make(p.getColoredPixel("999999"));
  line->setPosition(20, 124);
  line->setWidth(402);
  line->setHeight(2);
  _rewardBox->addChild(line);
  // Right-aligned to end at 212, just before the star at 220, so the number grows to the left.
  _total = makeText(22, 150, 190, 56, p.getGreenFont(48), 48, WHITE, topText(HAlign::Right));
  _rewardBox->addChild(_total);
  _rewardStar = Image::make(p.popUpGameEndRewardStar());
  _rewardStar->setPosition(220, 152);
  _rewardBox->addChild(_rewardStar);
  _powerBar = std::make_shared<PowerBar>();
  _powerBar->setPosition(282, 134);
  _rewardBox->addChild(_powerBar);
  addChild(_rewardBox);
}

void GameEndPopUpContent::buildNameBox() {
  const auto& p = *bitmapProvider;
  _nameBox = makeBox(BOX_WIDTH, 0);
  _nameTitle = makeText(22, 18, 406, 40, p.getSizedFont(32), 32, LABEL_COLOR, topText());
  _nameTitle->setText(getString("popup.gameend.input.title"));
  _nameBox->addChild(_nameTitle);
  // The input already exists and may hold a name; here it gets its look and place.
  _input->setBackgroundSkin(Image::make(p.popUpGameEndInput()));
  _input->setFont(p.getSizedFont(30), 30, INPUT_COLOR);
  _input->setPrompt(getString("popup.gameend.input.prompt"));
  _input->setPadding(12, 14, 12, 14);
  _input->setPosition(22, 66);
  _input->setSize(406, 64);
  _nameBox->addChild(_input);
  _saveButton =
      std::make_shared<ExtendedButton>(p.popUpGameEndSaveButton(), getString("popup.gameend.button.save"));
  _saveButton->setFontName(p.getSizedFont(32));
  _saveButton->setFontSize(32);
  _saveButton->setFontColor(WHITE);
  _saveButton->setPosition(22, 150);
  _saveButton->addEventListener(platform::display::Event::TRIGGERED, [this](auto& event) {
    event.stopPropagation();
    save();
  });
  _nameBox->addChild(_saveButton);
}

void GameEndPopUpContent::save() {
  // one save per showing (button or Enter): further presses wait for the next show
  if (_saveRequested || !_nameBox || !_nameBox->parent()) return;
  _saveRequested = true;
  _input->clearFocus();
  // the name as it stands at the press
  const std::string name = _input->text();
  // prepareBeforeShow resets the flag without touching a pending call; such a call would otherwise
  // send its older name as well.
  cancelPendingSave();
  // The name is captured by value, so typing during the delay does not alter what is sent.
  _pendingSave = std::make_shared<platform::tween::DelayedCall>(SAVE_DELAY_SECONDS, [this, name] {
    // Cleared before the dispatch, so a listener that closes the screen finds nothing left to
    // cancel.
    _pendingSave.reset();
    dispatchEventWith(TessilonEvent::POPUP_SELECT, true, Body(name));
  });
  ScreenJuggler::get().add(_pendingSave);
}

void GameEndPopUpContent::buildActionsBox() {
  const auto& p = *bitmapProvider;
  _actionsBox = makeBox(BOX_WIDTH, 0);
  struct Action {
    const char* key;
    platform::display::TexturePtr icon;
    const char* select;
  };
  const Action actions[3] = {
      {"button.action.restart", p.buttonIconColorNew(), SELECT_NEW_GAME},
      {"button.action.score", p.buttonIconColorScore(), SELECT_SCORES},
      {"button.action.rewards", p.buttonIconColorRewards(), SELECT_REWARDS},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    auto button = std::make_shared<ActionButton>(p.actionButtonSkin(), p.getSizedFont(20), actions[i].icon,
                                                 getString(actions[i].key), 20);
    const double w = button->width(), h = button->height();
    // Equal gaps on both sides of each button. In a box 450 wide with buttons 110 wide the gap is
    // (450 - 330) / 4 = 30, which puts them at x 30, 170 and 310.
    const double gap = (BOX_WIDTH - 3 * w) / 4;
    button->setPosition(gap + static_cast<double>(i) * (w + gap), (BOX_HEIGHT - h) / 2);
    const std::string select = actions[i].select;
    button->addEventListener(platform::display::Event::TRIGGERED, [this, select](auto& event) {
      event.stopPropagation();
      // The same event type as a saved name, with one of the fixed SELECT strings as its body.
      dispatchEventWith(TessilonEvent::POPUP_SELECT, true, Body(select));
    });
    _actions[i] = button;
    _actionsBox->addChild(button);
  }
}

void GameEndPopUpContent::prepareBeforeShow() {
  PopUpContent::prepareBeforeShow();
  // Opens the next showing for one save again; without it save would return at once.
  _saveRequested = false;
  if (initialized) {
    _saveButton->setEnabled(true);
    showNameBox();
  }
  // Set after the base call, so that this value stands for the showing.
  _closable = false;
}

void GameEndPopUpContent::cleanUpOnClose() {
  PopUpContent::cleanUpOnClose();
  // a save still waiting for its delay belongs to the screen that is closing
  cancelPendingSave();
  if (!initialized) return;
  // Either box may be showing, so both are taken out; showNameBox adds the right one next time.
  _nameBox->removeFromParent();
  _actionsBox->removeFromParent();
  // The chart's texture is released while the screen is closed; here the chart is drawn from
  // applyPlayers, so setPlayers is what brings it up again.
  _chart->disposeTexture();
}

void GameEndPopUpContent::showNameBox() {
  _actionsBox->removeFromParent();
  addChild(_nameBox);
}

// Puts the action buttons in place of the name box. Does nothing until the children are built.
void GameEndPopUpContent::disableInput() {
  if (!initialized) return;
  _nameBox->removeFromParent();
  addChild(_actionsBox);
}

void GameEndPopUpContent::setInputText(const std::string& text) {
  // the limit counts characters: a stored name is cut as typing would cut it
  platform::ui::TextEditBuffer cut;
  // The limit has to be set before the insert, which is where the text gets cut.
  cut.setMaxChars(MAX_NAME_CHARS);
  cut.insert(text);
  _input->setText(cut.text());
}

void GameEndPopUpContent::setUserName(const std::string& name) {
  // The same name again leaves the input as it is, so its editing state is not disturbed.
  if (name == _input->text()) return;
  setInputText(name);
  if (initialized) _saveButton->setEnabled(true);
}

void GameEndPopUpContent::setPlayers(const PlayerPtr& winner, const PlayerPtr& looser) {
  _winner = winner;
  _looser = looser;
  // Shown names are kept apart from the players, so showSavedName can replace one without changing
  // the player object.
  _winnerShownName = winner ? winner->name : "";
  _looserShownName = looser ? looser->name : "--------";
  // A flag of its own, because null players are valid input: a missing looser shows dashes for the
  // name and question marks for the points.
  _hasPlayers = true;
  if (initialized) applyPlayers();
}

void GameEndPopUpContent::showSavedName(const PlayerPtr& scorer, const std::string& name) {
  if (!scorer || name.empty()) return;
  // Compares pointers, not names: the scorer must be the very object given to setPlayers,
  // otherwise nothing changes. Before the build the new name is stored, and applyPlayers shows it
  // later.
  if (scorer == _winner) {
    _winnerShownName = name;
  } else if (scorer == _looser) {
    _looserShownName = name;
  } else {
    return;
  }
  if (!initialized) return;
  _winnerName->setText(_winnerShownName);
  _looserName->setText(_looserShownName);
}

void GameEndPopUpContent::applyPlayers() {
  _winnerName->setText(_winnerShownName);
  _winnerPoints->setText(_winner ? formatNumber(_winner->points) : "");
  _looserName->setText(_looserShownName);
  _looserPoints->setText(_looser ? formatNumber(_looser->points) : "????");

  // Series of an earlier result would otherwise stay in the chart beside the new ones.
  _chart->clear();
  _winnerHistory = _winner ? _winner->pointHistory : std::vector<std::int32_t>{};
  _looserHistory = _looser ? _looser->pointHistory : std::vector<std::int32_t>{};
  // Both series share one scale, taken from the longer history and the highest value. Histories of
  // 3, 8, 15 and 4, 9 give an x maximum of 3 and a y maximum of 15; with no points at all both are
  // 0.
  const double xMax = static_cast<double>(std::max(_winnerHistory.size(), _looserHistory.size()));
  std::int32_t yMax = 0;
  for (auto value : _winnerHistory) yMax = std::max(yMax, value);
  for (auto value : _looserHistory) yMax = std::max(yMax, value);
  _chart->setMaxValues(xMax, yMax);
  _chart->addSeries(_winnerHistory, WINNER_COLOR);
  if (_looser) _chart->addSeries(_looserHistory, LOOSER_COLOR);
  _chart->draw();
}

void GameEndPopUpContent::setReward(double points, std::int32_t gameMode, double percentage, double bonus,
                                    std::int32_t reward, std::int32_t level, double tessilons) {
  // The values go in in another order than the parameters: tessilons comes last in the call but
  // fourth here. Check the order when adding a value, as several share a type and a mix-up could
  // compile.
  _reward = Reward{points, percentage, bonus, tessilons, gameMode, reward, level};
  if (initialized) applyReward();
}

// Needs a stored reward, as it dereferences _reward unchecked; both callers make sure of that.
void GameEndPopUpContent::applyReward() {
  const auto& r = *_reward;
  _powerBar->setPoints(static_cast<std::int32_t>(r.tessilons));
  _powerBar->setLevel(r.level);
  // Rounded towards zero, and the bonus row is the reward minus this base, so the two rows add up
  // to the total. 1234 points at 10 percent give 123; with a reward of 185 the bonus row shows 62.
  const auto base = static_cast<std::int64_t>(r.points * r.percentage / 100);
  _rowLabels[0]->setText(getString("popup.gameend.reward.score.label"));
  _rowValues[0]->setText(formatNumber(r.points));
  _rowLabels[1]->setText(getString(
      "popup.gameend.reward.percentage.label",
      {Body(getString("gamemode.title." + std::to_string(r.gameMode))), Body(formatNumber(r.percentage))}));
  _rowValues[1]->setText(
      getString("popup.gameend.reward.percentage.value", {Body(formatNumber(static_cast<double>(base)))}));
  // The bonus is a factor, shown as extra percentage points: 10 percent with a bonus of 1.5 reads
  // as 5. A factor of exactly 1 shows dashes as its value.
  _rowLabels[2]->setText(
      getString("popup.gameend.reward.bonus.label", {Body(formatNumber(r.percentage * (r.bonus - 1)))}));
  _rowValues[2]->setText(r.bonus == 1
                             ? "---"
                             : getString("popup.gameend.reward.bonus.value",
                                         {Body(formatNumber(static_cast<double>(r.reward - base)))}));
  _total->setText(formatNumber(r.reward));
}

platform::display::Point GameEndPopUpContent::rewardPointsCenter() const {
  if (!_total) return {};
  // The right edge of the total at half its height, next to the star, in global coordinates. It is
  // not the middle of the field.
  return _total->localToGlobal({_total->width(), _total->height() / 2});
}

std::array<std::string, 4> GameEndPopUpContent::scoreTexts() const {
  if (!_winnerName) return {};
  return {_winnerName->text(), _winnerPoints->text(), _looserName->text(), _looserPoints->text()};
}

std::vector<std::string> GameEndPopUpContent::rewardTexts() const {
  std::vector<std::string> texts;
  // Empty before the build; afterwards seven texts, label and value for each of the three rows and
  // then the total.
  if (!_total) return texts;
  for (std::size_t i = 0; i < 3; ++i) {
    texts.push_back(_rowLabels[i]->text());
    texts.push_back(_rowValues[i]->text());
  }
  texts.push_back(_total->text());
  return texts;
}

}  // namespace tessilon
