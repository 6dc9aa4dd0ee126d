#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Quad.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

namespace tessilon::platform::ui {

class ListItemRenderer;
using ListItemRendererPtr = std::shared_ptr<ListItemRenderer>;

/// One row of a List: icon at the left, label after it, accessory at the right, all
/// vertically centred, over a skin that shows while the row is selected and a separator
/// line at the foot. What it shows comes from the row's record through the list's
/// functions, so one renderer serves any row: the list recycles renderers as rows scroll
/// in and out of view and hands them their new record with setData().
class ListItemRenderer : public Control {
 public:
  using LabelFunction = std::function<std::string(const std::any&)>;
  using ObjectFunction = std::function<display::DisplayObjectPtr(const std::any&)>;

  ListItemRenderer();
  [[nodiscard]] static ListItemRendererPtr make() { return std::make_shared<ListItemRenderer>(); }

  // what to show, from the record
  void setLabelFunction(LabelFunction fn) { _labelFunction = std::move(fn); }
  void setIconFunction(ObjectFunction fn) { _iconFunction = std::move(fn); }
  void setAccessoryFunction(ObjectFunction fn) { _accessoryFunction = std::move(fn); }
  /// The record of row `index`; nullptr leaves the renderer empty (back in the pool).
  virtual void setData(const std::any* record, std::size_t index);
  [[nodiscard]] const std::any* data() const { return _data; }
  [[nodiscard]] std::size_t index() const { return _index; }

  /// The side the row keeps to where the layout leaves it its own: "right", "center" or
  /// anything else for the left.
  [[nodiscard]] virtual std::string horizontalPosition() const { return "left"; }

  // state
  [[nodiscard]] bool isSelected() const { return _selected; }
  virtual void setSelected(bool selected);

  // look
  [[nodiscard]] const LabelPtr& label() const { return _label; }
  [[nodiscard]] const display::DisplayObjectPtr& icon() const { return _icon; }
  [[nodiscard]] const display::DisplayObjectPtr& accessory() const { return _accessory; }
  void setSelectedSkin(display::DisplayObjectPtr skin);
  /// A line of `thickness` at the foot; thickness 0 for none.
  void setSeparator(std::uint32_t color, double thickness);
  void setPadding(double left, double right) { _padLeft = left, _padRight = right, invalidate(); }
  void setGap(double gap) { _gap = gap, invalidate(); }

 protected:
  void initialize() override;
  void update() override;

 private:
  void replace(display::DisplayObjectPtr& slot, display::DisplayObjectPtr next);
  LabelFunction _labelFunction;
  ObjectFunction _iconFunction, _accessoryFunction;
  const std::any* _data = nullptr;  ///< owned by the list; valid while the row is shown
  std::size_t _index = 0;
  bool _selected = false;
  LabelPtr _label;
  display::DisplayObjectPtr _icon, _accessory, _selectedSkin;
  std::shared_ptr<display::Quad> _separator;
  double _padLeft = 10, _padRight = 10, _gap = 10;
};

}  // namespace tessilon::platform::ui
