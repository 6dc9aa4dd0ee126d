/*
 * Shows, moves and animates the tutorial's pictures, texts and pointers over the game.
 * createChildren() makes most items detached; a showing method then places its item, usually
 * starts a tween on _juggler, and add() hangs it into _contentSprite, from which clear() takes it
 * again while the layer keeps it for reuse. Points come in two kinds: content points, used as they
 * are, and stage points, which toContent() shifts by an offset derived from _bounds. Tweens of an
 * item are removed before new ones start, so that two never drive the same property. dispose()
 * ends the tweens of the pooled images and returns them to the factory.
 */
#include "tessilon/view/tutorial/TutorialLayer.h"

#include <cmath>
#include <numbers>

#include "platform/tween/Ease.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/effects/DoubleModeEffect.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::DisplayObjectPtr;
using platform::display::Image;
using platform::display::Rectangle;
using platform::display::Sprite;
using platform::display::TexturePtr;
namespace Ease = platform::tween::Ease;

namespace {

void scaleBoth(platform::display::DisplayObject& object, double value) {
  object.setScaleX(value);
  object.setScaleY(value);
}

constexpr double DEGREES = std::numbers::pi / 180.0;
constexpr double TEXT_POP_DELAY = 0.3;
constexpr double TEXT_POP_SECONDS = 0.4;
constexpr double STARFIRE_BELOW = 30;
constexpr double STARFIRE_SECONDS = 4;  ///< of emission; the last coins fall for under 3 s more
constexpr double NUMBER_FINGER_PIVOT_X = 69;
constexpr double NUMBER_FINGER_PIVOT_Y = 60;
constexpr double NUMBER_FINGER_TIP_X = 67;
constexpr double NUMBER_FINGER_TIP_Y = 58;
constexpr double NUMBER_FINGER_COIN_SCALE = 1.5;
constexpr double NUMBER_FINGER_COIN_ALPHA = 0.8;
constexpr std::int32_t DEMO_LEVEL = 1;
constexpr std::int32_t DEMO_BALANCE = 200;

}  // namespace

TutorialLayer::TutorialLayer(const std::shared_ptr<platform::tween::Juggler>& juggler)
    : TessilonSprite("TutorialLayer"), _juggler(juggler ? juggler : ScreenJuggler::shared()) {
  TessilonSprite::setTouchable(false);
}

TutorialLayer::~TutorialLayer() = default;

// An image from the factory may still carry the state of an earlier use, so touch, alpha, scale,
// rotation and pivot are put back to neutral. Texture, size and position are left to the method
// that shows it.
TutorialLayer::ImagePtr TutorialLayer::pooledImage() {
  auto image = Factory::getImage();
  image->setTouchable(false);
  image->setAlpha(1);
  scaleBoth(*image, 1);
  image->setRotation(0);
  image->setPivotX(0);
  image->setPivotY(0);
  return image;
}

void TutorialLayer::createChildren() {
  TessilonSprite::createChildren();
  // Without a bitmap provider none of the items is made, and initialized is not set here;
  // updateLayout() checks that flag before it touches them.
  if (!bitmapProvider) return;
  const auto& p = *bitmapProvider;
  _modalOverlay = Image::make(p.getColoredPixel("ffffff_70"));
  _banner = Image::make(p.tutorialBanner());
  _banner->setTouchable(false);
  addChild(_banner);
  _contentSprite = std::make_shared<Sprite>();
  addChild(_contentSprite);

  _monster = pooledImage();
  _speechBubble = pooledImage();
  _speechBubble->setTouchable(true);  // the start screen's tap target
  _text = std::make_shared<platform::display::TextField>(1, 1, "", p.getGreenFont(12), 12, 0xFFFFFF);
  _text->setTouchable(false);
  _text->setWordWrap(true);
  _text->setAutoScale(true);  // a longer translation shrinks instead of being cut
  for (auto& mark : _questionMarks) mark = pooledImage();
  _clickFinger = pooledImage();
  _numberFinger = std::make_shared<Sprite>();
  _numberFinger->setTouchable(false);
  _numberFinger->setPivotX(NUMBER_FINGER_PIVOT_X);
  _numberFinger->setPivotY(NUMBER_FINGER_PIVOT_Y);
  _numberFingerCoin = std::make_shared<StoreCoin>();
  scaleBoth(*_numberFingerCoin, NUMBER_FINGER_COIN_SCALE);
  _numberFingerCoin->setAlpha(NUMBER_FINGER_COIN_ALPHA);
  _numberFinger->addChild(_numberFingerCoin);
  auto tip = Image::make(p.tutorialFinger());
  tip->setPosition(NUMBER_FINGER_TIP_X, NUMBER_FINGER_TIP_Y);
  _numberFinger->addChild(tip);
  for (auto& glow : _coinGlows) glow = pooledImage();
  for (auto& border : _coinBorders) border = pooledImage();
  _powerBar = std::make_shared<PowerBar>();
  _loginButton =
      std::make_shared<ExtendedButton>(p.tutorialLoginButton(), getString("tutorial.button.login"));
  // the white font: the green one cannot be read on the green button
  _loginButton->setFontName(p.getSizedFont(32));
  _loginButton->setFontSize(32);
  _loginButton->setFontColor(0xFFFFFF);
  _loginButton->setTextBounds({102, 8, 420, 76});
  // A size or a modal state given before this point was only stored in _bounds and _modal, as
  // there was nothing to apply it to. Both are applied now that the overlay, banner and content
  // exist.
  applyPlacement();
  if (_modal) setModal(true);
  initialized = true;
}

void TutorialLayer::dispose() {
  clear();
  disposeStarfireEffect();
  for (auto* image :
       {&_monster, &_speechBubble, &_clickFinger, &_questionMarks[0], &_questionMarks[1], &_coinGlows[0],
        &_coinGlows[1], &_coinGlows[2], &_coinBorders[0], &_coinBorders[1], &_coinBorders[2]}) {
    if (*image) {
      // The tweens must go before the image does: a running one would keep changing a picture that
      // the factory may already have handed to somebody else. The reset below makes a second
      // dispose() skip it.
      _juggler->removeTweens(image->get());
      (*image)->removeFromParent();
      Factory::putImage(*image);
      image->reset();
    }
  }
  // The pair -1, -1 asks neighborsImage() to give its image back, which is why it is not in the
  // list above.
  neighborsImage(-1, -1);
  TessilonSprite::dispose();
}

// ---------------------------------------------------------------- layout

TutorialLayer::Point TutorialLayer::contentOffset() const {
  // The stage position of the content's top-left corner. Bounds of 1200 x 700 at 0, 0 give (1200 -
  // 960) / 2 = 120 and (700 - 640) / 2 = 30; bounds smaller than the content give a negative
  // offset.
  return {_bounds.x + (_bounds.width - CONTENT_WIDTH) / 2, _bounds.y + (_bounds.height - CONTENT_HEIGHT) / 2};
}

// With the offset 120, 30 the stage point 500, 300 becomes the content point 380, 270.
TutorialLayer::Point TutorialLayer::toContent(Point stagePoint) const {
  const Point offset = contentOffset();
  return {stagePoint.x - offset.x, stagePoint.y - offset.y};
}

void TutorialLayer::updateLayout(const Rectangle& size) {
  // Must be read before _bounds is overwritten, as the offset is computed from it.
  const Point before = contentOffset();
  _bounds = size;
  setPosition(size.x, size.y);
  if (!initialized) return;
  applyPlacement();
  // A finger placed on a stage point stays over it when the content moves.
  if (shows(_clickFinger)) {
    const Point after = contentOffset();
    // When the width grows from 960 to 1200, the content moves 120 to the right, so the finger
    // moves 120 to the left inside it. Its tweens drive only the scale and do not fight this.
    _clickFinger->setX(_clickFinger->x() - (after.x - before.x));
    _clickFinger->setY(_clickFinger->y() - (after.y - before.y));
  }
}

// Works in the layer's own coordinates, so _bounds.x and _bounds.y are left out: updateLayout()
// has already moved the layer there. The backing covers the whole bounds, not just the content
// area.
void TutorialLayer::applyPlacement() {
  _modalOverlay->setWidth(_bounds.width);
  _modalOverlay->setHeight(_bounds.height);
  _contentSprite->setPosition((_bounds.width - CONTENT_WIDTH) / 2, (_bounds.height - CONTENT_HEIGHT) / 2);
  // Centres the banner on its content x and rounds to a whole coordinate. At a width of 1200 a
  // banner 200 wide lands on 120 + 645 - 100 = 665.
  _banner->setPosition(
      std::round((_bounds.width - CONTENT_WIDTH) / 2 + BANNER_CENTER_X - _banner->width() / 2), BANNER_Y);
}

void TutorialLayer::setModal(bool value) {
  _modal = value;
  if (!_modalOverlay) return;
  if (value) {
    // Index 0 keeps the backing beneath everything else in the layer; the parent check makes a
    // repeated call harmless to the child order.
    if (_modalOverlay->parent() != this) addChildAt(_modalOverlay, 0);
  } else {
    _modalOverlay->removeFromParent();
  }
}

// ---------------------------------------------------------------- items

bool TutorialLayer::shows(const DisplayObjectPtr& item) const {
  return item && _contentSprite && item->parent() == _contentSprite.get();
}

void TutorialLayer::add(const DisplayObjectPtr& item) {
  if (!_contentSprite || !item) return;
  // An item already shown keeps its place among the others. A new one is added after them, so the
  // order of a step's calls decides what covers what.
  if (item->parent() == _contentSprite.get()) return;
  _contentSprite->addChild(item);
}

void TutorialLayer::bounceIn(const ImagePtr& image, const TexturePtr& texture, Point at, double delay,
                             double scale) {
  if (!image) return;
  _juggler->removeTweens(image.get());
  image->setTexture(texture);
  // Back to full scale before measuring, since an earlier bounce may have left the image at
  // another scale and the pivot has to come from the texture's own size.
  scaleBoth(*image, 1);
  image->readjustSize();
  const double pivotX = image->width() / 2, pivotY = image->height() / 2;
  image->setPivotX(pivotX);
  image->setPivotY(pivotY);
  // The pivot is the centre, so the position is moved by half the final size. A 200 x 100 texture
  // at 50, 60 with scale 0.5 gets the pivot 100, 50 and the position 100, 85, and ends up covering
  // 50 to 150 across and 60 to 110 down.
  image->setPosition(at.x + pivotX * scale, at.y + pivotY * scale);
  // Starts at nothing, so the image stays invisible while the delay runs even though it is
  // attached at once.
  scaleBoth(*image, 0);
  _juggler->tween(image, BOUNCE_SECONDS, {.scale = scale}, Ease::elasticOut).delay(delay);
  add(image);
}

void TutorialLayer::fadeIn(const DisplayObjectPtr& item) {
  if (!item) return;
  _juggler->removeTweens(item.get());
  item->setAlpha(0);
  // The fade also waits for its own length, so an item begins to appear after 0.6 s and is opaque
  // after 1.2 s. A bubble shown in the same step starts at 0.3 s, so its text follows it.
  _juggler->tween(item, FADE_SECONDS, {.alpha = 1}).delay(FADE_SECONDS);
  add(item);
}

// Leaves existing tweens alone; callers must have removed old ones and must start it only when no
// other tween drives the scale.
void TutorialLayer::pulse(const ImagePtr& image, double delay) {
  _juggler->tween(image, PULSE_SECONDS, {.scale = 1.1}).delay(delay).repeatCount(0).reverse();
}

void TutorialLayer::clear() {
  for (const DisplayObjectPtr& item :
       {DisplayObjectPtr(_speechBubble), DisplayObjectPtr(_monster), DisplayObjectPtr(_text),
        DisplayObjectPtr(_neighbors), DisplayObjectPtr(_numberFinger), DisplayObjectPtr(_clickFinger),
        DisplayObjectPtr(_coinGlows[0]), DisplayObjectPtr(_coinGlows[1]), DisplayObjectPtr(_coinGlows[2])}) {
    // Items may be null, before the overlay is built or, for the neighbours' image, whenever it is
    // not held.
    if (item) _juggler->removeTweens(item.get());
  }
  if (_contentSprite) _contentSprite->removeChildren();
}

// All poses share one image, so a new pose replaces the last one and bounces in again.
void TutorialLayer::monster(const TexturePtr& pose, double x, double y) {
  bounceIn(_monster, pose, {x, y}, 0);
}
void TutorialLayer::monsterWaving(double x, double y) {
  monster(bitmapProvider->tutorialMonsterWaving(), x, y);
}
void TutorialLayer::monsterSmiling(double x, double y) {
  monster(bitmapProvider->tutorialMonsterSmiling(), x, y);
}
void TutorialLayer::monsterCheering(double x, double y) {
  monster(bitmapProvider->tutorialMonsterCheering(), x, y);
}
void TutorialLayer::monsterSad(double x, double y) { monster(bitmapProvider->tutorialMonsterSad(), x, y); }

void TutorialLayer::bubble(const TexturePtr& texture, double x, double y, double scale) {
  // Both bubble sizes share one image too; the scale is kept for updateText(), which has to
  // restore it.
  _bubbleScale = scale;
  bounceIn(_speechBubble, texture, {x, y}, BUBBLE_DELAY, scale);
}
void TutorialLayer::speechBubbleSmall(double x, double y, double scale) {
  bubble(bitmapProvider->tutorialSmallBubble(), x, y, scale);
}
void TutorialLayer::speechBubbleBig(double x, double y) {
  bubble(bitmapProvider->tutorialBigBubble(), x, y, 1);
}

void TutorialLayer::neighborsImage(double x, double y) {
  // Only both values at -1 mean "give back"; a single -1 is an ordinary coordinate. After clear()
  // the image is still held, and the next showing attaches it again.
  if (x == -1 && y == -1) {
    if (!_neighbors) return;
    _juggler->removeTweens(_neighbors.get());
    _neighbors->removeFromParent();
    Factory::putImage(_neighbors);
    _neighbors.reset();
    return;
  }
  if (!_neighbors) {
    _neighbors = pooledImage();
    _neighbors->setTexture(bitmapProvider->tutorialNeighbors());
    _neighbors->readjustSize();
    _neighbors->setPosition(x, y);
  }
  fadeIn(_neighbors);
}

void TutorialLayer::setText(const std::string& text, double x, double y, double width, double height,
                            double size) {
  if (!_text) return;
  // Only a text wider than 96 gets the margin. A width of 300 becomes 252, starting 24 further
  // right, while a width of 90 is used in full.
  const double margin = width > 4 * TEXT_MARGIN ? TEXT_MARGIN : 0;
  _text->setWidth(width - 2 * margin);
  _text->setHeight(height);
  _text->setPosition(x + margin, y);
  _text->setFontSize(size);
  _text->setText(text);
  fadeIn(_text);
}

// Swaps the words in place and replays the pop of bubble and text. It neither positions nor
// attaches them, so both must have been shown before. The text fades in from 0.3 s to 0.7 s, while
// the bubble is still bouncing.
void TutorialLayer::updateText(const std::string& text) {
  if (!_text || !_speechBubble) return;
  _juggler->removeTweens(_speechBubble.get());
  _juggler->removeTweens(_text.get());
  _text->setText(text);
  _text->setAlpha(0);
  scaleBoth(*_speechBubble, 0);
  _juggler->tween(_speechBubble, BOUNCE_SECONDS, {.scale = _bubbleScale}, Ease::elasticOut);
  _juggler->tween(_text, TEXT_POP_SECONDS, {.alpha = 1}).delay(TEXT_POP_DELAY);
}

void TutorialLayer::questionMark(double x, double y) {
  const auto& first = _questionMarks[0];
  // The first call takes the first mark and the next one the second. With the first still shown, a
  // further call moves the second mark.
  const auto& target = shows(first) ? _questionMarks[1] : first;
  bounceIn(target, bitmapProvider->tutorialQuestionMark(), toContent({x, y}), 0);
}

void TutorialLayer::dragCoin(const CoinPtr& coin, Point from, Point to) {
  if (!_numberFinger) return;
  // Ends the wait or the loop of an earlier drag, whose completion would otherwise start a second
  // loop.
  _juggler->removeTweens(_numberFinger.get());
  _numberFingerCoin->setData(coin);
  _dragFrom = from;
  _dragTo = to;
  const Point start = toContent(from);
  _numberFinger->setPosition(start.x, start.y);
  // a value tween owned by the finger is the wait, so clear() cancels it with the rest
  _juggler->tweenValue(_numberFinger, 0, 1, DRAG_DELAY, [](double) {}).onComplete([this] {
    add(_numberFinger);
    dragLoop();
  });
}

void TutorialLayer::dragLoop() {
  // Converted anew in each round, so after a layout change the next round runs between the right
  // places. The loop has no end of its own; it stops when the finger's tweens are removed.
  const Point start = toContent(_dragFrom), end = toContent(_dragTo);
  _numberFinger->setPosition(start.x, start.y);
  _juggler->tween(_numberFinger, DRAG_SECONDS, {.x = end.x, .y = end.y}, Ease::expoOut).onComplete([this] {
    dragLoop();
  });
}

void TutorialLayer::place(std::array<ImagePtr, 3>& images, const TexturePtr& texture, Point p1,
                          OptionalPoint p2, OptionalPoint p3, bool pulsing) {
  const OptionalPoint points[] = {p1, p2, p3};
  for (std::size_t i = 0; i < images.size(); ++i) {
    // A missing point leaves its image as it was, shown or not; it does not hide it.
    if (!points[i] || !images[i]) continue;
    const auto& image = images[i];
    _juggler->removeTweens(image.get());
    image->setTexture(texture);
    scaleBoth(*image, 1);
    image->readjustSize();
    // Unlike bounceIn(), this centres the image on the given stage point, and it appears at once
    // at full size.
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    const Point at = toContent(*points[i]);
    image->setPosition(at.x, at.y);
    add(image);
    if (pulsing) pulse(image, 0);
  }
}

void TutorialLayer::coinGlow(Point p1, OptionalPoint p2, OptionalPoint p3) {
  place(_coinGlows, bitmapProvider->tutorialCoinGlow(), p1, p2, p3, true);
}

void TutorialLayer::coinBorder(Point p1, OptionalPoint p2, OptionalPoint p3) {
  place(_coinBorders, bitmapProvider->tutorialCoinBorder(), p1, p2, p3, false);
}

void TutorialLayer::clickFinger(double x, double y, double rotation, double delay, bool includeLayout) {
  if (!_clickFinger) return;
  if (rotation != 0) _clickFinger->setRotation(rotation * DEGREES);
  // With includeLayout the point is already in content coordinates; otherwise it is a stage point
  // and is converted. The rotation comes in degrees, so 90 is set as about 1.571.
  const Point at = includeLayout ? Point{x, y} : toContent({x, y});
  bounceIn(_clickFinger, bitmapProvider->tutorialFinger(), at, delay);
  // Waits until the bounce is over, because both tweens drive the scale: with a delay of 0.5 the
  // bounce ends at 1.5 s and the pulse begins there.
  pulse(_clickFinger, delay + BOUNCE_SECONDS);
}

void TutorialLayer::powerBar(double x, double y) {
  if (!_powerBar) return;
  // The bar shows fixed sample figures, level 1 and 200 points, not the player's own.
  _powerBar->setLevel(DEMO_LEVEL);
  _powerBar->setPoints(DEMO_BALANCE);
  _powerBar->setPosition(x, y);
  fadeIn(_powerBar);
}

std::shared_ptr<IEffect> TutorialLayer::doubleModeEffect(double x, double y) {
  // Made anew on each call and not kept in a field: the content and the caller hold it, and
  // clear() detaches it.
  auto effect = std::make_shared<DoubleModeEffect>(_juggler);
  effect->setMultiplier(2);
  effect->setPosition(x, y);
  add(effect);
  return effect;
}

void TutorialLayer::addLoginButton(double x, double y) {
  if (!_loginButton) return;
  _loginButton->setPosition(x, y);
  add(_loginButton);
}

void TutorialLayer::playStarfireEffect() {
  // The field stays set after the emission has ended, so another shower needs
  // disposeStarfireEffect() first.
  if (_starFireEffect || !bitmapProvider) return;
  auto config = bitmapProvider->starfireEffectConfig();
  if (!config) return;  // a missing configuration shows no shower
  _starFireEffect = platform::particles::ParticleSystem::create(*config, bitmapProvider->rewardEffect(),
                                                                particleRandom ? particleRandom() : nullptr);
  _starFireEffect->setTouchable(false);
  // Centred just past the bottom edge, so the coins enter from outside: bounds of 960 x 640 put
  // the emitter at 480, 670.
  _starFireEffect->setEmitterPosition(static_cast<int>(_bounds.width / 2), _bounds.height + STARFIRE_BELOW);
  addChildAt(_starFireEffect, 1);
  // The juggler advances the particles, so the effect has to be taken out of it again before it is
  // disposed.
  _juggler->add(_starFireEffect);
  _starFireEffect->start(STARFIRE_SECONDS);  // a shower that has shown itself ends
}

void TutorialLayer::disposeStarfireEffect() {
  // Lets dispose() call this whether or not a shower was ever played.
  if (!_starFireEffect) return;
  _starFireEffect->stop(true);
  _juggler->remove(_starFireEffect.get());
  _starFireEffect->removeFromParent();
  _starFireEffect->dispose();
  _starFireEffect.reset();
}

}  // namespace tessilon
