#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"

namespace tessilon::platform::ui {

class ScrollingText;
using ScrollingTextPtr = std::shared_ptr<ScrollingText>;

/// A paragraph of text wrapped to the box's width, scrolled by dragging (and scrollBy()
/// for a wheel) when it is taller than the box.
class ScrollingText : public ScrollContainer {
 public:
  explicit ScrollingText(std::shared_ptr<tween::Juggler> juggler = nullptr);
  [[nodiscard]] static ScrollingTextPtr make(std::shared_ptr<tween::Juggler> juggler = nullptr) {
    return std::make_shared<ScrollingText>(std::move(juggler));
  }

  [[nodiscard]] const std::string& text() const { return _label->text(); }
  void setText(std::string text);
  void setFont(std::string fontName, double fontSize, std::uint32_t color);
  void setPadding(double padding);
  void scrollBy(double dy) { setVerticalScrollPosition(verticalScrollPosition() + dy); }
  [[nodiscard]] const LabelPtr& label() const { return _label; }

 protected:
  void update() override;

 private:
  LabelPtr _label;
  double _padding = 0;
};

}  // namespace tessilon::platform::ui
