#include "tessilon/GameLifetime.h"

#include "platform/runtime/Settings.h"
#include "platform/ui/Callout.h"
#include "platform/ui/FocusManager.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/CommandTable.h"
#include "tessilon/controller/ViewHooks.h"
#include "tessilon/controller/commands/PassDeviceOverlay.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/messages/MessagePolling.h"
#include "tessilon/model/messages/MessagePushChannel.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/IdentityTokenUtil.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/Random.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/SecureTimer.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/ViewMediators.h"
#include "tessilon/view/components/popup/HistoryChart.h"
#include "tessilon/view/effects/RecordCard.h"
#include "tessilon/view/tutorial/TutorialLayer.h"
#include "tessilon/view/views/EffectLayer.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

namespace {

using platform::runtime::ServiceScope;

// The hooks the screen's owner installs are plain static members: empty while a
// lifetime begins, emptied when it ends.
ServiceScope viewHooks() {
  const auto clear = [] {
    TessilonSprite::bitmapProvider = nullptr;
    EffectLayer::promptDialogMaker = {};
    platform::ui::Callout::calloutFactory = {};
    HistoryChart::textureFactory = nullptr;
    RecordCard::clock = nullptr;
    TutorialLayer::particleRandom = nullptr;
  };
  clear();
  return ServiceScope("the view's factories", clear);
}

// The layers meet here: the facade runs the controller's commands, and the commands
// that start screens make the view's mediators.
ServiceScope layerWiring() {
  TessilonFacade::setCommandTable(&CommandTable::rows);
  ViewHooks::install(std::make_shared<ViewMediators>());
  return ServiceScope("the layers' wiring", [] {
    ViewHooks::install(nullptr);
    TessilonFacade::setCommandTable({});
  });
}

ServiceScope loadedAssets() {
  Assets::resetForTests();
  return ServiceScope("the loaded assets", [] { Assets::resetForTests(); });  // unregisters its fonts
}

}  // namespace

GameLifetime::GameLifetime() {
  add(platform::runtime::Settings::makeGlobal());
  add(Clocks::make());
  add(Log::make());  // reads the clocks
  add(Random::make());
  add(SecureTimer::make());  // reads the monotonic clock
  add(CryptUtil::make());    // reads the settings
  add(TessilonLocale::make());
  add(ResourceManager::make());
  add(RewardsUtil::make());  // texts of the locale
  add(Constants::makeSystem());
  add(GameBackend::make());
  add(IdentityTokenUtil::make());  // asks the backend
  add(UserProxy::holdDefaultStore());
  add(HighscoreProxy::holdDefaultStore());
  add(WebServiceEnvelope::holdHttpClient());
  add(loadedAssets());
  add(Factory::make());  // pooled images show a loaded texture
  add(ScreenJuggler::make());
  add(platform::ui::FocusManager::makeShared());
  add(viewHooks());
  add(TessilonFacade::make());  // proxies use all of the above; mediators hold display objects
  add(layerWiring());           // before the facade's first instance()
  add(PassDeviceOverlay::make());
  add(MessagePolling::make());  // its timer sends to the facade
  add(MessagePushChannel::make());
}

GameLifetime::~GameLifetime() { release(); }

void GameLifetime::release() {
  while (!_services.empty()) {
    ServiceScope last = std::move(_services.back());
    _services.pop_back();
    const std::string name = last.name();
    last.release();
    if (_observer) _observer(name);
  }
}

std::vector<std::string> GameLifetime::services() const {
  std::vector<std::string> names;
  names.reserve(_services.size());
  for (const auto& service : _services) names.push_back(service.name());
  return names;
}

}  // namespace tessilon
