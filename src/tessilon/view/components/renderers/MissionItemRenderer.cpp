/*
 * Shows one mission per row by reusing a single set of parts: star, title, progress bar and toggle
 * icon are made once in the constructor and refilled by setData for each record. The base renderer
 * asks for icon, label and accessory through functions, and these hand back the row's own parts.
 */
#include "tessilon/view/components/renderers/MissionItemRenderer.h"

#include <any>

namespace tessilon {

using platform::display::Image;

MissionItemRenderer::MissionItemRenderer(std::shared_ptr<const IBitmapProvider> provider)
    : _provider(std::move(provider)) {
  setSize(WIDTH, HEIGHT);
  setMinHeight(HEIGHT);
  setPadding(INSET, INSET);
  setGap(GAP);
  setSeparator(0xDDDDDD, 1);
  label()->setFontName(_provider->getGreenFont(36));
  label()->setFontSize(36);
  label()->setColor(0xFFFFFF);
  label()->setHAlign(platform::display::HAlign::Left);
  _star = Image::make(_provider->getLevelStar(1));
  _star->setTouchable(false);
  // Bar and toggle icon share one sprite because the accessory function can return only one
  // object.
  _accessory = std::make_shared<platform::display::Sprite>();
  _accessory->setTouchable(false);
  _progress = std::make_shared<LabeledProgressBar>(*_provider);
  _accessory->addChild(_progress);
  _toggleIcon = Image::make(_provider->playMissionIcon());
  _toggleIcon->setX(LabeledProgressBar::WIDTH + ICON_GAP);
  _accessory->addChild(_toggleIcon);
}

// The pointer form of any_cast yields null for a foreign type instead of throwing, so a missing or
// unsuitable record leaves _mission null. The parts then keep their former contents, and the title
// function returns an empty text.
void MissionItemRenderer::setData(const std::any* record, std::size_t index) {
  const auto* mission = record ? std::any_cast<MissionPtr>(record) : nullptr;
  _mission = mission ? *mission : nullptr;
  if (_mission) {
    _star->setTexture(_provider->getLevelStar(_mission->level()));
    _star->readjustSize();
    _progress->setMaximum(_mission->requiredValue());
    _progress->setValue(_mission->currentValue());
    // The icon shows the action on offer, not the state: pause for an active mission, play for an
    // inactive one.
    _toggleIcon->setVisible(_mission->canBePaused() && !_mission->isCompleted());
    _toggleIcon->setTexture(_mission->active() ? _provider->pauseMissionIcon()
                                               : _provider->playMissionIcon());
    _toggleIcon->readjustSize();
    // Centred on the bar only after readjustSize, since the height depends on the texture just
    // set: with a bar 40 high and an icon 30 high, y is 5.
    _toggleIcon->setY((_progress->actualHeight() - _toggleIcon->height()) / 2);
    // An inactive mission shows faded, all but its counter: a faded white caption on a
    // faded bar could not be read.
    const double alpha = _mission->active() ? 1 : INACTIVE_ALPHA;
    _star->setAlpha(alpha);
    _toggleIcon->setAlpha(alpha);
    label()->setAlpha(alpha);
  }
  // the row's parts are its own, whatever functions the list hands out
  setIconFunction([this](const std::any&) -> platform::display::DisplayObjectPtr { return _star; });
  setLabelFunction([](const std::any& record) {
    const auto* mission = std::any_cast<MissionPtr>(&record);
    return mission && *mission ? (*mission)->title() : std::string();
  });
  setAccessoryFunction([this](const std::any&) -> platform::display::DisplayObjectPtr { return _accessory; });
  // Called last, so the base class works with the row's own functions and with parts already
  // filled for this record.
  platform::ui::ListItemRenderer::setData(record, index);
}

}  // namespace tessilon
