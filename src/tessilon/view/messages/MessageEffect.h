#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/tween/Juggler.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/IEffect.h"

namespace tessilon {

/// The one message banner: a text beside a pulsing error or info icon, or beside a
/// turning busy wheel. Where it shows and for how long is the effects layer's choice.
class MessageEffect : public TessilonSprite, public IEffect {
 public:
  static constexpr double WIDTH = 596;
  static constexpr double HEIGHT = 96;
  static constexpr int TYPE_ERROR = 0;
  static constexpr int TYPE_INFO = 1;
  static constexpr int TYPE_BUSY = 2;
  // light red: a dark one hardly reads on the banner's dark grey
  static constexpr std::uint32_t ERROR_TINT = 0xFF8A80;

  explicit MessageEffect(std::shared_ptr<platform::tween::Juggler> juggler);
  ~MessageEffect() override;

  /// Each selects its own style; the argument is ignored.
  void isError(bool = true) { setType(TYPE_ERROR); }
  void isInfo(bool = true) { setType(TYPE_INFO); }
  void isBusy(bool = true) { setType(TYPE_BUSY); }
  void setMessage(const std::string& text);

  [[nodiscard]] int type() const { return _type; }
  [[nodiscard]] const std::string& message() const { return _message; }
  [[nodiscard]] const std::shared_ptr<platform::display::TextField>& textField() const { return _text; }
  [[nodiscard]] const platform::display::ImagePtr& icon() const { return _icon; }
  [[nodiscard]] const platform::display::ImagePtr& busyAnimation() const { return _busyAnimation; }

  void start() override;
  void stop() override;

 protected:
  void createChildren() override;
  void applyData() override;

 private:
  void setType(int type);

  std::shared_ptr<platform::tween::Juggler> _juggler;
  std::string _message;
  platform::display::ImagePtr _background;
  platform::display::ImagePtr _icon;
  platform::display::ImagePtr _busyAnimation;
  std::shared_ptr<platform::display::TextField> _text;
  int _type = TYPE_ERROR;
};

}  // namespace tessilon
