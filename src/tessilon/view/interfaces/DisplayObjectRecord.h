#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/mvc/Body.h"

namespace tessilon {

/// A display object as a notification body ("BRING_TO_FRONT" carries the view to raise).
class DisplayObjectRecord : public platform::mvc::Record {
 public:
  explicit DisplayObjectRecord(platform::display::DisplayObjectPtr view) : object(std::move(view)) {}
  platform::display::DisplayObjectPtr object;
};

}  // namespace tessilon
