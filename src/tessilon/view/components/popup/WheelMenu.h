#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "tessilon/view/components/popup/WheelIcon.h"
#include "tessilon/view/components/popup/WheelItem.h"

namespace tessilon {

/// One ring of the wheel selector: its icons stand on a circle, the item at 12 o'clock
/// is the selected one. A drag turns the ring about its centre, a tap turns the tapped
/// icon to the top. Dispatches "change" (not bubbling) with a WheelChange.
class WheelMenu : public platform::display::Sprite {
 public:
  static constexpr double ICON_SIZE = WheelIcon::ICON_SIZE;
  static constexpr double SNAP_SECONDS = 0.5;

  /// The data of "change".
  struct WheelChange {
    WheelItemPtr oldItem;
    WheelItemPtr newItem;
  };

  WheelMenu(double innerRadius, double outerRadius, std::int32_t type);
  ~WheelMenu() override;

  [[nodiscard]] const WheelItemList& dataProvider() const { return _items; }
  void setDataProvider(WheelItemList items);
  [[nodiscard]] double speedFactor() const { return _speedFactor; }
  void setSpeedFactor(double value) { _speedFactor = value; }
  [[nodiscard]] double angle() const { return _angle; }
  void setAngle(double degrees);
  [[nodiscard]] const WheelItemPtr& selectedItem() const { return _selected; }
  void setSelectedItem(const WheelItemPtr& item);

  [[nodiscard]] double size() const { return 2 * _outerRadius; }
  [[nodiscard]] double iconRadius() const { return _iconRadius; }
  [[nodiscard]] const std::vector<std::shared_ptr<WheelIcon>>& icons() const { return _icons; }

  /// Only the ring itself, between its radii, takes touches.
  [[nodiscard]] platform::display::DisplayObject* hitTest(platform::display::Point local,
                                                          bool forTouch = false) override;

 private:
  void layout();
  void touched(platform::display::Event& event);
  [[nodiscard]] std::size_t topIndex() const;
  void dispatchChange(const WheelItemPtr& oldItem, const WheelItemPtr& newItem);

  double _innerRadius, _outerRadius, _iconRadius;
  std::int32_t _type;
  WheelItemList _items;
  std::vector<std::shared_ptr<WheelIcon>> _icons;
  WheelItemPtr _selected;
  double _angle = 0;
  double _speedFactor = 1;
  platform::display::Point _last;
  bool _touching = false;
  bool _moved = false;
};

}  // namespace tessilon
