#include "tessilon/GameLifetime.h"

#include "platform/ui/Callout.h"
#include "tessilon/Assets.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/CommandTable.h"
#include "tessilon/controller/ViewHooks.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/MessagePolling.h"
#include "tessilon/util/MessagePushChannel.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/ViewMediators.h"
#include "tessilon/view/components/popup/HistoryChart.h"
#include "tessilon/view/views/EffectLayer.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

void GameLifetime::install() {
  TessilonFacade::setCommandTable(&CommandTable::rows);
  ViewHooks::install(std::make_shared<ViewMediators>());
}

void GameLifetime::release() {
  MessagePolling::resetForTests();  // its timer sends to the facade
  MessagePushChannel::resetForTests();
  TessilonFacade::resetForTests();
  ViewHooks::install(nullptr);
  TessilonFacade::setCommandTable({});
  TessilonSprite::bitmapProvider = nullptr;
  EffectLayer::promptDialogMaker = {};
  platform::ui::Callout::calloutFactory = {};
  HistoryChart::textureFactory = nullptr;
  ScreenJuggler::reset();
  Factory::resetForTests();
  Assets::resetForTests();  // unregisters the fonts it registered
}

}  // namespace tessilon
