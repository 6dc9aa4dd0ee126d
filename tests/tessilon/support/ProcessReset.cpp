// The game's process-wide state, put back before and after every test (see ProcessSeams.h).
#include "platform/display/TextField.h"
#include "platform/runtime/Settings.h"
#include "platform/ui/Callout.h"
#include "support/ProcessSeams.h"
#include "tessilon/Assets.h"
#include "tessilon/GameLifetime.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/tasks/WebServiceEnvelope.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/GameBackend.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/MessagePolling.h"
#include "tessilon/util/Random.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/SecureTimer.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/components/popup/HistoryChart.h"
#include "tessilon/view/views/EffectLayer.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon::test {
namespace {

// Runs whether the last test changed these values or not, so each step sets a default instead of
// undoing a particular change.
void resetGame() {
  GameLifetime::release();
  GameLifetime::install();
  GameBackend::reset();

  ResourceManager::getInstance().clear();
  TessilonLocale::setLocale("");
  // Comes after the resources are cleared and the locale is reset, the same order as in
  // RewardsFixture::TearDown.
  RewardsUtil::rebuild();
  Log::resetDefaults();
  CryptUtil::resetKey();
  UserProxy::setDefaultStore(nullptr);
  HighscoreProxy::setDefaultStore(nullptr);
  WebServiceEnvelope::setHttpClient(nullptr);
  WebServiceEnvelope::setTimeoutMs(WebServiceEnvelope::DEFAULT_TIMEOUT_MS);
  Clocks::reset();
  SecureTimer::reset();
  Random::setSource(nullptr);
  // Assigning a fresh SystemVO puts every field back at once, so a field added to it later needs
  // no line here.
  Constants::SYSTEM = SystemVO{};
  platform::runtime::Settings::resetGlobal();
}

// Nothing calls resetGame by name: initialising this constant registers it before main. The object
// file must therefore be linked in directly, since a linker may skip it in a static library when
// nothing refers to it.
[[maybe_unused]] const bool registered = addProcessReset(resetGame);

}  // namespace
}  // namespace tessilon::test
