#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessilon {

class ITracker;
class IFacebook;
class IGameCenter;
class IHighscoreReceiver;

/// The platform configuration record. The entry class fills the one instance
/// (Constants::system()) before anything else runs; nothing changes it afterwards.
class SystemVO {
 public:
  std::string platform;                 ///< platform name ("Linux" here)
  std::string version;                  ///< the running version
  std::string proDownloadLink;          ///< store link of the Pro edition; "" hides the offer
  std::shared_ptr<ITracker> tracker;    ///< the one analytics tracker
  std::shared_ptr<IFacebook> facebook;  ///< the social-network connector
  std::string assetsURI;                ///< base of every asset path
  bool isPro = false;                   ///< Pro edition build: the player is always Pro
  std::string assetsPrefix;             ///< when not "", "?" + it fills the "{0}" of asset URLs
  std::vector<std::shared_ptr<IHighscoreReceiver>> highscoreReceivers;  ///< extra receivers of saved scores
  std::shared_ptr<IGameCenter> gameCenter;          ///< platform leaderboard; none skips every use
  bool useStageTextEditor = true;                   ///< native overlay editor (true) or in-canvas editor
  bool onlineGameSupported = false;                 ///< online play switch
  std::optional<std::string> zephrandDownloadLink;  ///< store link of the sibling game, when set
};

}  // namespace tessilon
