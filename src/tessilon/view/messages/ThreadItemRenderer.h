#pragma once

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/ui/ListItemRenderer.h"
#include "tessilon/model/messages/ThreadVO.h"

namespace tessilon {

/// One conversation in the thread list; its record is a ThreadPtr. The icon tells who
/// the other party is (score notices, news or a player), the label is their name, and
/// while the conversation has unread messages a green badge at the right counts them.
class ThreadItemRenderer : public platform::ui::ListItemRenderer {
 public:
  static constexpr double HEIGHT = 62;
  static constexpr double ICON_SIZE = 42;
  static constexpr double BADGE_WIDTH = 32;
  static constexpr double BADGE_HEIGHT = 24;

  ThreadItemRenderer();
  [[nodiscard]] static std::shared_ptr<ThreadItemRenderer> make() {
    return std::make_shared<ThreadItemRenderer>();
  }

  void setData(const std::any* record, std::size_t index) override;
  /// The row's conversation, or nullptr.
  [[nodiscard]] ThreadPtr thread() const;
  /// Reads the conversation again (its badge after the count changed).
  void redraw();

  // parts, for tests
  [[nodiscard]] const platform::display::SpritePtr& badge() const { return _badge; }
  [[nodiscard]] const platform::display::TextFieldPtr& badgeText() const { return _badgeText; }

 protected:
  void update() override;

 private:
  platform::display::ImagePtr _background;
  platform::display::SpritePtr _badge;
  platform::display::TextFieldPtr _badgeText;
};

}  // namespace tessilon
