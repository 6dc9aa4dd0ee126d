#pragma once

namespace tessilon {

/// Names of the bubbling view events of the messages and online lobby contents; each
/// is heard by the content's mediator on the content.
struct PopUpEvent {
  static constexpr const char* THREAD_SELECTED = "threadSelected";
  static constexpr const char* SEND_CHAT_MESSAGE = "sendChatMessage";
  static constexpr const char* ADD_AS_FRIEND = "addAsFriend";
  static constexpr const char* NAME_SELECTED = "nameSelected";
  static constexpr const char* REFRESH_GAMES = "refreshGames";
  static constexpr const char* SHOW_ONLINE_RANKINGS = "showOnlineRankings";
  static constexpr const char* CONFIGURE_NEW_GAME = "configureNewGame";
  static constexpr const char* ONLINE_BACK_TO_LOBBY = "onlineBackToLobby";
  // the spelling is the one the lobby boxes have always used
  static constexpr const char* ONLINE_BACK_TO_GAME_MODES = "onlineBackToGamesModes";
  static constexpr const char* ONLINE_GO_TO_SEARCH = "onlineGoToSearch";
  static constexpr const char* ONLINE_GO_TO_FRIENDS = "onlineGoToFriends";
  static constexpr const char* ONLINE_GO_TO_FACEBOOK = "onlineGoToFacebook";
  static constexpr const char* ONLINE_GO_TO_GAME_CENTER = "onlineGoToGameCenter";
  static constexpr const char* ONLINE_GAME_MODE_SELECTED = "onlineGameModeSelected";
  static constexpr const char* ONLINE_CHALLENGE_RANDOM = "onlineChallengeRandom";
  static constexpr const char* ONLINE_CHALLENGE_PLAYER = "onlineChallengePlayer";
  static constexpr const char* ONLINE_ADD_OR_REMOVE_FRIEND = "onlineAddOrRemoveFriend";
  static constexpr const char* ONLINE_SELECT_GAME = "onlineSelectGame";
  static constexpr const char* ONLINE_ABORT_GAME = "onlineAbortGame";
  static constexpr const char* ONLINE_SEARCH_PLAYER = "onlineSearchPlayer";
  static constexpr const char* ONLINE_ACTIVATE_GAME_SLOT = "onlineActivateGameSlot";
  /// The rankings screen asks for a page; data: the rows to pass over (int).
  static constexpr const char* ONLINE_LOAD_RANKINGS = "onlineLoadRankings";
};

}  // namespace tessilon
