/*
 * Lets a display object class also be used through the IDisplayObject interface. The template
 * derives from both the display class and the interface, and each override passes its call to the
 * member of the same purpose in Base, so both views act on one object with one state. Base's
 * constructors are inherited, so a subclass creates the adapter as it would create Base. The
 * interface is a virtual base, so a subclass that adds another interface derived virtually from
 * IDisplayObject still holds just one.
 */
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/display/DisplayObject.h"
#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// Makes a display object class (Sprite, a ui Control) a view: implements
/// IDisplayObject by forwarding to the display object's own members.
template <class Base>
class DisplayObjectAdapter : public Base, public virtual IDisplayObject {
  // Stops the build with a clear place to look when the template is given a class that is no
  // display object.
  static_assert(std::is_base_of_v<platform::display::DisplayObject, Base>);

 public:
  using Base::Base;

  // IEventDispatcher
  ListenerId addEventListener(const std::string& type, Listener listener) override {
    // The Base:: prefix is needed here and in the forwarders below: without it the call would find
    // this override again and recurse without end. Listeners added through the interface and
    // directly on the display object land in the same place, so an id from one can be removed
    // through the other.
    return Base::addEventListener(type, std::move(listener));
  }
  bool removeEventListener(ListenerId id) override { return Base::removeEventListener(id); }
  void removeEventListeners(const std::optional<std::string>& type = std::nullopt) override {
    Base::removeEventListeners(type);
  }
  void dispatchEvent(platform::display::Event& event) override { Base::dispatchEvent(event); }
  [[nodiscard]] bool hasEventListener(const std::string& type) const override {
    return Base::hasEventListener(type);
  }

  // IDisplayObject
  [[nodiscard]] double x() const override { return Base::x(); }
  void setX(double value) override { Base::setX(value); }
  [[nodiscard]] double y() const override { return Base::y(); }
  void setY(double value) override { Base::setY(value); }
  [[nodiscard]] double pivotX() const override { return Base::pivotX(); }
  void setPivotX(double value) override { Base::setPivotX(value); }
  [[nodiscard]] double pivotY() const override { return Base::pivotY(); }
  void setPivotY(double value) override { Base::setPivotY(value); }
  [[nodiscard]] double scaleX() const override { return Base::scaleX(); }
  void setScaleX(double value) override { Base::setScaleX(value); }
  [[nodiscard]] double scaleY() const override { return Base::scaleY(); }
  void setScaleY(double value) override { Base::setScaleY(value); }
  [[nodiscard]] double width() const override { return Base::width(); }
  void setWidth(double value) override { Base::setWidth(value); }
  [[nodiscard]] double height() const override { return Base::height(); }
  void setHeight(double value) override { Base::setHeight(value); }
  [[nodiscard]] double alpha() const override { return Base::alpha(); }
  void setAlpha(double value) override { Base::setAlpha(value); }
  [[nodiscard]] bool touchable() const override { return Base::touchable(); }
  void setTouchable(bool value) override { Base::setTouchable(value); }
  [[nodiscard]] platform::display::Stage* stage() const override { return Base::stage(); }
  [[nodiscard]] Point localToGlobal(Point local) const override { return Base::localToGlobal(local); }
  [[nodiscard]] Point globalToLocal(Point global) const override { return Base::globalToLocal(global); }
  [[nodiscard]] Point globalOrigin() const override { return Base::localToGlobal({0, 0}); }
  [[nodiscard]] Point globalCenter() const override {
    // Sizes are cut to whole numbers and halved as integers, so a width of 101.9 gives 50, not
    // 50.95. width() and height() are called without Base::, so a subclass that overrides them
    // also moves this point.
    const auto w = static_cast<std::int64_t>(width()) / 2;
    const auto h = static_cast<std::int64_t>(height()) / 2;
    return Base::localToGlobal({static_cast<double>(w), static_cast<double>(h)});
  }
  [[nodiscard]] Rectangle getBounds(const platform::display::DisplayObject* targetSpace) const override {
    return Base::getBounds(targetSpace);
  }
  platform::display::DisplayObject* hitTest(Point local, bool forTouch = false) override {
    return Base::hitTest(local, forTouch);
  }
  // Gives a caller that holds only the interface the display object itself.
  [[nodiscard]] platform::display::DisplayObjectPtr displayObject() override { return Base::ptr(); }
};

}  // namespace tessilon
