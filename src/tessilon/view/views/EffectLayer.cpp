/*
 * Plays the animations that lie above the game: flying numbers and images, particle bursts, cards,
 * banners, notification rows and the prompt dialog. An effect takes its object from a pool or the
 * image factory, or creates it, gives it a start state and leaves the timing to the juggler; the
 * last tween or the emitter's completion cleans up. Cards share one slot guarded by
 * _recordEffectPlaying, and requests that come meanwhile wait in _recordQueue. The pools exist
 * once createChildren() has run with a bitmap provider; until then the effects that need them
 * return early.
 */
#include "tessilon/view/views/EffectLayer.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"
#include "tessilon/model/constants/RecordType.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/Random.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/components/popup/PromptDialog.h"
#include "tessilon/view/effects/NewLevelEffect.h"
#include "tessilon/view/interfaces/IBoard.h"
#include "tessilon/view/interfaces/IBoardCoin.h"
#include "tessilon/view/interfaces/IScoreDisplay.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::DisplayObject;
using platform::display::DisplayObjectPtr;
using platform::display::Image;
using platform::display::Rectangle;
using platform::display::Sprite;
using platform::display::TexturePtr;
using platform::particles::BlendFactor;
using platform::particles::ParticleColor;
using platform::particles::ParticleSystem;
namespace Ease = platform::tween::Ease;
using platform::tween::TweenProperty;

namespace {

constexpr double DEGREES = std::numbers::pi / 180.0;
constexpr double FLIGHT_SECONDS = 1.9;
constexpr double LEVEL_STAR_DELAY = 1.8;

// Drops the fraction before halving, so positions fall on whole pixels: 675.9 becomes 675 and then
// 337.
int half(double value) { return static_cast<int>(value) >> 1; }

// Quadratic Bezier curve from a to b with control point c. It starts in the direction of c and
// arrives from there; at t = 0.5 the result is a quarter of a, half of c and a quarter of b.
IDisplayObject::Point quadratic(IDisplayObject::Point a, IDisplayObject::Point c, IDisplayObject::Point b,
                                double t) {
  const double u = 1 - t;
  return {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y};
}

}  // namespace

std::shared_ptr<IEffectLayer> IEffectLayer::create() { return std::make_shared<EffectLayer>(); }

// A null juggler or an empty random function falls back to the shared one. The layer starts
// untouchable, so touches reach the game beneath it until a prompt needs them.
EffectLayer::EffectLayer(const std::shared_ptr<platform::tween::Juggler>& juggler,
                         std::function<double()> random)
    : TessilonSprite("EffectLayer"),
      _juggler(juggler ? juggler : ScreenJuggler::shared()),
      _random(random ? std::move(random) : Random::function()) {
  TessilonSprite::setTouchable(false);
}

// The juggler may be shared and live longer than this layer, so the running systems and the
// banner's tweens are taken off it here.
EffectLayer::~EffectLayer() {
  for (const auto& system : _running) _juggler->remove(system.get());
  if (_messageEffect) _juggler->removeTweens(_messageEffect.get());
}

// ---------------------------------------------------------------- build and layout

EffectLayer::ParticleSystemPtr EffectLayer::makeParticles(bool whirl, const TexturePtr& texture) const {
  // Null comes back without a provider or a configuration. The pools use this function as their
  // maker, so callers have to test what a particle pool gives them as well.
  if (!bitmapProvider) return nullptr;
  auto config = whirl ? bitmapProvider->whirlEffectConfig() : bitmapProvider->explosionEffectConfig();
  if (!config) return nullptr;  // a missing configuration shows no burst
  auto system = ParticleSystem::create(*config, texture);
  system->setTouchable(false);
  return system;
}

void EffectLayer::createChildren() {
  TessilonSprite::createChildren();
  if (!bitmapProvider) return;  // no pictures: the layer stays empty
  const auto& p = *bitmapProvider;
  // Two nested lambdas: the outer one fixes the texture, the inner one is the maker the pool calls
  // whenever it needs a new system. Capturing this is fine because the pools are members of the
  // layer.
  auto burst = [this](const TexturePtr& texture) {
    return [this, texture] { return makeParticles(false, texture); };
  };
  _doubleDropParticlePool = std::make_unique<ParticlePool>(1, 2, burst(p.getExplosionEffect(2)));
  _tripleDropParticlePool = std::make_unique<ParticlePool>(1, 2, burst(p.getExplosionEffect(3)));
  _quadDropParticlePool = std::make_unique<ParticlePool>(0, 1, burst(p.getExplosionEffect(4)));
  _multiDropParticlePool = std::make_unique<ParticlePool>(0, 1, burst(p.getExplosionEffect(5)));
  _gainPointsEffectPool = std::make_unique<ObjectPool<GainPointsEffect>>(
      12, 24, [] { return std::make_shared<GainPointsEffect>(); });
  _finishedEffectPool = std::make_unique<ParticlePool>(1, 1, burst(p.starEffect()));
  _starExplosionEffectPool = std::make_unique<ParticlePool>(0, 1, burst(p.starEffect()));
  // This maker yields null, so showNotification() gets either a row that was put back or nothing,
  // and in the second case builds the row itself.
  _notificationPool = std::make_unique<ObjectPool<Sprite>>(0, 2, [] { return std::shared_ptr<Sprite>(); });

  _messageEffect = std::make_shared<MessageEffect>(_juggler);
  _messageEffect->setX(half(_bounds.width - MessageEffect::WIDTH));
  _modalOverlay = Image::make(p.getColoredPixel("000000_20"));
  _modalOverlay->setWidth(_bounds.width);
  _modalOverlay->setHeight(_bounds.height);
  // Reached only with a bitmap provider. The effects test this flag before they use a pool or a
  // picture, so without a provider they do nothing.
  initialized = true;
}

void EffectLayer::updateLayout(const Rectangle& area) {
  _bounds = area;
  setPosition(area.x, area.y);
  if (_modalOverlay) {
    _modalOverlay->setWidth(area.width);
    _modalOverlay->setHeight(area.height);
  }
  // Only x follows the new size at once. The banner's y belongs to its slide tweens, which compute
  // it from the bounds at the next message.
  if (_messageEffect) _messageEffect->setX(half(area.width - MessageEffect::WIDTH));
}

// ---------------------------------------------------------------- particle systems

void EffectLayer::run(const ParticleSystemPtr& system, ParticlePool* pool) {
  // Common start of each particle effect: set the completion callback, list the system as running,
  // then add it to the juggler and the layer. The callback holds the system weakly, because the
  // system owns the emitter and the emitter owns the callback; a strong pointer would close a
  // cycle and keep the system alive. Emission begins when the caller calls start().
  std::weak_ptr<ParticleSystem> weak = system;
  system->emitter().onComplete(whileAlive([this, weak, pool] {
    if (auto s = weak.lock()) finishRun(s, pool);
  }));
  if (std::find(_running.begin(), _running.end(), system) == _running.end()) _running.push_back(system);
  _juggler->add(system);
  addChild(system);
}

// Undoes run(). Tweens that still steer the system are removed too, since a pooled system would
// otherwise be moved by an old tween during its next use. A system without a pool, or one the pool
// does not take back, is disposed.
void EffectLayer::finishRun(const ParticleSystemPtr& system, ParticlePool* pool) {
  system->emitter().onComplete(nullptr);
  _juggler->remove(system.get());
  _juggler->removeTweens(system.get());
  system->removeFromParent();
  std::erase(_running, system);
  if (!pool || !pool->put(system)) system->dispose();
}

// With these factors the source colour is added in full, whatever its alpha. The finish colour
// therefore has to reach 0 in all four channels: white at alpha 0 would still brighten the picture
// below.
void EffectLayer::oneShotWithPremultipliedAlpha(const ParticleSystemPtr& system) {
  system->setBlendFactors(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
  system->setStartColor(ParticleColor{1, 1, 1, 1});
  system->setFinishColor(ParticleColor{0, 0, 0, 0});
}

// ---------------------------------------------------------------- cards

bool EffectLayer::mayPlayCard(CardRequest request) {
  // Claims the single card slot. Before initialization a request is dropped; while another card
  // plays it is queued with all its values. After a true result the caller must show its card and
  // schedule leave(), since that is what frees the slot and moves the queue on.
  if (!initialized) return false;
  if (_recordEffectPlaying) {
    _recordQueue.push_back(std::move(request));
    return false;
  }
  _recordEffectPlaying = true;
  return true;
}

void EffectLayer::centre(const DisplayObjectPtr& card, double y) {
  // each show: the window may have been resized since the card was made
  card->setPosition(half(_bounds.width), y);
}

// Only the end values are given here, so the caller has to set the starting scale and alpha first.
void EffectLayer::popIn(const DisplayObjectPtr& card, double delay, std::function<void()> then) {
  auto& tween =
      _juggler->tween(card, CARD_POP_SECONDS, {.scale = 1, .alpha = 1}, Ease::bounceOut).delay(delay);
  if (then) tween.onComplete(std::move(then));
}

// The delay counts from this call, not from the end of the pop-in, as both tweens are scheduled at
// the same moment. Its completion frees the card slot.
void EffectLayer::leave(const DisplayObjectPtr& card, double delay) {
  std::weak_ptr<DisplayObject> weak = card;
  _juggler->tween(card, CARD_LEAVE_SECONDS, {.scale = 0, .alpha = 0}, Ease::easeIn)
      .delay(delay)
      .onComplete([this, weak] {
        if (auto c = weak.lock()) removeRecordEffect(c);
      });
}

void EffectLayer::removeRecordEffect(const DisplayObjectPtr& card) {
  card->removeFromParent();
  // Cleared before the next request is replayed, because the replay goes through mayPlayCard()
  // again. With the flag still set, the request would land back in the queue and no card would
  // ever play.
  _recordEffectPlaying = false;
  if (_recordQueue.empty()) return;
  // Moved out and erased before the call, oldest first, so the request cannot be replayed twice.
  CardRequest next = std::move(_recordQueue.front());
  _recordQueue.erase(_recordQueue.begin());
  switch (next.recordType) {
    case RecordType::LOCAL:
      return newLocalRecord(next.score);
    case RecordType::WEEKLY:
      return newWeeklyRecord(next.score);
    case RecordType::WORLD:
      return newWorldRecord(next.score);
    case RecordType::REDEEM_WEEKLY:
      return redeemWeeklyRecord(next.count, next.rewardAmount, next.level, next.tessilons);
    default:
      return missionCompleted(next.title, next.level, next.reward);
  }
}

// One card object serves all three record types, so each show sets every value again and removes
// tweens left from the show before. A missing score or entry gives an empty name and 0 points;
// without a score, the game type and mode stay as they were.
void EffectLayer::recordCard(const HighscorePtr& score, std::int32_t recordType) {
  if (!_recordEffect) _recordEffect = std::make_shared<RecordEffect>();
  const auto& card = _recordEffect;
  const bool low = _recordCardsLow && _recordCardsLow();
  // Here y stands for the middle of the card, so half its height is taken off as well and the
  // margin stays free below its lower edge.
  centre(card,
         low ? _bounds.height - RECORD_CARD_LOW_MARGIN - RecordEffect::HEIGHT / 2 : half(_bounds.height));
  HighscoreEntryPtr entry;
  if (score) {
    entry = recordType == RecordType::LOCAL    ? score->localRecord
            : recordType == RecordType::WEEKLY ? score->weeklyRecord
                                               : score->worldRecord;
    card->setGameType(score->gameType);
    card->setGameMode(score->gameMode);
  }
  card->setPlayerName(entry ? entry->name : "");
  card->setPoints(entry ? entry->points : 0);
  card->setRecordType(recordType);
  _juggler->removeTweens(card.get());
  card->setScale(0);
  card->setAlpha(0);
  addChild(card);
  card->updateDisplay();  // built on its first addition: shows the values now
  popIn(card, 0);
  leave(card, RECORD_CARD_SECONDS);
}

void EffectLayer::newLocalRecord(const HighscorePtr& score) {
  if (mayPlayCard({.recordType = RecordType::LOCAL, .score = score})) recordCard(score, RecordType::LOCAL);
}

void EffectLayer::newWeeklyRecord(const HighscorePtr& score) {
  if (mayPlayCard({.recordType = RecordType::WEEKLY, .score = score})) recordCard(score, RecordType::WEEKLY);
}

void EffectLayer::newWorldRecord(const HighscorePtr& score) {
  if (!mayPlayCard({.recordType = RecordType::WORLD, .score = score})) return;
  recordCard(score, RecordType::WORLD);
  // The card plays with or without the burst, so an empty pool ends the method here without harm
  // to the queue.
  auto burst = _starExplosionEffectPool->get();
  if (!burst) return;
  const Point centreAt = _recordEffect->localToGlobal({RecordEffect::WIDTH / 2, RecordEffect::HEIGHT / 2});
  const Point c = globalToLocal(centreAt);
  burst->setEmitterPosition(c.x, c.y);
  burst->setAlpha(1);
  run(burst, _starExplosionEffectPool.get());
  // the burst runs round the card's corners
  const double hw = RecordEffect::WIDTH / 2, hh = RecordEffect::HEIGHT / 2;
  // Clockwise from the top left. The offsets come from the size constants, because the card itself
  // is still scaled to 0 at this point.
  const std::array<Point, 4> corners{Point{c.x - hw, c.y - hh}, Point{c.x + hw, c.y - hh},
                                     Point{c.x + hw, c.y + hh}, Point{c.x - hw, c.y + hh}};
  std::weak_ptr<ParticleSystem> weak = burst;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // The emitter jumps to the corners at 0.3, 0.5, 0.7 and 0.9 s and is stopped at 1.1 s, so each
    // corner gets 0.2 s. It starts emitting at the first corner, not in the card's centre.
    _juggler->delayCall(0.3 + 0.2 * static_cast<double>(i), [weak, corner = corners[i], i] {
      auto b = weak.lock();
      if (!b) return;
      b->setEmitterPosition(corner.x, corner.y);
      if (i == 0) b->start();
    });
  }
  _juggler->delayCall(1.1, [weak] {
    if (auto b = weak.lock()) b->stop();
  });
}

void EffectLayer::redeemWeeklyRecord(std::int32_t count, double reward, std::int32_t level,
                                     double tessilons) {
  if (!mayPlayCard({.recordType = RecordType::REDEEM_WEEKLY,
                    .count = count,
                    .level = level,
                    .rewardAmount = reward,
                    .tessilons = tessilons}))
    return;
  if (!_redeemEffect) _redeemEffect = std::make_shared<RedeemEffect>();
  const auto& card = _redeemEffect;
  centre(card, half(_bounds.height));
  card->setRecords(count);
  card->setReward(reward);
  card->setLevel(level);
  card->setTessilons(tessilons);
  _juggler->removeTweens(card.get());
  // The order matters: full scale first, then the values and the reward flight, then scale 0 for
  // the pop-in. At scale 0 the flight's source and target would fall on the same spot.
  card->setScale(1);
  card->setAlpha(0);
  addChild(card);
  card->updateDisplay();
  // read at full scale, where the images must land
  gainReward(card->rewardSource(), card->rewardTarget(), true, 0.5);
  card->setScale(0);
  popIn(card, 0);
  leave(card, LONG_CARD_SECONDS);
}

// Runs in three parts that are all scheduled now: the star sweep at once, the card after
// MISSION_SWEEP_SECONDS, and its exit after LONG_CARD_SECONDS. That last delay also counts from
// this call, so it has to cover the sweep and the pop-in.
void EffectLayer::missionCompleted(const std::string& title, std::int32_t level, std::int32_t reward) {
  if (!mayPlayCard(
          {.recordType = RecordType::MISSION_COMPLETED, .level = level, .reward = reward, .title = title}))
    return;
  // 1. a sweep of stars across the top, out and back to the middle
  if (auto sweep = _finishedEffectPool->get()) {
    sweep->setEmitterPosition(0, 74);
    // Alpha and rate are set on every use because finishedPointsEffect() shares this pool and
    // leaves its emitter at alpha 0.6 and a rate of 20.
    sweep->setAlpha(1);
    sweep->setEmissionRate(80);
    run(sweep, _finishedEffectPool.get());
    sweep->start();
    const double w = _bounds.width;
    std::weak_ptr<ParticleSystem> weak = sweep;
    // the quadratic curve from 0 through w (at the middle of the way) to w / 2
    const double control = 1.75 * w;  // b(0.5) = 0.5 * control + 0.25 * (w / 2) = w
    _juggler
        ->tweenValue(
            sweep, 0, 1, MISSION_SWEEP_SECONDS,
            [weak, control, w](double t) {
              // For w = 1000 the control is 1750: t = 0.5 gives 875 + 125 = 1000, and t = 1 gives
              // 500. In between the curve runs slightly past the right edge, to about 1021.
              if (auto s = weak.lock()) s->setEmitterX(2 * (1 - t) * t * control + t * t * half(w));
            },
            Ease::easeOut)
        .onComplete([weak] {
          if (auto s = weak.lock()) s->stop();
        });
  }
  // 2. the card pops in after the sweep, then its reward flies to the power-up button
  if (!_missionEffect) _missionEffect = std::make_shared<MissionCompletedEffect>();
  const auto& card = _missionEffect;
  centre(card, 170);
  card->setTitle(title);
  card->setLevel(level);
  card->setReward(reward);
  _juggler->removeTweens(card.get());
  card->setScale(0);
  card->setAlpha(0);
  addChild(card);
  card->updateDisplay();
  std::weak_ptr<MissionCompletedEffect> weak = card;
  // The flight waits for the end of the pop-in, when the card has its full size and its reward
  // source is where the player sees it. Without a target function, or when it returns nothing, the
  // card shows without a flight.
  popIn(card, MISSION_SWEEP_SECONDS, [this, weak] {
    auto c = weak.lock();
    if (!c || !_missionRewardTarget) return;
    if (const auto target = _missionRewardTarget()) gainReward(c->rewardSource(), *target, true, 1, 7);
  });
  // 3. it leaves with the others' timing
  leave(card, LONG_CARD_SECONDS);
}

// ---------------------------------------------------------------- images

EffectLayer::ImagePtr EffectLayer::effectImage(const TexturePtr& texture, Point at) const {
  // The image is not added to the layer here. The callers do that in onStart, so an image with a
  // delay stays unseen until its turn. Scale and alpha are also left to them.
  auto image = Factory::getImage();
  image->setTexture(texture);
  image->readjustSize();
  image->setTouchable(false);
  image->setPosition(at.x, at.y);
  return image;
}

// Tweens go first: the factory hands the image out again, and a leftover tween would then move
// another effect's picture.
void EffectLayer::removeImageEffect(const ImagePtr& image) {
  _juggler->removeTweens(image.get());
  image->removeFromParent();
  Factory::putImage(image);
}

void EffectLayer::flyAlongCurve(const std::shared_ptr<DisplayObject>& object, Point source, Point target,
                                double duration, double delay, double middleScale, double endScale,
                                std::function<void()> done) {
  // leaves horizontally, then bends towards the target
  std::weak_ptr<DisplayObject> weak = object;
  // Both axes together have the control point (target.x, source.y), which makes the path start
  // sideways and end vertically. The scale passes through middleScale on its way to endScale. The
  // object joins the layer when the delay is over, and done has to take it off again and recycle
  // it.
  _juggler->tween(object, duration, {.alpha = 0.6})
      .bezier(TweenProperty::X, target.x, {target.x})
      .bezier(TweenProperty::Y, target.y, {source.y})
      .through(TweenProperty::ScaleX, middleScale, endScale)
      .through(TweenProperty::ScaleY, middleScale, endScale)
      .delay(delay)
      .onStart(whileAlive([this, weak] {
        if (auto o = weak.lock()) addChild(o);
      }))
      .onComplete(std::move(done));
}

// ---------------------------------------------------------------- flights and bursts

void EffectLayer::gainPointsEffect(const std::vector<DropHitPtr>& dropHits,
                                   const std::shared_ptr<IBoard>& board,
                                   const std::shared_ptr<IScoreDisplay>& score, double points,
                                   double multiplier, bool detailed) {
  if (!initialized || !board || !score) return;
  const Point target = score->pointsGlobalCenter();
  for (std::size_t i = 0; i < dropHits.size(); ++i) {
    const auto& hit = dropHits[i];
    // A hit without both neighbours or their tiles has no place to start from and is passed over;
    // the other numbers keep their own delays.
    if (!hit || !hit->firstNeighbor || !hit->secondNeighbor) continue;
    auto first = board->getCoinAt(hit->firstNeighbor->row, hit->firstNeighbor->column);
    auto second = board->getCoinAt(hit->secondNeighbor->row, hit->secondNeighbor->column);
    if (!first || !second) continue;
    // The number starts in the middle of the box around both neighbours. Tiles spanning x = 0 to
    // 91 and 136.5 to 227.5 give 113.75. The bounds are taken in stage coordinates and then
    // converted to the layer's.
    const Rectangle box = first->getBounds(nullptr).unionWith(second->getBounds(nullptr));
    const Point source = globalToLocal({box.x + box.width / 2, box.y + box.height / 2});

    auto number = _gainPointsEffectPool->get();
    number->setNumber(static_cast<std::int32_t>(points));
    number->setPosition(source.x, source.y);
    // A reused number still has the end state of its last flight, scale 0.1 and alpha 0.6, so the
    // start state is set in full.
    number->setScale(0.4);
    number->setAlpha(1);
    number->setRotation(0);

    // One particle stream per call at most, flying with the first hit's number. It belongs to no
    // pool, so finishRun() disposes it.
    if (multiplier != 1 && detailed && i == 0) {
      if (auto stream = makeParticles(false, bitmapProvider->getMultiplierFull(2))) {
        stream->setEmitterPosition(source.x, source.y);
        stream->setAlpha(0.9);
        run(stream, nullptr);
        stream->start();
        const double rate = stream->emissionRate();
        const Point control{target.x, source.y};
        std::weak_ptr<ParticleSystem> weak = stream;
        _juggler
            ->tweenValue(stream, 0, 1, FLIGHT_SECONDS,
                         [weak, source, control, target, rate](double t) {
                           auto s = weak.lock();
                           if (!s) return;
                           // Same control point and duration as the number's flight. From (0, 0)
                           // to (200, 100) the control is (200, 0), and t = 0.5 gives (150, 25).
                           const Point at = quadratic(source, control, target, t);
                           s->setEmitterPosition(at.x, at.y);
                           s->setAlpha(0.9 + (0.1 - 0.9) * t);
                           // Moves from the configured rate to 10 as t grows: a rate of 50 is down
                           // to 30 halfway. Alpha falls from 0.9 to 0.1 over the same way.
                           s->setEmissionRate(rate + (10 - rate) * t);
                         })
            .onComplete([weak] {
              if (auto s = weak.lock()) s->stop();
            });
      }
    }

    // The numbers leave 0.2 s apart, the third one after 0.4 s. The callback's shared pointer
    // keeps a waiting number alive, as it has no parent before its start.
    flyAlongCurve(number, source, target, FLIGHT_SECONDS, 0.2 * static_cast<double>(i), 1, 0.1,
                  whileAlive([this, number] {
                    number->removeFromParent();
                    (void)_gainPointsEffectPool->put(number);
                  }));
  }
}

// Same flight as a drop's number, but the caller gives both ends and the scale in the middle.
// Fractions of a point are cut off: 12.9 shows as 12.
void EffectLayer::specialPoints(Point source, Point target, double points, double scaleBy) {
  if (!initialized) return;
  auto number = _gainPointsEffectPool->get();
  number->setNumber(static_cast<std::int32_t>(points));
  number->setPosition(source.x, source.y);
  number->setScale(0.2);
  number->setAlpha(1);
  number->setRotation(0);
  flyAlongCurve(number, source, target, FLIGHT_SECONDS, 0, scaleBy, 0.1, whileAlive([this, number] {
                  number->removeFromParent();
                  (void)_gainPointsEffectPool->put(number);
                }));
}

// Moves an emitter in a straight line for one second while it thins out: halfway the rate is 110
// and alpha 0.8. stop() ends the emission, and the emitter's completion then sends the system back
// to the pool through finishRun().
void EffectLayer::finishedPointsEffect(Point source, Point target) {
  if (!initialized) return;
  auto emitter = _finishedEffectPool->get();
  if (!emitter) return;
  emitter->setEmitterPosition(source.x, source.y);
  emitter->setAlpha(1);
  emitter->setEmissionRate(200);
  run(emitter, _finishedEffectPool.get());
  emitter->start();
  std::weak_ptr<ParticleSystem> weak = emitter;
  _juggler
      ->tweenValue(emitter, 0, 1, 1.0,
                   [weak, source, target](double t) {
                     auto s = weak.lock();
                     if (!s) return;
                     s->setEmitterPosition(source.x + (target.x - source.x) * t,
                                           source.y + (target.y - source.y) * t);
                     s->setAlpha(1 + (0.6 - 1) * t);
                     s->setEmissionRate(200 + (20 - 200) * t);
                   })
      .onComplete([weak] {
        if (auto s = weak.lock()) s->stop();
      });
}

void EffectLayer::gainOrLoseSeconds(Point source, Point target, bool gain) {
  if (!initialized) return;
  auto image = effectImage(
      gain ? bitmapProvider->secondsEffectPositive() : bitmapProvider->secondsEffectNegative(), source);
  image->setScale(0.4);
  image->setAlpha(1);
  flyAlongCurve(image, source, target, FLIGHT_SECONDS, 0, 0.8, 0.1,
                whileAlive([this, image] { removeImageEffect(image); }));
}

void EffectLayer::playerStatusChangedEffect(Point source, std::int32_t status) {
  if (!initialized) return;
  auto texture = bitmapProvider->getPlayerStatusBig(status);
  if (!texture) return;
  auto image = effectImage(texture, source);
  // The pivot in the middle makes the icon grow and spin about its own centre.
  image->setPivot(half(texture->width()), half(texture->height()));
  image->setScale(0.05);
  image->setAlpha(0.8);
  std::weak_ptr<Image> weak = image;
  _juggler->tween(image, 0.5, {.y = source.y + 34, .scale = 1}, Ease::bounceOut)
      .onStart(whileAlive([this, weak] {
        if (auto i = weak.lock()) addChild(i);
      }));
  // Both tweens are scheduled now. The icon drops 34 and grows until 0.5 s, rests until 1 s, then
  // shrinks back up with a full turn and is recycled at 1.5 s.
  _juggler
      ->tween(image, 0.5, {.y = source.y, .scale = 0.05, .rotation = 360 * DEGREES, .alpha = 0.1},
              Ease::expoOut)
      .delay(1)
      .onComplete(whileAlive([this, image] { removeImageEffect(image); }));
}

void EffectLayer::multiDropHitEffect(Point target, std::int32_t quantity) {
  if (!initialized) return;
  // Each quantity has its own pool because the texture is fixed when a system is made. Anything
  // other than 2, 3 or 4 uses the last pool.
  ParticlePool* pool = quantity == 2   ? _doubleDropParticlePool.get()
                       : quantity == 3 ? _tripleDropParticlePool.get()
                       : quantity == 4 ? _quadDropParticlePool.get()
                                       : _multiDropParticlePool.get();
  auto burst = pool->get();
  if (!burst) return;
  burst->setEmitterPosition(target.x, target.y);
  run(burst, pool);
  // Bigger drops burst longer: 0.28 s for 2 and 0.56 s for 4.
  burst->start(0.14 * quantity);
}

void EffectLayer::gainDoubleMode(Point source, Point target, std::int32_t multiplier) {
  if (!initialized) return;
  auto texture = bitmapProvider->getMultiplierFull(multiplier);
  auto image = effectImage(texture, source);
  if (texture) image->setPivot(half(texture->width()), half(texture->height()));
  image->setScale(0);
  image->setAlpha(0.9);
  std::weak_ptr<Image> weak = image;
  _juggler->tween(image, 0.5, {.scale = 1.5}, Ease::bounceOut).onStart(whileAlive([this, weak] {
    if (auto i = weak.lock()) addChild(i);
  }));
  // The picture has grown by 0.5 s and stays until 1.4 s. It then flies to the target in 0.7 s
  // with one full backward turn, and goes back to the factory at 2.1 s.
  _juggler
      ->tween(image, 0.7,
              {.x = target.x, .y = target.y, .scale = 0.1, .rotation = -360 * DEGREES, .alpha = 0.3})
      .delay(1.4)
      .onComplete(whileAlive([this, image] { removeImageEffect(image); }));
}

void EffectLayer::gainReward(Point source, Point target, bool positive, double speedFactor,
                             std::int32_t count) {
  // The flight time is 1 / speedFactor, so zero or less cannot be used. A count of 0 simply shows
  // nothing.
  if (!initialized || speedFactor <= 0) return;
  auto texture = positive ? bitmapProvider->rewardEffect() : bitmapProvider->negativeRewardEffect();
  // Images start 0.1 s apart: seven at speed 1 leave between 0 and 0.6 s, and the last arrives at
  // 1.6 s. Each turns by its own random angle, up to 480 degrees.
  for (std::int32_t i = 0; i < count; ++i) {
    auto image = effectImage(texture, source);
    image->setAlpha(0.9);
    image->setScale(0.1);
    image->setRotation(0);
    const double turn = _random() * 480 * DEGREES;
    std::weak_ptr<Image> weak = image;
    // rotation goes through the setter: the display object keeps angles within one turn
    _juggler->tween(image, 1 / speedFactor, {.x = target.x, .y = target.y, .alpha = 0.4})
        .through(TweenProperty::ScaleX, 0.8, 0.1)
        .through(TweenProperty::ScaleY, 0.8, 0.1)
        .animate(TweenProperty::Rotation, turn)
        .delay(0.1 * i)
        .onStart(whileAlive([this, weak] {
          if (auto o = weak.lock()) addChild(o);
        }))
        .onComplete(whileAlive([this, image] { removeImageEffect(image); }));
  }
}

// Timeline: the whirl is started for 1.8 s, then the star pops in together with a burst of 0.4 s.
// The star starts to shrink at 4.8 s and is removed at 5.2 s.
void EffectLayer::gainLevel(std::int32_t level) {
  if (!initialized) return;
  const Point centre{static_cast<double>(half(_bounds.width)), static_cast<double>(half(_bounds.height))};
  if (auto whirl = makeParticles(true, bitmapProvider->starEffect())) {
    whirl->setEmitterPosition(centre.x, centre.y);
    run(whirl, nullptr);
    whirl->start(1.8);
  }
  auto star = std::make_shared<NewLevelEffect>(level);
  star->setPosition(centre.x, centre.y);
  star->setScale(0.3);
  star->setAlpha(0);
  addChild(star);
  _juggler->tween(star, 0.4, {.scale = 1, .alpha = 1}, Ease::expoOut).delay(LEVEL_STAR_DELAY);
  if (auto burst = _starExplosionEffectPool->get()) {
    burst->setEmitterPosition(centre.x, centre.y - NewLevelEffect::HEIGHT * 0.4);
    run(burst, _starExplosionEffectPool.get());
    std::weak_ptr<ParticleSystem> weak = burst;
    _juggler->delayCall(LEVEL_STAR_DELAY, [weak] {
      if (auto b = weak.lock()) b->start(0.4);
    });
  }
  // The callback owns the star, so it lives until its removal, and it touches no member of the
  // layer.
  _juggler->tween(star, 0.4, {.scale = 0, .alpha = 0}, Ease::expoOut).delay(4.8).onComplete([star] {
    star->removeFromParent(true);
  });
}

void EffectLayer::activateGameType(std::int32_t type) {
  if (!initialized) return;
  const Point centre{static_cast<double>(half(_bounds.width)), static_cast<double>(half(_bounds.height))};
  if (auto whirl = makeParticles(true, bitmapProvider->starEffect())) {
    whirl->setEmitterPosition(centre.x, centre.y);
    run(whirl, nullptr);
    whirl->start(1.0);
  }
  if (auto burst = makeParticles(false, bitmapProvider->getGameTypeIcon(type))) {
    // The doubled scale applies to the emitter's coordinates too: in a layer 1000 wide, the
    // emitter's x is 250, which is drawn at 500.
    burst->setScale(2);
    oneShotWithPremultipliedAlpha(burst);
    // in its own doubled space: a quarter of the bounds is the layer's centre
    burst->setEmitterPosition(half(_bounds.width) >> 1, half(_bounds.height) >> 1);
    run(burst, nullptr);
    std::weak_ptr<ParticleSystem> weak = burst;
    // The icon burst waits 1.8 s, so it comes after the whirl that was started for one second.
    _juggler->delayCall(LEVEL_STAR_DELAY, [weak] {
      if (auto b = weak.lock()) b->start(0.6);
    });
  }
}

void EffectLayer::becomePro() {
  if (!initialized) return;
  auto burst = makeParticles(false, bitmapProvider->getPopUpRewardsIcon("pro"));
  if (!burst) return;
  burst->setScale(2);
  oneShotWithPremultipliedAlpha(burst);
  burst->setPosition(half(_bounds.width), half(_bounds.height));
  // The emitter at (0, 0) lies 40 off the pivot on both axes, so turning the system carries it
  // round the layer's centre. The radius is about 57, drawn as 113 at the doubled scale.
  burst->setPivot(40, 40);
  burst->setEmitterPosition(0, 0);
  run(burst, nullptr);
  burst->start(1.0);
  std::weak_ptr<ParticleSystem> weak = burst;
  _juggler->tweenValue(burst, 0, 2 * std::numbers::pi, 1.6, [weak](double radians) {
    if (auto b = weak.lock()) b->setRotation(radians);
  });
}

void EffectLayer::luckyCharm(Point source) {
  if (!initialized) return;
  auto burst = makeParticles(false, bitmapProvider->luckyCharmEffect());
  if (!burst) return;
  oneShotWithPremultipliedAlpha(burst);
  burst->setEmitterPosition(source.x, source.y);
  run(burst, nullptr);
  burst->start(0.4);
}

// ---------------------------------------------------------------- glows

IEffectLayer::GlowHandle EffectLayer::glow(const TexturePtr& texture, Point position, double alpha) {
  // Position is a stage point and is converted here, unlike in the flights, which take layer
  // coordinates. No tween ends a glow: it stays until the caller passes the handle to
  // glowCoinFadeOut().
  auto image = Factory::getImage();
  image->setTexture(texture);
  image->readjustSize();
  _juggler->removeTweens(image.get());
  image->setTouchable(false);
  const Point local = globalToLocal(position);
  image->setPosition(local.x, local.y);
  addChild(image);
  image->setAlpha(alpha);
  return image;
}

IEffectLayer::GlowHandle EffectLayer::glowCoinRed(Point position) {
  return glow(bitmapProvider->coinRedOverlay(), position, 0.5);
}
IEffectLayer::GlowHandle EffectLayer::glowCoinBlue(Point position) {
  return glow(bitmapProvider->coinBlueOverlay(), position, 0.5);
}
IEffectLayer::GlowHandle EffectLayer::glowCoinGreen(Point position) {
  return glow(bitmapProvider->coinGreenOverlay(), position, 0.5);
}
IEffectLayer::GlowHandle EffectLayer::glowCoinGreenBorder(Point position) {
  return glow(bitmapProvider->coinGreenBorder(), position, 0.5);
}
IEffectLayer::GlowHandle EffectLayer::glowCoinBlueBorder(Point position) {
  return glow(bitmapProvider->coinBlueBorder(), position, 0.5);
}
IEffectLayer::GlowHandle EffectLayer::glowCoinUnequal(Point position) {
  return glow(bitmapProvider->coinUnequalOverlay(), position, 1);
}

void EffectLayer::glowCoinFadeOut(const GlowHandle& image, double delay, double duration) {
  // a handle that went back to the pool already is not ours to touch any more
  if (!image || image->parent() != this) return;
  // A new fade replaces one already under way, so the image is recycled once.
  _juggler->removeTweens(image.get());
  // Zero or negative values for both mean at once, without waiting for the juggler.
  if (delay <= 0 && duration <= 0) {
    removeImageEffect(image);
    return;
  }
  _juggler->tween(image, duration, {.alpha = 0}).delay(delay).onComplete(whileAlive([this, image] {
    removeImageEffect(image);
  }));
}

// ---------------------------------------------------------------- banner

void EffectLayer::slideBannerIn(int type, const std::string& text) {
  // All messages share one banner. Removing its tweens also cancels the slide-out of the message
  // before, which would otherwise carry the new text away too early. The new message starts again
  // from below the lower edge.
  if (!_messageEffect) return;
  _juggler->removeTweens(_messageEffect.get());
  _messageEffect->setMessage(text);
  if (type == MessageEffect::TYPE_ERROR) _messageEffect->isError();
  if (type == MessageEffect::TYPE_INFO) _messageEffect->isInfo();
  if (type == MessageEffect::TYPE_BUSY) _messageEffect->isBusy();
  _messageEffect->setY(_bounds.height);
  _messageEffect->setAlpha(BANNER_HIDDEN_ALPHA);
  _juggler
      ->tween(_messageEffect, BANNER_SLIDE_SECONDS,
              {.y = static_cast<double>(half(_bounds.height - MessageEffect::HEIGHT)), .alpha = 1})
      .onStart(whileAlive([this] {
        addChild(_messageEffect);
        _messageEffect->start();
      }));
}

// Existing tweens are left in place, because this is usually queued right behind a slide-in. The
// delay must let that one finish; callers make sure that the banner exists.
void EffectLayer::slideBannerOut(double delay) {
  _juggler->tween(_messageEffect, BANNER_SLIDE_SECONDS, {.y = _bounds.height, .alpha = BANNER_HIDDEN_ALPHA})
      .delay(delay)
      .onComplete(whileAlive([this] {
        _messageEffect->stop();
        _messageEffect->removeFromParent();
      }));
}

void EffectLayer::showErrorMessage(const std::string& text, double duration) {
  if (!_messageEffect) return;
  slideBannerIn(MessageEffect::TYPE_ERROR, text);
  // The slide-in time is added, so the full duration counts from the banner's arrival. A negative
  // duration is taken as 0.
  slideBannerOut(std::max(0.0, duration) + BANNER_SLIDE_SECONDS);
}

void EffectLayer::showInfoMessage(const std::string& text, double duration) {
  if (!_messageEffect) return;
  slideBannerIn(MessageEffect::TYPE_INFO, text);
  slideBannerOut(std::max(0.0, duration) + BANNER_SLIDE_SECONDS);
}

// No slide-out is scheduled: the banner stays until hideBusyMessage() or another message.
void EffectLayer::showBusyMessage(const std::string& text) { slideBannerIn(MessageEffect::TYPE_BUSY, text); }

void EffectLayer::hideBusyMessage() {
  if (!_messageEffect) return;
  // Comes before the check below: a slide-in that has not started yet would otherwise still add
  // the banner after it was told to hide.
  _juggler->removeTweens(_messageEffect.get());
  if (!contains(_messageEffect.get())) return;
  slideBannerOut(0);
}

void EffectLayer::passDeviceText(bool visible) {
  if (!_messageEffect) return;
  _juggler->removeTweens(_messageEffect.get());
  if (visible) {
    slideBannerIn(MessageEffect::TYPE_INFO, getString("info.passdevice"));
    return;
  }
  // The banner leaves with this text even if another message had taken its place.
  _messageEffect->setMessage(getString("info.passdevice"));
  _messageEffect->isInfo();
  if (contains(_messageEffect.get())) slideBannerOut(0);
}

// ---------------------------------------------------------------- notification rows

void EffectLayer::layoutNotifications() {
  // Each row takes its height times its current scale, so a row at scale 0.5 takes half the space.
  // Called on every tween update, this makes the rows below glide as one grows or shrinks.
  double y = 0;
  for (int i = 0; i < _notificationBox->numChildren(); ++i) {
    auto row = _notificationBox->getChildAt(i);
    row->setPosition(0, y);
    y += NOTIFICATION_HEIGHT * row->scaleY();
  }
}

void EffectLayer::showNotification(std::int32_t type, const std::string& text, double duration) {
  if (!initialized) return;
  const auto& p = *bitmapProvider;
  if (!_notificationBox) {
    _notificationBox = std::make_shared<Sprite>();
    _notificationBox->setTouchable(false);
    addChild(_notificationBox);
  }
  auto row = _notificationPool->get();
  if (!row) {
    // background, icon, label
    row = std::make_shared<Sprite>();
    row->setTouchable(false);
    row->addChild(Image::make(p.notificationBackground()));
    row->addChild(Image::make(p.placeHolder()));
    row->addChild(std::make_shared<platform::display::TextField>(100, NOTIFICATION_HEIGHT, "",
                                                                 p.getSizedFont(24), 24, 0xFFFFFF));
  }
  // These casts are unchecked and depend on the order in which the children were added above:
  // background, icon, label.
  auto background = std::static_pointer_cast<Image>(row->getChildAt(0));
  auto icon = std::static_pointer_cast<Image>(row->getChildAt(1));
  auto label = std::static_pointer_cast<platform::display::TextField>(row->getChildAt(2));
  background->setWidth(_bounds.width);
  background->setHeight(NOTIFICATION_HEIGHT);
  icon->setTexture(p.getNotificationIcon(type));
  icon->readjustSize();
  icon->setPosition(20, (NOTIFICATION_HEIGHT - icon->height()) / 2);
  label->setText(text);
  label->setPosition(20 + icon->width() + 20, 0);
  // With an icon 40 wide the label starts at 80, and in a layer 1000 wide it gets 900, which
  // leaves 20 free at the right. The lower limit of 1 keeps the width positive in a narrow window.
  label->setWidth(std::max(1.0, _bounds.width - label->x() - 20));
  label->setVAlign(platform::display::VAlign::Center);

  row->setScaleY(0);
  _notificationBox->addChild(row);
  layoutNotifications();
  _juggler->tween(row, 0.2, {.scaleY = 1}, Ease::elasticOut).onUpdate(whileAlive([this] {
    layoutNotifications();
  }));
  // Scheduled together with the growth, so the duration includes those 0.2 s.
  _juggler->tween(row, 0.3, {.scaleY = 0}, Ease::cubicOut)
      .delay(std::max(0.0, duration))
      .onUpdate(whileAlive([this] { layoutNotifications(); }))
      .onComplete(whileAlive([this, row] {
        // The row leaves before the layout runs, so the others close the gap. A row the pool does
        // not take back is disposed.
        row->removeFromParent();
        layoutNotifications();
        if (!_notificationPool->put(row)) row->dispose();
      }));
}

// ---------------------------------------------------------------- prompt

void EffectLayer::setModal(bool value) {
  if (!_modalOverlay) return;
  if (value) {
    // An overlay already on the layer keeps its place, so a second call does not lift it above a
    // dialog.
    if (!contains(_modalOverlay.get())) addChild(_modalOverlay);
  } else {
    _modalOverlay->removeFromParent();
  }
}

void EffectLayer::showPromptDialog(const PromptDialogPtr& prompt) {
  if (!prompt) return;
  // The dialog is made at the first prompt and reused after that, from promptDialogMaker if one is
  // set.
  if (!_promptDialog.view) {
    if (promptDialogMaker) {
      _promptDialog = promptDialogMaker();
    } else {
      auto dialog = std::make_shared<PromptDialog>();
      // The lambda's copy of the pointer keeps the dialog object alive, as _promptDialog stores
      // just its view and this function.
      _promptDialog = {dialog->displayObject(), [dialog](const PromptDialogPtr& p) { dialog->setData(p); }};
    }
  }
  if (!_promptDialog.view || !_promptDialog.setData) {
    // nobody could answer it: decline, so nothing is bought and the caller goes on
    log("prompt without a dialog, declined: {0}", {platform::mvc::Body(prompt->message)});
    if (prompt->cancelButtonHandler) prompt->cancelButtonHandler(*prompt);
    return;
  }
  setTouchable(true);
  // The overlay is added before the dialog, which therefore lies above it.
  setModal(true);
  const auto& view = _promptDialog.view;
  // centred on the layer as it is now: the window may have been resized since the last one
  view->setPosition(half(_bounds.width), half(_bounds.height));
  _promptDialog.setData(prompt);
  // Also cancels a hide still under way, whose completion would take the view off the layer again.
  _juggler->removeTweens(view.get());
  view->setScale(0);
  view->setAlpha(1);
  if (contains(view.get())) {
    // A dialog that is still shrinking from the last hide is on the layer, but the overlay was
    // just added above it.
    bringToFront(view.get());
  } else {
    addChild(view);
  }
  _juggler->tween(view, 0.5, {.scale = 1}, Ease::bounceOut);
}

void EffectLayer::hidePromptDialog() {
  if (const auto& view = _promptDialog.view) {
    _juggler->removeTweens(view.get());
    std::weak_ptr<DisplayObject> weak = view;
    _juggler->tween(view, 0.3, {.scale = 0, .alpha = 0}, Ease::easeIn).onComplete([weak] {
      if (auto v = weak.lock()) v->removeFromParent();
    });
  }
  // Touches and the overlay are released at once, not after the 0.3 s in which the dialog shrinks.
  setTouchable(false);
  setModal(false);
}

}  // namespace tessilon
