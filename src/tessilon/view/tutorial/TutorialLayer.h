#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Juggler.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/components/PowerBar.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"
#include "tessilon/view/interfaces/ITutorialLayer.h"
#include "tessilon/view/views/StoreCoin.h"

namespace tessilon {

/// The tutorial's overlay over the game screen. Bottom to top: the white backing (only
/// while modal), the star-fire shower (only while it plays), the banner and the content
/// sprite, which is centred in the stage and holds every other item on demand. Every
/// item is made once per overlay and moved rather than doubled when shown again.
///
/// Takes no touches unless a step makes it touchable. Built when it first reaches the stage.
class TutorialLayer : public TessilonSprite, public ITutorialLayer {
 public:
  static constexpr double CONTENT_WIDTH = 960;
  static constexpr double CONTENT_HEIGHT = 640;
  /// The banner's top and the content x of its centre: the free room of the top bar
  /// between the score bar's mode icon and the account button, and in a pop-up the
  /// title bar between the title and the close button.
  static constexpr double BANNER_Y = 0;
  static constexpr double BANNER_CENTER_X = 645;
  /// Room kept free left and right of a text: the steps' text places start at the
  /// bubble's very edge, where a full line would touch it.
  static constexpr double TEXT_MARGIN = 24;
  static constexpr double BOUNCE_SECONDS = 1;
  static constexpr double BUBBLE_DELAY = 0.3;
  static constexpr double FADE_SECONDS = 0.6;
  static constexpr double PULSE_SECONDS = 0.5;
  static constexpr double DRAG_DELAY = 1;
  static constexpr double DRAG_SECONDS = 1.7;

  /// Where the star fire draws its randomness; unset, a randomly seeded source (pictures fix it).
  static inline std::function<std::shared_ptr<platform::particles::RandomSource>()> particleRandom;

  /// The juggler drives the overlay's animations (default: the screen's).
  explicit TutorialLayer(const std::shared_ptr<platform::tween::Juggler>& juggler = nullptr);
  ~TutorialLayer() override;
  /// Gives the pooled images back, then disposes the rest.
  void dispose() override;

  // ITutorialLayer
  void setModal(bool value) override;
  [[nodiscard]] platform::display::DisplayObjectPtr speechBubble() const override { return _speechBubble; }
  [[nodiscard]] platform::display::DisplayObjectPtr loginButton() const override { return _loginButton; }
  [[nodiscard]] Point contentOffset() const override;
  void clear() override;
  void speechBubbleSmall(double x, double y, double scale = 1) override;
  void speechBubbleBig(double x, double y) override;
  void monsterWaving(double x, double y) override;
  void monsterSmiling(double x, double y) override;
  void monsterCheering(double x, double y) override;
  void monsterSad(double x, double y) override;
  void neighborsImage(double x, double y) override;
  void setText(const std::string& text, double x, double y, double width, double height,
               double size) override;
  void updateText(const std::string& text) override;
  void questionMark(double x, double y) override;
  void dragCoin(const CoinPtr& coin, Point from, Point to) override;
  void coinGlow(Point p1, OptionalPoint p2 = std::nullopt, OptionalPoint p3 = std::nullopt) override;
  void coinBorder(Point p1, OptionalPoint p2 = std::nullopt, OptionalPoint p3 = std::nullopt) override;
  void clickFinger(double x, double y, double rotation = 0, double delay = 0,
                   bool includeLayout = false) override;
  void powerBar(double x, double y) override;
  std::shared_ptr<IEffect> doubleModeEffect(double x, double y) override;
  void addLoginButton(double x, double y) override;
  void playStarfireEffect() override;
  void disposeStarfireEffect() override;
  void updateLayout(const platform::display::Rectangle& size) override;

  // parts (tests, screenshots)
  [[nodiscard]] const platform::display::Rectangle& bounds() const { return _bounds; }
  [[nodiscard]] const platform::display::SpritePtr& content() const { return _contentSprite; }
  [[nodiscard]] const platform::display::ImagePtr& modalOverlay() const { return _modalOverlay; }
  [[nodiscard]] const platform::display::ImagePtr& banner() const { return _banner; }
  [[nodiscard]] const platform::display::ImagePtr& monster() const { return _monster; }
  [[nodiscard]] const platform::display::ImagePtr& bubble() const { return _speechBubble; }
  [[nodiscard]] const platform::display::TextFieldPtr& text() const { return _text; }
  [[nodiscard]] const platform::display::ImagePtr& questionMark(int index) const {
    return _questionMarks.at(index);
  }
  [[nodiscard]] const platform::display::ImagePtr& neighbors() const { return _neighbors; }
  [[nodiscard]] const platform::display::ImagePtr& finger() const { return _clickFinger; }
  [[nodiscard]] const platform::display::SpritePtr& numberFinger() const { return _numberFinger; }
  [[nodiscard]] const std::shared_ptr<StoreCoin>& numberFingerCoin() const { return _numberFingerCoin; }
  [[nodiscard]] const platform::display::ImagePtr& glow(int index) const { return _coinGlows.at(index); }
  [[nodiscard]] const platform::display::ImagePtr& border(int index) const { return _coinBorders.at(index); }
  [[nodiscard]] const PowerBarPtr& powerBarView() const { return _powerBar; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& loginButtonView() const { return _loginButton; }
  [[nodiscard]] const platform::particles::ParticleSystemPtr& starfire() const { return _starFireEffect; }
  /// True when the item is shown in the content.
  [[nodiscard]] bool shows(const platform::display::DisplayObjectPtr& item) const;

 protected:
  void createChildren() override;

 private:
  using ImagePtr = platform::display::ImagePtr;

  void monster(const platform::display::TexturePtr& pose, double x, double y);
  void bubble(const platform::display::TexturePtr& texture, double x, double y, double scale);
  /// Sizes the image to its texture, pivots it at its centre, rests its top-left corner
  /// on the content point and scales it up from 0 after `delay`.
  void bounceIn(const ImagePtr& image, const platform::display::TexturePtr& texture, Point at, double delay,
                double scale = 1);
  void fadeIn(const platform::display::DisplayObjectPtr& item);
  void add(const platform::display::DisplayObjectPtr& item);
  void pulse(const ImagePtr& image, double delay);
  void place(std::array<ImagePtr, 3>& images, const platform::display::TexturePtr& texture, Point p1,
             OptionalPoint p2, OptionalPoint p3, bool pulsing);
  void dragLoop();
  [[nodiscard]] Point toContent(Point stagePoint) const;
  [[nodiscard]] static ImagePtr pooledImage();
  void applyPlacement();

  std::shared_ptr<platform::tween::Juggler> _juggler;
  platform::display::Rectangle _bounds{0, 0, CONTENT_WIDTH, CONTENT_HEIGHT};
  bool _modal = false;
  double _bubbleScale = 1;  ///< the bubble's size when shown; updateText pops it back to it

  ImagePtr _modalOverlay;
  platform::particles::ParticleSystemPtr _starFireEffect;
  ImagePtr _banner;
  platform::display::SpritePtr _contentSprite;

  ImagePtr _monster;
  ImagePtr _speechBubble;
  platform::display::TextFieldPtr _text;
  std::array<ImagePtr, 2> _questionMarks;
  ImagePtr _neighbors;  ///< held only between showing it and giving it back
  ImagePtr _clickFinger;
  platform::display::SpritePtr _numberFinger;
  std::shared_ptr<StoreCoin> _numberFingerCoin;
  Point _dragFrom{};
  Point _dragTo{};
  std::array<ImagePtr, 3> _coinGlows;
  std::array<ImagePtr, 3> _coinBorders;
  PowerBarPtr _powerBar;
  std::shared_ptr<ExtendedButton> _loginButton;
};

}  // namespace tessilon
