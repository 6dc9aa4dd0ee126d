#pragma once

#include <memory>
#include <string>

#include "platform/display/Scale3Image.h"
#include "platform/mvc/Body.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListItemRenderer.h"

namespace tessilon {

/// One chat bubble of a conversation; its record is a message object (a Body map with
/// "sender", "text", "timestamp", ...). The player's own messages (sender = the own
/// account id) keep to the right in the own bubble with white text, the others to the
/// left in the friend's bubble with green text; a system sender's message is wide. The
/// text wraps, the timestamp sits below it at the right. The bubble is as high as its
/// text: the renderer sizes itself when it gets its record.
class MessageItemRenderer : public platform::ui::ListItemRenderer {
 public:
  static constexpr double WIDTH = 340;
  static constexpr double SYSTEM_WIDTH = 540;
  static constexpr double PADDING_TOP = 16;
  static constexpr double PADDING_BOTTOM = 20;
  static constexpr double PADDING_SIDE = 16;
  static constexpr double TIMESTAMP_GAP = 8;
  static constexpr double TEXT_SIZE = 22;
  static constexpr double TIMESTAMP_SIZE = 16;

  /// `ownAccountId`: the account whose messages are the player's own.
  explicit MessageItemRenderer(std::string ownAccountId);
  [[nodiscard]] static std::shared_ptr<MessageItemRenderer> make(std::string ownAccountId) {
    return std::make_shared<MessageItemRenderer>(std::move(ownAccountId));
  }

  void setData(const std::any* record, std::size_t index) override;
  [[nodiscard]] std::string horizontalPosition() const override { return _own ? "right" : "left"; }

  /// Shows a message object that no list holds (the typical bubble).
  void show(const platform::mvc::Body& message);

  // parts, for tests
  [[nodiscard]] bool isOwn() const { return _own; }
  [[nodiscard]] const platform::ui::LabelPtr& textLabel() const { return _text; }
  [[nodiscard]] const platform::ui::LabelPtr& timestampLabel() const { return _timestamp; }

  /// The text as a bubble shows it: another player's words as plain text.
  [[nodiscard]] static std::string shownText(const platform::mvc::Body& message);
  /// "timestamp" as the text it is; a number as its digits.
  [[nodiscard]] static std::string timestampText(const platform::mvc::Body& message);

 protected:
  void update() override;

 private:
  std::string _ownAccountId;
  bool _own = false;
  std::shared_ptr<platform::display::Scale3Image> _myBubble, _otherBubble;
  platform::ui::LabelPtr _text, _timestamp;
};

}  // namespace tessilon
