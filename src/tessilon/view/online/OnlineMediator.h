#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Body.h"
#include "tessilon/controller/lobby/SearchPlayerTask.h"
#include "tessilon/interfaces/ITask.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/view/interfaces/popup/IOnlinePopUpContent.h"
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"

namespace tessilon {

class OnlineProxy;

/// The online lobby's mediator: logs the player in to the game backend when the lobby
/// opens, registers the device, makes sure of a nickname, keeps the list of challenges
/// and matches, and leads through the choice of opponent and rule mode to a challenge.
/// The screens' events become online requests; their answers become screens, the
/// frame's busy message and error banners. Hears notifications only while the lobby
/// shows.
///
/// Requests it sends (and gets back with the limit and a bought slot) are maps:
/// challenge {type "challenge", enemy (OnlinePlayerVO or none), gameMode, boughtGameSlot};
/// game {type "game", challenge (OnlineChallengeVO), boughtGameSlot}.
class OnlineMediator : public PopUpContentMediator {
 public:
  static constexpr const char* NAME = "OnlineMediator";
  /// Makes the task of a player search: a text, or a list of player ids; the task
  /// answers with a list of OnlinePlayerVO records, none when nobody matched.
  /// SearchPlayerTask unless a test sets another.
  using SearchTaskFactory =
      std::function<std::shared_ptr<ITask>(const SearchPlayerTask::SearchObject& searchObject)>;

  explicit OnlineMediator(std::shared_ptr<IOnlinePopUpContent> content);
  ~OnlineMediator() override;

  void beforeShow(const platform::mvc::Body& data) override;
  void beforeHide() override;

  void setSearchTaskFactory(SearchTaskFactory factory) { _searchTasks = std::move(factory); }
  [[nodiscard]] const OnlinePlayerPtr& selectedEnemy() const { return _selectedEnemy; }
  [[nodiscard]] bool isRefreshing() const { return _isRefreshing; }

  /// Busy texts and banners.
  static constexpr const char* NOT_LOGGED_IN = "To play an online game, you need to login first!";
  static constexpr const char* LOGGING_IN = "Trying to log in to Online Portal...";
  static constexpr const char* UPDATING_ACCOUNT = "Updating your Online Account...";
  static constexpr const char* LOGIN_FAILED =
      "We're sorry, but you could not be logged in! Please check your internet connection!";
  static constexpr const char* PLAYER_REFRESH_FAILED =
      "We're sorry, but your data could not be updated! Please check your internet connection!";
  static constexpr const char* GAMES_REFRESH_FAILED =
      "We're sorry, your games could not be fully loaded! Please check your internet connection!";
  static constexpr const char* UPDATING_GAMES = "Updating your Games and Challenges...";
  static constexpr const char* INVALID_NICKNAME = "Please enter a valid nickname!";
  static constexpr const char* CHECKING_NICKNAME = "Checking if {0} is a unique nickname...";
  static constexpr const char* CHALLENGING_RANDOM = "Challenging a random player...";
  static constexpr const char* CHALLENGING = "Challenging {0}...";
  static constexpr const char* ACCEPTING = "Accepting the challenge...";
  static constexpr const char* LOADING_GAME = "Loading game...";
  static constexpr const char* CANCELING = "Canceling the challenge...";
  static constexpr const char* ABORTING = "Aborting your game...";
  static constexpr const char* ABORTED_NOT_SUPPORTED = "Ending aborted games is not supported";
  static constexpr const char* TIMED_OUT_NOT_SUPPORTED = "Ending timed out games is not supported";
  static constexpr const char* EMPTY_SEARCH = "Please enter a name to search for!";
  static constexpr const char* SEARCHING = "Looking for a player based on \"{0}\"...";
  static constexpr const char* SEARCH_FAILED = "Your search cannot be executed right now. Please try again!";
  static constexpr const char* NO_FRIENDS = "You did not add any friends yet!";
  static constexpr const char* UPDATING_FRIENDS = "Updating information of your friends...";
  static constexpr const char* FRIEND_REMOVED = "You have removed {0} as a friend!";
  static constexpr const char* FRIEND_ADDED = "You have added {0} as a new friend!";
  static constexpr const char* RANKINGS_FAILED =
      "We're sorry, but the rankings could not be loaded! Please check your internet connection!";

 protected:
  void initializeNotifications() override;

 private:
  void listen(const char* event, std::function<void(const platform::mvc::Body&)> handler);
  [[nodiscard]] std::shared_ptr<IOnlinePopUpContent> view() const { return _content; }
  void showHeader();
  void showList();
  bool checkAccountState();
  void checkOnlineState();
  void afterLogin();
  void checkName();
  void nameSelected(const std::string& name);
  void refreshGames();
  void createChallenge(std::int32_t gameMode, const OnlinePlayerPtr& enemy, bool boughtGameSlot = false);
  void createGame(const OnlineChallengePtr& challenge, bool boughtGameSlot = false);
  void selectGame(const platform::mvc::Body& record);
  void abortGame(const platform::mvc::Body& record);
  void maximumReached(const platform::mvc::Body& request);
  void activateGameSlot(const platform::mvc::Body& request);
  void gameSlotActivated(const platform::mvc::Body& request);
  void searchPlayer(const std::string& text);
  void showFriends();
  void toggleFriend(const OnlinePlayerPtr& player);
  void loadRankings(int skip);
  void runSearch(const SearchPlayerTask::SearchObject& searchObject,
                 std::function<void(const platform::mvc::Body&)> result);

  std::shared_ptr<IOnlinePopUpContent> _content;
  std::shared_ptr<OnlineProxy> _online;
  OnlinePlayerPtr _selectedEnemy;
  bool _isRefreshing = false;
  bool _loadingRankings = false;
  SearchTaskFactory _searchTasks;
  std::vector<std::pair<std::string, IEventDispatcher::ListenerId>> _listeners;
  std::shared_ptr<int> _life = std::make_shared<int>(0);  ///< answers after this mediator went do nothing
};

}  // namespace tessilon
