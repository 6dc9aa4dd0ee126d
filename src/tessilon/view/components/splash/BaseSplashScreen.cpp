/*
 * Draws loading progress as a text over a bar, with every measure scaled from a 640-high design. A
 * subclass calls addLabel to create the parts; until then, and again after dispose, the setters
 * skip the missing ones. setProgress and showMessage switch between the bar and a plain message,
 * both using applyFormat to place the label. fadeOut ends the splash's life by removing and
 * disposing it.
 */
#include "tessilon/view/components/splash/BaseSplashScreen.h"

#include <cmath>

#include "platform/tween/Ease.h"

namespace tessilon {

using platform::display::Quad;
using platform::display::Rectangle;

BaseSplashScreen::BaseSplashScreen(std::string fontName) : _fontName(std::move(fontName)) {
  setTouchable(false);
}

void BaseSplashScreen::addLabel() {
  _progressBar = std::make_shared<platform::display::Sprite>();
  // The quads are 1 x 1, so drawBar can set a scale that equals the wanted size in pixels.
  _barFillQuad = std::make_shared<Quad>(1, 1, BAR_COLOR);
  _progressBar->addChild(_barFillQuad);
  for (auto& line : _outline) {
    line = std::make_shared<Quad>(1, 1, BAR_COLOR);
    _progressBar->addChild(line);
  }
  _progressLabel = std::make_shared<platform::display::TextField>(1, 1, LOADING_TEXT, _fontName,
                                                                  LABEL_FONT_SIZE, LABEL_COLOR, true);
  _progressLabel->setHAlign(platform::display::HAlign::Center);
  _progressLabel->setVAlign(platform::display::VAlign::Top);
  _progressLabel->setWordWrap(false);
  _progressLabel->setAutoScale(true);  // a long task text shrinks instead of vanishing
  addChild(_progressBar);
  addChild(_progressLabel);
  // The label must be placed before drawBar runs, because the bar's y is taken from the label's.
  applyFormat();
  drawBar(0);
  _progressBar->setVisible(false);  // until the first progress
}

// Empty by default, for a splash without a picture.
void BaseSplashScreen::sizePicture(double, double) {}

void BaseSplashScreen::setSize(double width, double height) {
  sizePicture(width, height);
  _width = width;
  _height = height;
  if (_progressLabel) applyFormat();
}

// At height 1280 the unit is 2: font size 64, label at y 1080, box 96 high. Before setSize the
// height is 0, so the box is held at 1 or more and the font size is left alone.
void BaseSplashScreen::applyFormat() {
  const double unit = _height / DESIGN_HEIGHT;
  _fontSize = LABEL_FONT_SIZE * unit;
  _progressLabel->setX(0);
  _progressLabel->setY(_height - 100 * unit);
  // The box is as high as the bar, so the text sits on it.
  _progressLabel->setWidth(std::max(1.0, _width));
  _progressLabel->setHeight(std::max(1.0, 48 * unit));
  if (_fontSize > 0) _progressLabel->setFontSize(_fontSize);
  _progressLabel->setColor(LABEL_COLOR);
  _progressLabel->setBold(true);
}

void BaseSplashScreen::setProgress(double percent, const std::string& task) {
  // Only the text is rounded, 49.5 giving 50; the bar is drawn from the exact percent.
  const long shown = static_cast<long>(std::floor(percent + 0.5));  // halves up
  if (_progressLabel) {
    _progressLabel->setText(task + " [" + std::to_string(shown) + "%]");
    applyFormat();
  }
  if (_progressBar) {
    drawBar(percent);
    _progressBar->setVisible(true);
  }
}

void BaseSplashScreen::showMessage(const std::string& text) {
  if (_progressLabel) {
    _progressLabel->setText(text);
    _progressLabel->setWordWrap(true);  // a message may need more than one line
    applyFormat();
    // Must follow applyFormat, which sets the one-line height of 48 units; a message gets twice
    // that.
    _progressLabel->setHeight(std::max(1.0, 96 * _height / DESIGN_HEIGHT));
  }
  if (_progressBar) _progressBar->setVisible(false);
}

// Needs the label, which addLabel makes together with the bar. On 960 x 640 the bar starts at x
// 96, y 532 and is 768 wide; 25 percent fills 192 of it.
void BaseSplashScreen::drawBar(double percent) {
  const double unit = _height / DESIGN_HEIGHT;
  _percent = percent;
  _barFrame = Rectangle{0, 0, _width - 2 * _width / 10, 48 * unit};
  // barFill reads _percent and _barFrame, so both are set first.
  const Rectangle fill = barFill();
  _barFillQuad->setPosition(fill.x, fill.y);
  _barFillQuad->setScaleX(fill.width);
  _barFillQuad->setScaleY(fill.height);
  // The outline is centred on the frame's edges, as a 2-pixel pen draws it.
  const double half = BAR_LINE_WIDTH / 2, w = _barFrame.width, h = _barFrame.height;
  // With a line width of 2 each line reaches 1 pixel to either side of its edge: for w = 768 the
  // right one spans 767 to 769. The extra length of 2 closes the corners.
  const Rectangle lines[4] = {{-half, -half, w + BAR_LINE_WIDTH, BAR_LINE_WIDTH},
                              {-half, h - half, w + BAR_LINE_WIDTH, BAR_LINE_WIDTH},
                              {-half, -half, BAR_LINE_WIDTH, h + BAR_LINE_WIDTH},
                              {w - half, -half, BAR_LINE_WIDTH, h + BAR_LINE_WIDTH}};
  for (int i = 0; i < 4; ++i) {
    _outline[i]->setPosition(lines[i].x, lines[i].y);
    _outline[i]->setScaleX(lines[i].width);
    _outline[i]->setScaleY(lines[i].height);
  }
  _progressBar->setPosition(_width / 10, _progressLabel->y() - 8 * unit);
}

Rectangle BaseSplashScreen::barFill() const {
  return {0, 0, _barFrame.width * _percent / 100, _barFrame.height};
}

// Nulling the pointers is what makes a later setSize, setProgress or showMessage skip the parts.
// The base class is disposed last, after the children have been detached.
void BaseSplashScreen::dispose() {
  if (_progressLabel) _progressLabel->removeFromParent(true);
  if (_progressBar) _progressBar->removeFromParent(true);
  _progressLabel = nullptr;
  _progressBar = nullptr;
  _barFillQuad = nullptr;
  for (auto& line : _outline) line = nullptr;
  Sprite::dispose();
}

// The splash must already be owned by a shared_ptr, or shared_from_this throws. The callbacks hold
// it weakly, so they do not keep it alive themselves.
void BaseSplashScreen::fadeOut(platform::tween::Juggler& juggler, double screenWidth, double screenHeight,
                               std::function<void()> onComplete) {
  auto self = std::static_pointer_cast<BaseSplashScreen>(shared_from_this());
  std::weak_ptr<BaseSplashScreen> weak = self;
  auto recentre = [weak, screenWidth, screenHeight] {
    auto splash = weak.lock();
    if (!splash) return;
    // Whole pixels, halved rounding down, so the picture does not shimmer while it grows.
    splash->setX(std::floor(std::trunc(screenWidth - splash->_width * splash->scaleX()) / 2));
    splash->setY(std::floor(std::trunc(screenHeight - splash->_height * splash->scaleY()) / 2));
  };
  juggler.tween(self, FADE_SECONDS, {.scale = FADE_SCALE, .alpha = 0}, platform::tween::Ease::linear)
      .onUpdate(recentre)
      .onComplete([weak, onComplete = std::move(onComplete)] {
        // The locked pointer keeps the splash alive through removeFromParent, so dispose can still
        // be called on it.
        if (auto splash = weak.lock()) {
          splash->removeFromParent();
          splash->dispose();
        }
        // Runs even if the splash is already gone, so whoever waits for the end of the fade is
        // still told.
        if (onComplete) onComplete();
      });
}

}  // namespace tessilon
