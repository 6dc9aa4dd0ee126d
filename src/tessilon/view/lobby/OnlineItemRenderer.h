#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/mvc/Body.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListItemRenderer.h"
#include "tessilon/view/interfaces/popup/LobbyViewer.h"

namespace tessilon {

/// The look and touch rules the two rows of the online lobby share: 88 points high on
/// white, the icon 28 points in, 32 points between icon and label, a green word-wrapped
/// label, and one round accessory button at the right that the row keeps for whatever
/// record it shows. A tap on the row dispatches rowEvent, a tap on the accessory
/// accessoryEvent, both bubbling with the row's record; a row that the list scrolled
/// (or that scrolled away) does not fire. Who is looking, the row asks the viewer its
/// list hands in.
class OnlineItemRenderer : public platform::ui::ListItemRenderer {
 public:
  static constexpr double HEIGHT = 88;
  static constexpr double INSET = 28;
  static constexpr double GAP = 32;

  OnlineItemRenderer(std::string rowEvent, std::string accessoryEvent, double fontSize,
                     std::shared_ptr<const LobbyViewer> viewer);
  ~OnlineItemRenderer() override;

  /// The accessory button, made on first use; null before.
  [[nodiscard]] const platform::ui::ButtonPtr& accessoryButton() const { return _accessoryButton; }
  /// Textures the row shows now (null when none), for tests and pictures.
  [[nodiscard]] platform::display::TexturePtr iconTexture() const;
  [[nodiscard]] platform::display::TexturePtr accessorySkinTexture() const;
  [[nodiscard]] platform::display::TexturePtr accessoryIconTexture() const;

 protected:
  /// The accessory made visible with its skin and icon, for an accessory function.
  platform::display::DisplayObjectPtr showAccessory(const platform::display::TexturePtr& skin,
                                                    const platform::display::TexturePtr& icon);
  /// An icon image for an icon function (null for no texture).
  platform::display::DisplayObjectPtr iconOf(const platform::display::TexturePtr& texture);
  /// The record as an event body.
  [[nodiscard]] virtual platform::mvc::Body bodyOf(const std::any& record) const = 0;
  /// The player looking at the row; unknown without a viewer.
  [[nodiscard]] const LobbyViewer& viewer() const;
  void update() override;

 private:
  void onTouch(platform::display::TouchEvent& event);

  std::string _rowEvent, _accessoryEvent;
  std::shared_ptr<const LobbyViewer> _viewer;  ///< never null; shared with the list, which may answer later
  std::shared_ptr<platform::display::Quad> _background;
  platform::ui::ButtonPtr _accessoryButton;
  platform::display::ImagePtr _accessorySkin, _accessoryIcon, _icon;
  bool _pressed = false;
};

}  // namespace tessilon
