#pragma once

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/ui/ListItemRenderer.h"
#include "tessilon/interfaces/IBitmapProvider.h"
#include "tessilon/model/vo/missions/IMission.h"
#include "tessilon/view/components/LabeledProgressBar.h"

namespace tessilon {

/// One row of the missions list, 900 x 80: the star of the mission's level, its title,
/// its progress and, for a pausable mission not yet completed, the play or pause icon.
/// An inactive mission's row is drawn at 0.6.
class MissionItemRenderer : public platform::ui::ListItemRenderer {
 public:
  static constexpr double WIDTH = 900;
  static constexpr double HEIGHT = 80;
  static constexpr double INSET = 12;
  static constexpr double GAP = 20;
  static constexpr double TITLE_WIDTH = 460;
  static constexpr double ICON_GAP = 14;
  static constexpr double INACTIVE_ALPHA = 0.6;

  explicit MissionItemRenderer(std::shared_ptr<const IBitmapProvider> provider);

  void setData(const std::any* record, std::size_t index) override;

  [[nodiscard]] MissionPtr mission() const { return _mission; }
  [[nodiscard]] const platform::display::ImagePtr& star() const { return _star; }
  [[nodiscard]] const LabeledProgressBarPtr& progress() const { return _progress; }
  [[nodiscard]] const platform::display::ImagePtr& toggleIcon() const { return _toggleIcon; }

 private:
  std::shared_ptr<const IBitmapProvider> _provider;
  MissionPtr _mission;
  platform::display::ImagePtr _star;
  platform::display::SpritePtr _accessory;  ///< progress bar and play/pause icon
  LabeledProgressBarPtr _progress;
  platform::display::ImagePtr _toggleIcon;
};

}  // namespace tessilon
