#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Juggler.h"
#include "tessilon/util/ObjectPool.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/effects/GainPointsEffect.h"
#include "tessilon/view/effects/MissionCompletedEffect.h"
#include "tessilon/view/effects/RecordEffect.h"
#include "tessilon/view/effects/RedeemEffect.h"
#include "tessilon/view/interfaces/IEffectLayer.h"
#include "tessilon/view/messages/MessageEffect.h"

namespace tessilon {

/// The overlay above the game screen: short-lived effects (flying numbers and images,
/// particle bursts, tile glows, the level star), the one message banner, the stack of
/// notification rows and the host of the one prompt dialog. Every operation starts a
/// self-contained animation and returns; nothing here changes the model.
///
/// Untouchable except while a prompt shows. Pools, banner and dim are made when the
/// layer first reaches the stage.
class EffectLayer : public TessilonSprite, public IEffectLayer {
 public:
  using ParticleSystemPtr = platform::particles::ParticleSystemPtr;
  using ImagePtr = platform::display::ImagePtr;

  /// The prompt dialog the layer hosts: its view (pivot at its centre) and how it
  /// takes a record. Unset: the game's PromptDialog; a maker that gives no view
  /// leaves prompts declined.
  struct PromptDialogParts {
    platform::display::DisplayObjectPtr view;
    std::function<void(const PromptDialogPtr&)> setData;
  };
  using PromptDialogMaker = std::function<PromptDialogParts()>;
  static inline PromptDialogMaker promptDialogMaker;

  static constexpr double BANNER_SLIDE_SECONDS = 0.4;
  static constexpr double BANNER_HIDDEN_ALPHA = 0.1;
  static constexpr double NOTIFICATION_HEIGHT = 50;

  /// `random` gives numbers in [0, 1) (the reward images' turns).
  explicit EffectLayer(const std::shared_ptr<platform::tween::Juggler>& juggler = nullptr,
                       std::function<double()> random = nullptr);
  ~EffectLayer() override;

  // IEffectLayer: banners, prompt, notifications, layout
  void showErrorMessage(const std::string& text, double duration = DEFAULT_MESSAGE_DURATION) override;
  void showInfoMessage(const std::string& text, double duration = DEFAULT_MESSAGE_DURATION) override;
  void showBusyMessage(const std::string& text) override;
  void hideBusyMessage() override;
  void passDeviceText(bool visible) override;
  void showNotification(std::int32_t type, const std::string& text, double duration = 4) override;
  void showPromptDialog(const PromptDialogPtr& prompt) override;
  void hidePromptDialog() override;
  void updateLayout(const platform::display::Rectangle& area) override;

  // IEffectLayer: flights and bursts
  void gainPointsEffect(const std::vector<DropHitPtr>& dropHits, const std::shared_ptr<IBoard>& board,
                        const std::shared_ptr<IScoreDisplay>& score, double points, double multiplier = 1,
                        bool detailed = true) override;
  void specialPoints(Point source, Point target, double points, double scaleBy = 1) override;
  void finishedPointsEffect(Point source, Point target) override;
  void gainOrLoseSeconds(Point source, Point target, bool gain) override;
  void playerStatusChangedEffect(Point source, std::int32_t status) override;
  void multiDropHitEffect(Point target, std::int32_t quantity) override;
  void gainDoubleMode(Point source, Point target, std::int32_t multiplier) override;
  void gainReward(Point source, Point target, bool positive, double speedFactor = 1,
                  std::int32_t count = 14) override;
  void gainLevel(std::int32_t level) override;
  void activateGameType(std::int32_t type) override;
  void becomePro() override;
  void luckyCharm(Point source) override;

  // IEffectLayer: cards
  void newLocalRecord(const HighscorePtr& score) override;
  void newWeeklyRecord(const HighscorePtr& score) override;
  void newWorldRecord(const HighscorePtr& score) override;
  void redeemWeeklyRecord(std::int32_t count, double reward, std::int32_t level, double tessilons) override;
  void missionCompleted(const std::string& title, std::int32_t level, std::int32_t reward) override;
  void setRecordCardsLow(std::function<bool()> low) override { _recordCardsLow = std::move(low); }
  void setMissionRewardTarget(std::function<std::optional<Point>()> target) override {
    _missionRewardTarget = std::move(target);
  }
  static constexpr double CARD_POP_SECONDS = 0.5;
  static constexpr double CARD_LEAVE_SECONDS = 0.3;
  static constexpr double RECORD_CARD_LOW_MARGIN = 8;  ///< below a card standing low
  static constexpr double RECORD_CARD_SECONDS = 3;     ///< from the call to the leave
  static constexpr double LONG_CARD_SECONDS = 5;       ///< redeem and mission cards
  static constexpr double MISSION_SWEEP_SECONDS = 1.6;

  // IEffectLayer: glows
  GlowHandle glowCoinRed(Point position) override;
  GlowHandle glowCoinBlue(Point position) override;
  GlowHandle glowCoinGreen(Point position) override;
  GlowHandle glowCoinGreenBorder(Point position) override;
  GlowHandle glowCoinBlueBorder(Point position) override;
  GlowHandle glowCoinUnequal(Point position) override;
  void glowCoinFadeOut(const GlowHandle& image, double delay = 0, double duration = 0.5) override;

  /// True lays the dim over the layer's content (once), false takes it away.
  void setModal(bool value);

  // state, for the root view and tests
  [[nodiscard]] const platform::display::Rectangle& bounds() const { return _bounds; }
  [[nodiscard]] const std::shared_ptr<MessageEffect>& messageEffect() const { return _messageEffect; }
  [[nodiscard]] const ImagePtr& modalOverlay() const { return _modalOverlay; }
  [[nodiscard]] const platform::display::DisplayObjectPtr& promptDialog() const { return _promptDialog.view; }
  [[nodiscard]] const std::shared_ptr<platform::display::Sprite>& notificationBox() const {
    return _notificationBox;
  }
  [[nodiscard]] bool recordEffectPlaying() const { return _recordEffectPlaying; }
  [[nodiscard]] std::size_t queuedCards() const { return _recordQueue.size(); }
  [[nodiscard]] const std::shared_ptr<RecordEffect>& recordEffect() const { return _recordEffect; }
  [[nodiscard]] const std::shared_ptr<RedeemEffect>& redeemEffect() const { return _redeemEffect; }
  [[nodiscard]] const std::shared_ptr<MissionCompletedEffect>& missionEffect() const {
    return _missionEffect;
  }
  /// Particle systems running now, pooled or not.
  [[nodiscard]] std::size_t runningParticleSystems() const { return _running.size(); }
  [[nodiscard]] std::size_t pooledNumbers() const {
    return _gainPointsEffectPool ? _gainPointsEffectPool->size() : 0;
  }
  [[nodiscard]] std::size_t pooledNotificationRows() const {
    return _notificationPool ? _notificationPool->size() : 0;
  }

 protected:
  void createChildren() override;

 private:
  /// A callback for the shared juggler that does nothing once this layer is gone: the
  /// juggler outlives the layer, and the flights and banners it runs hold `this`.
  template <class F>
  [[nodiscard]] auto whileAlive(F call) {
    return [weak = weak_from_this(), call = std::move(call)](auto&&... args) mutable {
      if (weak.lock()) call(std::forward<decltype(args)>(args)...);
    };
  }
  using ParticlePool = ObjectPool<platform::particles::ParticleSystem>;

  [[nodiscard]] ParticleSystemPtr makeParticles(bool whirl,
                                                const platform::display::TexturePtr& texture) const;
  /// Puts the system on the frame loop and on the layer; `onDone` runs once it completes.
  void run(const ParticleSystemPtr& system, ParticlePool* pool);
  void finishRun(const ParticleSystemPtr& system, ParticlePool* pool);
  void oneShotWithPremultipliedAlpha(const ParticleSystemPtr& system);

  [[nodiscard]] ImagePtr effectImage(const platform::display::TexturePtr& texture, Point at) const;
  void removeImageEffect(const ImagePtr& image);
  void flyAlongCurve(const std::shared_ptr<platform::display::DisplayObject>& object, Point source,
                     Point target, double duration, double delay, double middleScale, double endScale,
                     std::function<void()> done);
  GlowHandle glow(const platform::display::TexturePtr& texture, Point position, double alpha);

  struct CardRequest {
    std::int32_t recordType;
    HighscorePtr score{};
    std::int32_t count = 0, level = 0, reward = 0;
    double rewardAmount = 0, tessilons = 0;
    std::string title{};
  };
  /// False (and the request queued) while a card shows; else marks one as playing.
  bool mayPlayCard(CardRequest request);
  void recordCard(const HighscorePtr& score, std::int32_t recordType);
  void popIn(const platform::display::DisplayObjectPtr& card, double delay,
             std::function<void()> then = nullptr);
  void leave(const platform::display::DisplayObjectPtr& card, double delay);
  void removeRecordEffect(const platform::display::DisplayObjectPtr& card);
  void centre(const platform::display::DisplayObjectPtr& card, double y);

  void slideBannerIn(int type, const std::string& text);
  void slideBannerOut(double delay);
  void layoutNotifications();

  std::shared_ptr<platform::tween::Juggler> _juggler;
  std::function<double()> _random;

  std::shared_ptr<MessageEffect> _messageEffect;
  std::unique_ptr<ObjectPool<GainPointsEffect>> _gainPointsEffectPool;
  std::unique_ptr<ParticlePool> _finishedEffectPool;
  std::unique_ptr<ParticlePool> _starExplosionEffectPool;
  std::unique_ptr<ParticlePool> _doubleDropParticlePool;
  std::unique_ptr<ParticlePool> _tripleDropParticlePool;
  std::unique_ptr<ParticlePool> _quadDropParticlePool;
  std::unique_ptr<ParticlePool> _multiDropParticlePool;
  std::unique_ptr<ObjectPool<platform::display::Sprite>> _notificationPool;
  PromptDialogParts _promptDialog;
  ImagePtr _modalOverlay;
  std::shared_ptr<platform::display::Sprite> _notificationBox;
  platform::display::Rectangle _bounds{0, 0, 960, 640};
  std::vector<ParticleSystemPtr> _running;
  std::vector<CardRequest> _recordQueue;
  bool _recordEffectPlaying = false;
  std::shared_ptr<RecordEffect> _recordEffect;
  std::shared_ptr<RedeemEffect> _redeemEffect;
  std::shared_ptr<MissionCompletedEffect> _missionEffect;
  std::function<std::optional<Point>()> _missionRewardTarget;
  std::function<bool()> _recordCardsLow;
};

}  // namespace tessilon
