#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Image.h"
#include "platform/ui/Label.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/IMessageIcon.h"

namespace tessilon {

class MessageIcon;
using MessageIconPtr = std::shared_ptr<MessageIcon>;

/// The unread-messages badge: a round picture with the count on it. Scales about its
/// centre; takes no touches. Flattened after each change and each time it reaches the
/// stage.
class MessageIcon : public TessilonSprite, public IMessageIcon {
 public:
  static constexpr double WIDTH = 35;
  static constexpr double HEIGHT = 35;

  MessageIcon();
  ~MessageIcon() override;

  [[nodiscard]] std::int32_t numberOfMessages() const override { return _numberOfMessages; }
  void setNumberOfMessages(std::int32_t value) override;
  [[nodiscard]] const platform::ui::LabelPtr& label() const { return _label; }

 protected:
  void createChildren() override;
  void applyData() override;

 private:
  std::int32_t _numberOfMessages = 0;
  platform::display::ImagePtr _background;
  platform::ui::LabelPtr _label;
};

}  // namespace tessilon
