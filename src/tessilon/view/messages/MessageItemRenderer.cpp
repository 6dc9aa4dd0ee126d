/*
 * Turns a message record into a chat bubble that fits its text. setData unwraps the record and
 * show does the main work: it picks side, width and fonts, lays out the two labels and takes the
 * bubble's height from them. update then places the labels and stretches the bubble skins to that
 * size. The labels must have their final width, font and text before the height is read.
 */
#include "tessilon/view/messages/MessageItemRenderer.h"

#include <cmath>
#include <cstdio>

#include "tessilon/model/messages/ChatTextUtil.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

using platform::mvc::Body;

namespace {

constexpr std::uint32_t WHITE = 0xffffff;
constexpr const char* SCORES = "SCORES";
constexpr const char* TESSILONY = "TESSILONY";

// Gives null when the provider has no such skin, so users of the two bubbles test them first.
std::shared_ptr<platform::display::Scale3Image> bubble(const IBitmapProvider::Scale3TexturesPtr& skin) {
  if (!skin || !skin->texture) return nullptr;
  auto image = std::make_shared<platform::display::Scale3Image>(skin->texture, skin->firstRegion,
                                                                skin->secondRegion, skin->direction);
  image->setTouchable(false);
  return image;
}

}  // namespace

MessageItemRenderer::MessageItemRenderer(std::string ownAccountId)
    : _ownAccountId(std::move(ownAccountId)),
      _text(platform::ui::Label::make()),
      _timestamp(platform::ui::Label::make()) {
  const auto& p = TessilonSprite::bitmapProvider;
  if (p) {
    _myBubble = bubble(p->myMessageBubble());
    _otherBubble = bubble(p->otherMessageBubble());
  }
  for (const auto& skin : {_myBubble, _otherBubble}) {
    if (!skin) continue;
    skin->setVisible(false);
    // Index 0 puts the skin behind; the labels added afterwards are drawn on top of it.
    addChildAt(skin, 0);
  }
  _text->setWordWrap(true);
  _text->setFontSize(TEXT_SIZE);
  _timestamp->setWordWrap(false);
  _timestamp->setFontSize(TIMESTAMP_SIZE);
  _timestamp->setHAlign(platform::display::HAlign::Right);
  addChild(_text);
  addChild(_timestamp);
  setSeparator(0, 0);
  setTouchable(false);
}

std::string MessageItemRenderer::shownText(const Body& message) {
  return ChatTextUtil::shown(message["text"].asString());
}

std::string MessageItemRenderer::timestampText(const Body& message) {
  const Body stamp = message["timestamp"];
  if (stamp.isString()) return ChatTextUtil::shown(stamp.asString(), ChatTextUtil::MAX_BANNER_CHARACTERS);
  // Infinity and not-a-number give an empty text. The digits come without fraction or exponent, so
  // 1500000000000 stays as it is; snprintf cuts what would not fit the 40 bytes.
  if (stamp.isNumber() && std::isfinite(stamp.asDouble())) {
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.0f", stamp.asDouble());
    return digits;
  }
  return "";
}

void MessageItemRenderer::setData(const std::any* record, std::size_t index) {
  ListItemRenderer::setData(record, index);
  // A bubble going back to the pool keeps its texts until it shows the next message:
  // laying out an empty one on the way costs a long chat's scrolling for nothing.
  if (!record) return;
  // The pointer form of any_cast gives null for a record of another type, which then shows as an
  // empty message instead of throwing.
  const Body* message = std::any_cast<Body>(record);
  show(message ? *message : Body());
}

void MessageItemRenderer::show(const Body& message) {
  const std::string sender = message["sender"].asString();
  // Without an account the own id is empty, and a message without a sender must not count as the
  // player's.
  _own = !sender.empty() && sender == _ownAccountId;
  const bool system = sender == SCORES || sender == TESSILONY;
  const double width = system ? SYSTEM_WIDTH : WIDTH;
  const auto& p = TessilonSprite::bitmapProvider;
  const std::string font =
      p ? (_own ? p->getSizedFont(static_cast<int>(TEXT_SIZE)) : p->getGreenFont(static_cast<int>(TEXT_SIZE)))
        : "";
  const std::string smallFont = p ? (_own ? p->getSizedFont(static_cast<int>(TIMESTAMP_SIZE))
                                          : p->getGreenFont(static_cast<int>(TIMESTAMP_SIZE)))
                                  : "";
  // 340 leaves 308 for the text, 540 leaves 508.
  const double inner = width - 2 * PADDING_SIDE;
  // Each setter lays the text out again: before a change of font the old text goes
  // first, so that only the new one is laid out in the new format (a pooled bubble shows
  // a new message each time).
  for (const auto& [label, name] : {std::pair{&_text, &font}, std::pair{&_timestamp, &smallFont}}) {
    if ((*label)->fontName() == *name) continue;
    (*label)->setText("");
    (*label)->setFontName(*name);
  }
  _text->setColor(WHITE);
  _text->setWidth(inner);
  _text->setText(shownText(message));
  _timestamp->setColor(WHITE);
  _timestamp->setWidth(inner);
  _timestamp->setText(timestampText(message));
  // With a text 26.4 high and a timestamp 19 high: 16 + 26.4 + 8 + 19 + 20 = 89.4, rounded up to
  // 90.
  const double height =
      PADDING_TOP + _text->actualHeight() + TIMESTAMP_GAP + _timestamp->actualHeight() + PADDING_BOTTOM;
  setSize(width, std::ceil(height));
  invalidate();
}

void MessageItemRenderer::update() {
  const double w = actualWidth();
  const double h = actualHeight();
  for (const auto& [skin, shown] : {std::pair{_myBubble, _own}, std::pair{_otherBubble, !_own}}) {
    if (!skin) continue;
    skin->setVisible(shown);
    skin->setWidth(w);
    skin->setHeight(h);
  }
  label()->setVisible(false);
  _text->setPosition(PADDING_SIDE, PADDING_TOP);
  // The same sum as in show, without the lower padding; the two must change together.
  _timestamp->setPosition(PADDING_SIDE, PADDING_TOP + _text->actualHeight() + TIMESTAMP_GAP);
}

}  // namespace tessilon
