/*
 * Fills a list row from a ThreadPtr held in a std::any. The constructor builds the skins once and
 * installs three functions for label, icon and accessory, each of which reads the conversation
 * from the record it is given. What a row shows therefore follows its record, and redraw() feeds
 * the same record in again after the conversation itself has changed.
 */
#include "tessilon/view/messages/ThreadItemRenderer.h"

#include <string>

#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

namespace {

// Serves as the field's size and, cast to int, picks the font, so the two stay in step.
constexpr double TEXT_SIZE = 32;
constexpr double BADGE_TEXT_SIZE = 16;

// The pointer form of any_cast gives null instead of throwing when the record holds another type,
// so callers need only the one null check.
ThreadPtr threadOf(const std::any& record) {
  const auto* thread = std::any_cast<ThreadPtr>(&record);
  return thread ? *thread : nullptr;
}

// Two system senders have their own icons; every other sender id, an empty one included, counts as
// a player.
const char* iconName(const std::string& sender) {
  if (sender == "SCORES") return "highscore_lost";
  if (sender == "TESSILONY") return "tessilony";
  return "player";
}

}  // namespace

ThreadItemRenderer::ThreadItemRenderer()
    : _badge(std::make_shared<platform::display::Sprite>()),
      _badgeText(std::make_shared<platform::display::TextField>(BADGE_WIDTH, BADGE_HEIGHT, "")) {
  // Without a bitmap provider the row has no skins or fonts and _background stays null, which
  // update() checks for.
  const auto& p = TessilonSprite::bitmapProvider;
  if (p) {
    setSelectedSkin(platform::display::Image::make(p->getColoredPixel("62a21d_20")));
    // below the selection band
    _background = platform::display::Image::make(p->getColoredPixel("ffffff"));
    _background->setTouchable(false);
    addChildAt(_background, 0);
    label()->setFontName(p->getGreenFont(static_cast<int>(TEXT_SIZE)));
    auto badgeSkin = platform::display::Image::make(p->getColoredPixel("62a21d"));
    badgeSkin->setWidth(BADGE_WIDTH);
    badgeSkin->setHeight(BADGE_HEIGHT);
    _badge->addChild(badgeSkin);
    _badgeText->setFontName(p->getSizedFont(static_cast<int>(BADGE_TEXT_SIZE)));
  }
  label()->setFontSize(TEXT_SIZE);
  label()->textField()->setAutoScale(true);
  _badgeText->setFontSize(BADGE_TEXT_SIZE);
  _badgeText->setColor(0xffffff);
  _badgeText->setAutoScale(true);
  _badge->addChild(_badgeText);
  _badge->setTouchable(false);
  setPadding(10, 10);
  setGap(14);
  setSeparator(0, 0);
  setLabelFunction([](const std::any& record) {
    const auto thread = threadOf(record);
    return thread ? thread->senderName : std::string();
  });
  setIconFunction([](const std::any& record) -> platform::display::DisplayObjectPtr {
    const auto thread = threadOf(record);
    const auto& p = TessilonSprite::bitmapProvider;
    if (!thread || !p) return nullptr;
    auto icon = platform::display::Image::make(p->getMessageIcon(iconName(thread->sender)));
    icon->setWidth(ICON_SIZE);
    icon->setHeight(ICON_SIZE);
    return icon;
  });
  // The one badge is reused: its text is set just before it is handed out. With numUnread 3 it
  // reads "3"; with 0 or less the row gets no accessory.
  setAccessoryFunction([this](const std::any& record) -> platform::display::DisplayObjectPtr {
    const auto thread = threadOf(record);
    if (!thread || thread->numUnread <= 0) return nullptr;
    _badgeText->setText(std::to_string(thread->numUnread));
    return _badge;
  });
}

ThreadPtr ThreadItemRenderer::thread() const { return data() ? threadOf(*data()) : nullptr; }

void ThreadItemRenderer::setData(const std::any* record, std::size_t index) {
  ListItemRenderer::setData(record, index);
}

// The record's address and index are unchanged; only the conversation behind them may differ.
void ThreadItemRenderer::redraw() { setData(data(), index()); }

// The background is a plain child added here, so it is stretched to the row's size by hand after
// the base's own update.
void ThreadItemRenderer::update() {
  ListItemRenderer::update();
  if (_background) {
    _background->setPosition(0, 0);
    _background->setWidth(actualWidth());
    _background->setHeight(actualHeight());
  }
}

}  // namespace tessilon
