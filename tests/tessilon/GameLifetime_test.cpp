/*
 * Checks that a GameLifetime makes its services in order of dependence, lets them go in reverse
 * and leaves nothing of itself behind. Services are reached through static functions, which answer
 * from the lifetime now in force, so the tests open and close lifetimes in nested blocks and ask
 * again afterwards. What went, and when, is seen through a release observer and through weak
 * pointers to objects handed in.
 */
#include "tessilon/GameLifetime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/MemoryBackend.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MemoryStore.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/WallClock.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/messages/MessagePolling.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/Random.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/ScriptedRandom.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon::test {
namespace {

// Signed, so that a missing name can be -1. Callers must check for it first: -1 is less than any
// position and would pass as "made before".
std::ptrdiff_t indexOf(const std::vector<std::string>& names, const std::string& name) {
  const auto at = std::find(names.begin(), names.end(), name);
  return at == names.end() ? -1 : at - names.begin();
}

TEST(GameLifetime, MakesEachServiceAfterWhatItUsesAndReleasesInTheReverseOrder) {
  GameLifetime lifetime;
  // The names come in the order of making, which the comparisons below rely on.
  const auto made = lifetime.services();
  // user, what it uses
  const std::vector<std::pair<std::string, std::string>> uses = {
      {"the log", "the clocks"},
      {"the secure timer", "the clocks"},
      {"the cipher key", "the program's settings"},
      {"the rewards catalogue", "the localised texts"},
      {"the rewards catalogue", "the locale"},
      {"the identity token", "the game backend"},
      {"the factory's pools", "the loaded assets"},
      {"the facade", "the game backend"},
      {"the facade", "the user store"},
      {"the facade", "the highscore store"},
      {"the facade", "the platform configuration"},
      {"the facade", "the random source"},
      {"the facade", "the log"},
      {"the facade", "the factory's pools"},
      {"the facade", "the screen's juggler"},
      {"the facade", "the loaded assets"},
      {"the facade", "the view's factories"},
      {"the pass-device overlay", "the facade"},
      {"the message polling", "the facade"},
      {"the message push channel", "the facade"},
      {"the message push channel", "the cipher key"},
      {"the message push channel", "the user store"},
  };
  for (const auto& [user, used] : uses) {
    // Both names are checked, so renaming a service fails here with its name instead of leaving
    // its pair untested.
    ASSERT_GE(indexOf(made, user), 0) << user;
    ASSERT_GE(indexOf(made, used), 0) << used;
    EXPECT_LT(indexOf(made, used), indexOf(made, user)) << user << " is made before " << used;
  }
  // Sorted in a copy, because the order of making is needed again for the release check. Sorting
  // brings equal names side by side for adjacent_find; with a duplicate, indexOf would see just
  // the first.
  std::vector<std::string> sortedNames = made;
  std::sort(sortedNames.begin(), sortedNames.end());
  EXPECT_EQ(std::adjacent_find(sortedNames.begin(), sortedNames.end()), sortedNames.end())
      << "names are unique";

  std::vector<std::string> released;
  lifetime.setReleaseObserver([&](const std::string& service) { released.push_back(service); });
  // Released by hand, so that the result can be looked at while the lifetime object still exists.
  lifetime.release();
  EXPECT_EQ(released, std::vector<std::string>(made.rbegin(), made.rend()));
  EXPECT_TRUE(lifetime.isReleased());
  // The destructor releases too, and by then the list the observer writes to is gone, as it was
  // declared later. So a repeated release must not call the observer.
  lifetime.release();
  EXPECT_EQ(released.size(), made.size()) << "a second release does nothing";
}

// The facade goes first among what it uses: while its proxies are let go of, the store
// handed in, the backend and the log are still there.
TEST(GameLifetime, TheFacadeGoesBeforeTheServicesItsProxiesUse) {
  // Weak, so that the test itself does not keep the proxy alive.
  std::weak_ptr<UserProxy> user;
  // Declared outside the block, because the observer fills it while the lifetime is being
  // destroyed at the block's end.
  std::vector<std::string> aliveWhenTheFacadeWent;
  {
    GameLifetime lifetime;
    auto store = std::make_shared<platform::runtime::MemoryStore>();
    // Store and backend are handed in before the user proxy is first asked for.
    UserProxy::setDefaultStore(store);
    auto offline = std::make_shared<platform::backend::MemoryBackend>();
    GameBackend::install(offline);
    user = TessilonFacade::userProxy();
    std::weak_ptr<platform::runtime::LocalStore> held = store;
    std::weak_ptr<platform::backend::IBackend> heldBackend = offline;
    // Drops the test's own references. From here the weak pointers tell whether the lifetime's
    // side still holds the two objects.
    store.reset();
    offline.reset();
    lifetime.setReleaseObserver([&](const std::string& service) {
      if (service != "the facade") return;
      // The observer hears a service's name once it is gone, not before: the proxy has already
      // expired at this point.
      EXPECT_TRUE(user.expired()) << "the proxies went with the facade";
      if (!held.expired()) aliveWhenTheFacadeWent.emplace_back("store");
      if (!heldBackend.expired()) aliveWhenTheFacadeWent.emplace_back("backend");
      (void)Clocks::monotonic().nowMs();
      // Reached once the clock call above has returned, so the clocks still answer after the
      // facade went.
      aliveWhenTheFacadeWent.emplace_back("clocks");
    });
  }
  EXPECT_TRUE(user.expired());
  // Comparing the whole list also shows that the facade was reported exactly once.
  EXPECT_EQ(aliveWhenTheFacadeWent, (std::vector<std::string>{"store", "backend", "clocks"}));
}

// What one lifetime was handed or changed is gone with it; the next starts from the defaults,
// and a lifetime made inside another gives the outer one's services back when it goes.
TEST(GameLifetime, ASecondLifetimeStartsFreshAndTheOuterOneComesBack) {
  Log::setEnabled(true);  // in the test's own lifetime
  // These outlive the block below, and being weak they hold nothing: each expires when its last
  // real owner lets go.
  std::weak_ptr<const platform::runtime::Clock> clock;
  std::weak_ptr<IRandom> random;
  std::weak_ptr<platform::runtime::LocalStore> store;
  std::weak_ptr<platform::backend::IBackend> backend;
  std::weak_ptr<UserProxy> user;
  {
    GameLifetime first;
    // Starts at 5000, a value that can be recognised when read back through Clocks.
    auto manual = std::make_shared<platform::runtime::ManualClock>(5000);
    clock = manual;
    Clocks::set(manual, std::make_shared<platform::runtime::ManualWallClock>(7000));
    auto scripted = std::make_shared<ScriptedRandom>(std::vector<double>{0.25});
    random = scripted;
    Random::setSource(scripted);
    auto memory = std::make_shared<platform::runtime::MemoryStore>();
    store = memory;
    UserProxy::setDefaultStore(memory);
    auto offline = std::make_shared<platform::backend::MemoryBackend>();
    backend = offline;
    GameBackend::install(offline);
    platform::runtime::Settings settings;
    settings.set("lifetime.test", "set");
    platform::runtime::Settings::setGlobal(settings);
    // Changes one piece of state after another, so that the second lifetime has something to
    // differ from in each check below.
    ASSERT_TRUE(CryptUtil::setKey("Lifetime"));
    Log::setEnabled(true);
    TessilonLocale::setLocale(TessilonLocale::DE_DE);
    ASSERT_FALSE(ResourceManager::getInstance().parseBundle("de_DE", "lifetime.key = Wert"));
    Constants::system().platform = "first";
    WebServiceEnvelope::setTimeoutMs(5);
    MessagePolling::instance().activate();
    // Nothing advances the juggler, so this call is still waiting when the lifetime ends and would
    // show up in the size checked later.
    ScreenJuggler::get().delayCall(10, [] {});
    user = TessilonFacade::userProxy();
    // Shows that the replacements were really in use; otherwise their expiry after the block would
    // prove little.
    EXPECT_EQ(Clocks::monotonic().nowMs(), 5000);
    EXPECT_DOUBLE_EQ(Random::next(), 0.25);
  }
  // The local shared pointers were declared after the lifetime and so went before it. The
  // lifetime's services were the last holders, and expiry means they let go.
  EXPECT_TRUE(clock.expired());
  EXPECT_TRUE(random.expired());
  EXPECT_TRUE(store.expired());
  EXPECT_TRUE(backend.expired());
  EXPECT_TRUE(user.expired()) << "the facade and its proxies went with the first lifetime";
  {
    GameLifetime second;
    // A null cast means the clock now in force is of another type than the manual one handed to
    // the first lifetime.
    EXPECT_EQ(dynamic_cast<const platform::runtime::ManualClock*>(&Clocks::monotonic()), nullptr);
    EXPECT_EQ(dynamic_cast<const platform::runtime::ManualWallClock*>(&Clocks::wall()), nullptr);
    EXPECT_EQ(dynamic_cast<ScriptedRandom*>(&Random::source()), nullptr);
    EXPECT_FALSE(platform::runtime::Settings::global().has("lifetime.test"));
    // Both the outer and the first lifetime switched the log on, so false here is a fresh default
    // and not a value carried over from either.
    EXPECT_FALSE(Log::enabled());
    EXPECT_FALSE(ResourceManager::getInstance().hasKey("lifetime.key", "de_DE"));
    EXPECT_TRUE(Constants::system().platform.empty());
    EXPECT_EQ(WebServiceEnvelope::timeoutMs(), WebServiceEnvelope::DEFAULT_TIMEOUT_MS);
    EXPECT_FALSE(MessagePolling::instance().isActive());
    EXPECT_EQ(ScreenJuggler::get().size(), 0u);
    // The first proxy has expired, so this one comes from a facade of the second lifetime's own.
    EXPECT_NE(TessilonFacade::userProxy(), nullptr);
  }
  // The second lifetime had the log off, so true can only be the outer state put back when the
  // inner one went.
  EXPECT_TRUE(Log::enabled()) << "the outer lifetime's log again";
}

}  // namespace
}  // namespace tessilon::test
