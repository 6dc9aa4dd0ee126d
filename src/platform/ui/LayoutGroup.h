#pragma once

#include <memory>

#include "platform/ui/Control.h"

namespace tessilon::platform::ui {

class LayoutGroup;
using LayoutGroupPtr = std::shared_ptr<LayoutGroup>;

/// A container that places its children in a row or a column, or leaves them where
/// they are (Layout::None).
///
/// Row and column: children follow each other from the padding edge, `gap` apart, in
/// child order; invisible children take no room. Across the flow each child is aligned
/// inside the group's box less the padding (for a group without an explicit size across
/// the flow, the box is the widest or tallest child). Along the flow the whole run is
/// aligned when the group has an explicit size there and the run is shorter.
///
/// The layout is redone when a child is added or removed and when a setting or the size
/// changes; after changing a child's size call layoutChildren().
class LayoutGroup : public Control {
 public:
  enum class Layout { None, Horizontal, Vertical };
  enum class HorizontalAlign { Left, Center, Right };
  enum class VerticalAlign { Top, Middle, Bottom };
  struct Padding {
    double top = 0, right = 0, bottom = 0, left = 0;
  };

  explicit LayoutGroup(Layout layout = Layout::None);
  [[nodiscard]] static LayoutGroupPtr make(Layout layout = Layout::None) {
    return std::make_shared<LayoutGroup>(layout);
  }

  // settings
  [[nodiscard]] Layout layout() const { return _layout; }
  void setLayout(Layout layout);
  [[nodiscard]] double gap() const { return _gap; }
  void setGap(double gap);
  [[nodiscard]] const Padding& padding() const { return _padding; }
  void setPadding(Padding padding);
  void setPadding(double all) { setPadding(Padding{all, all, all, all}); }
  [[nodiscard]] HorizontalAlign horizontalAlign() const { return _hAlign; }
  void setHorizontalAlign(HorizontalAlign align);
  [[nodiscard]] VerticalAlign verticalAlign() const { return _vAlign; }
  void setVerticalAlign(VerticalAlign align);

  /// Places the children now (the group does it itself on the changes it sees).
  void layoutChildren();

 protected:
  [[nodiscard]] display::Rectangle measure() const override;
  void sizeChanged() override;

 private:
  /// The run of the children along the flow and their extent across it (no padding).
  struct Extent {
    double along = 0, across = 0;
  };
  [[nodiscard]] Extent extent() const;
  Layout _layout;
  double _gap = 0;
  Padding _padding;
  HorizontalAlign _hAlign = HorizontalAlign::Left;
  VerticalAlign _vAlign = VerticalAlign::Top;
  bool _layingOut = false;                                  ///< moving children must not start another layout
  const display::DisplayObject* _pendingRemoval = nullptr;  ///< leaving during REMOVED; not owned
};

}  // namespace tessilon::platform::ui
