/*
 * Binds notification names to command classes in two parallel lists. One pairs a name with a small
 * factory that builds the command on demand, the other pairs the same name with the class name as
 * text. Each list is built once, on the first call of its own method, and handed out by const
 * reference, so callers share one copy. Neither list is derived from the other: they agree entry
 * by entry only because both are written out in the same order. Adding, moving or removing an
 * entry in one therefore needs the same edit at the same position in the other.
 */
#include "tessilon/controller/CommandTable.h"

#include <memory>

#include "tessilon/controller/commands/ChangeCoinsCommand.h"
#include "tessilon/controller/commands/CreateGameCommand.h"
#include "tessilon/controller/commands/DragOverBoardCommand.h"
#include "tessilon/controller/commands/DropOnBoardCommand.h"
#include "tessilon/controller/commands/EndGameCommand.h"
#include "tessilon/controller/commands/FoldCommand.h"
#include "tessilon/controller/commands/LoadSaveGameCommand.h"
#include "tessilon/controller/commands/MissionCompletedCommand.h"
#include "tessilon/controller/commands/PassToNextPlayerCommand.h"
#include "tessilon/controller/commands/PlayerTokenChangedCommand.h"
#include "tessilon/controller/commands/ProvideCoinsCommand.h"
#include "tessilon/controller/commands/RedeemWeeklyRecordCommand.h"
#include "tessilon/controller/commands/RequestHintCommand.h"
#include "tessilon/controller/commands/RoundDismissCommand.h"
#include "tessilon/controller/commands/SaveHighscoreCommand.h"
#include "tessilon/controller/commands/StartupCommand.h"
#include "tessilon/controller/commands/SyncAccountCommand.h"
#include "tessilon/controller/commands/ToggleMissionCommand.h"
#include "tessilon/controller/commands/UndoCommand.h"
#include "tessilon/controller/commands/reward/ActivateDoubleModeCommand.h"
#include "tessilon/controller/commands/reward/ActivateGameTypeCommand.h"
#include "tessilon/controller/commands/reward/ActivateMissionSlotCommand.h"
#include "tessilon/controller/commands/reward/ActivateOnlineGameCommand.h"
#include "tessilon/controller/commands/reward/ActivateProCommand.h"
#include "tessilon/controller/commands/reward/AdditionalUndoCommand.h"
#include "tessilon/controller/commands/reward/BuyProCommand.h"
#include "tessilon/controller/commands/reward/ChangeCoinsRewardCommand.h"
#include "tessilon/controller/commands/reward/FreeHintCommand.h"
#include "tessilon/controller/commands/reward/LevelUpCommand.h"
#include "tessilon/controller/commands/reward/UpdateAvailableChangesCommand.h"
#include "tessilon/controller/commands/reward/UpdateFinishBonusCommand.h"
#include "tessilon/controller/commands/reward/UpdateTimeAttackCommand.h"
#include "tessilon/controller/lobby/CancelChallengeCommand.h"
#include "tessilon/controller/lobby/CreateChallengeCommand.h"
#include "tessilon/controller/lobby/RefreshOnlineGameCommand.h"
#include "tessilon/controller/messages/CheckOnlineMessageCommand.h"
#include "tessilon/controller/messages/RetrieveMessagesCommand.h"
#include "tessilon/controller/messages/SendOnlineMessageCommand.h"
#include "tessilon/controller/online/AbortOnlineGameCommand.h"
#include "tessilon/controller/online/CreateOnlineGameCommand.h"
#include "tessilon/controller/online/HandleFinishedOnlineGameCommand.h"
#include "tessilon/controller/online/HandleOnlineGameTimeOutCommand.h"
#include "tessilon/controller/online/LoadOnlineGameCommand.h"
#include "tessilon/controller/online/LoginCommand.h"
#include "tessilon/controller/online/LogoutCommand.h"
#include "tessilon/controller/online/PassToNextOnlinePlayerCommand.h"
#include "tessilon/controller/online/RegisterDeviceCommand.h"
#include "tessilon/controller/online/RequestNewPasswordCommand.h"
#include "tessilon/controller/tutorial/TutorialHintCommand.h"
#include "tessilon/controller/tutorial/TutorialStepCompletedCommand.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/PlayerNotifications.h"
#include "tessilon/model/constants/notifications/RewardNotifications.h"

namespace tessilon {

namespace {

// The caller has to name C, as in row<UndoCommand>(...), because C appears nowhere in the
// parameters and can't be deduced. C needs a constructor that can be called without arguments, and
// a shared pointer to it must convert to what CommandFactory returns; a class that breaks either
// rule fails at compile time. A constructor whose parameters all have defaults is enough, as in
// ChangeCoinsCommand, whose name parameter falls back to its own class name. The name is copied
// into the row's std::string, so it must not be null.
template <class C>
CommandTable::Row row(const char* name) {
  // The lambda captures nothing; the template argument alone fixes the class, so a row holds a
  // recipe and no command object. Building the table therefore runs no command constructor, which
  // matters because the BaseCommand constructor already writes a log line. Each call of the
  // factory makes a new object, so any reuse is up to the code that calls it.
  return {name, [] { return std::make_shared<C>(); }};
}

}  // namespace

// A class may stand under several names, and each of those rows carries its own factory.
// EndGameCommand, SyncAccountCommand and RegisterDeviceCommand have two names each and
// SendOnlineMessageCommand has eight, so 60 rows less 1 + 1 + 1 + 7 repeats leave 50 classes.
// Since command objects are pooled per notification name, a field set while running under END_GAME
// is not seen by the object that serves END_GAME_TIME_ATTACK.
const std::vector<CommandTable::Row>& CommandTable::rows() {
  // Some constants share an identifier across groups, and only the qualifier tells them apart:
  // ActionNotifications::UNDO makes an UndoCommand, RewardNotifications::UNDO an
  // AdditionalUndoCommand. The same goes for CHANGE_COINS in those two groups and for
  // PASS_TO_NEXT_PLAYER in Notifications and OnlineNotifications. A wrong qualifier still compiles
  // and routes the notification to another command. As a function-local static the table is filled
  // on the first call, and the language makes concurrent first calls wait for that one
  // initialisation.
  static const std::vector<Row> table = {
      row<StartupCommand>(Notifications::START_UP),
      row<CreateGameCommand>(Notifications::CREATE_NEW_GAME),
      row<EndGameCommand>(Notifications::END_GAME),
      row<EndGameCommand>(Notifications::END_GAME_TIME_ATTACK),
      row<ProvideCoinsCommand>(Notifications::PROVIDE_COINS),
      row<PassToNextPlayerCommand>(Notifications::PASS_TO_NEXT_PLAYER),
      row<SaveHighscoreCommand>(Notifications::SAVE_HIGHSCORE),
      row<RedeemWeeklyRecordCommand>(Notifications::REDEEM_WEEKLY_RECORD),
      row<TutorialStepCompletedCommand>(Notifications::TUTORIAL_STEP_COMPLETED),
      row<TutorialHintCommand>(Notifications::TUTORIAL_HINT),
      row<LoadSaveGameCommand>(Notifications::LOAD_SAVEGAME),
      row<RoundDismissCommand>(ActionNotifications::ROUND_DISMISS),
      row<RequestHintCommand>(ActionNotifications::REQUEST_HINT),
      row<ChangeCoinsCommand>(ActionNotifications::CHANGE_COINS),
      row<UndoCommand>(ActionNotifications::UNDO),
      row<FoldCommand>(ActionNotifications::FOLD),
      row<LoginCommand>(ActionNotifications::LOGIN),
      row<LogoutCommand>(ActionNotifications::LOGOUT),
      row<RequestNewPasswordCommand>(ActionNotifications::REQUEST_NEW_PASSWORD),
      row<SyncAccountCommand>(Notifications::LOGIN_SUCCESS),
      row<SyncAccountCommand>(Notifications::SYNC_ACCOUNT),
      row<RetrieveMessagesCommand>(Notifications::RETRIEVE_MESSAGES),
      row<ToggleMissionCommand>(ActionNotifications::TOGGLE_MISSION),
      row<DragOverBoardCommand>(CoinNotifications::DRAG_BOARD_OVER),
      row<DropOnBoardCommand>(CoinNotifications::BOARD_DROP),
      row<PlayerTokenChangedCommand>(PlayerNotifications::TOKEN_CHANGED),
      row<MissionCompletedCommand>(Notifications::MISSION_COMPLETED),
      row<FreeHintCommand>(RewardNotifications::FREE_HINT),
      row<AdditionalUndoCommand>(RewardNotifications::UNDO),
      row<ChangeCoinsRewardCommand>(RewardNotifications::CHANGE_COINS),
      row<ActivateDoubleModeCommand>(RewardNotifications::ACTIVATE_DOUBLE_MODE),
      row<ActivateProCommand>(RewardNotifications::ACTIVATE_PRO),
      row<BuyProCommand>(RewardNotifications::BUY_PRO),
      row<LevelUpCommand>(RewardNotifications::LEVEL_UP),
      row<ActivateGameTypeCommand>(RewardNotifications::ACTIVATE_GAME_TYPE),
      row<UpdateFinishBonusCommand>(RewardNotifications::UPDATE_FINISH_ROUND),
      row<UpdateTimeAttackCommand>(RewardNotifications::UPDATE_TIME_ATTACK),
      row<UpdateAvailableChangesCommand>(RewardNotifications::UPDATE_CHANGES),
      row<ActivateMissionSlotCommand>(RewardNotifications::MISSION_SLOT),
      row<ActivateOnlineGameCommand>(RewardNotifications::ACTIVATE_ONLINE_GAME),
      row<CreateChallengeCommand>(OnlineNotifications::CREATE_CHALLENGE),
      row<CancelChallengeCommand>(OnlineNotifications::CANCEL_CHALLENGE),
      row<CreateOnlineGameCommand>(OnlineNotifications::CREATE_GAME),
      row<LoadOnlineGameCommand>(OnlineNotifications::LOAD_GAME),
      row<PassToNextOnlinePlayerCommand>(OnlineNotifications::PASS_TO_NEXT_PLAYER),
      row<RefreshOnlineGameCommand>(OnlineNotifications::REFRESH_GAME),
      row<AbortOnlineGameCommand>(OnlineNotifications::DELETE_GAME),
      row<HandleFinishedOnlineGameCommand>(OnlineNotifications::HANDLE_FINISHED_GAME),
      row<HandleOnlineGameTimeOutCommand>(OnlineNotifications::HANDLE_TIMED_OUT_GAME),
      row<RegisterDeviceCommand>(OnlineNotifications::REGISTER_DEVICE),
      row<RegisterDeviceCommand>(OnlineNotifications::DEREGISTER_DEVICE),
      row<SendOnlineMessageCommand>(OnlineNotifications::SEND_ADDED_AS_FRIEND_MESSAGE),
      row<SendOnlineMessageCommand>(OnlineNotifications::SEND_CHALLENGED_MESSAGE),
      row<SendOnlineMessageCommand>(OnlineNotifications::SEND_CHALLENGE_CANCELED_MESSAGE),
      row<SendOnlineMessageCommand>(OnlineNotifications::SEND_TOKEN_RECEIVED_MESSAGE),
      row<SendOnlineMessageCommand>(OnlineNotifications::SEND_GAME_ENDED_MESSAGE),
      row<SendOnlineMessageCommand>(OnlineNotifications::SEND_GAME_ABORTED_MESSAGE),
      row<SendOnlineMessageCommand>(OnlineNotifications::SEND_GAME_TIMED_OUT_MESSAGE),
      row<SendOnlineMessageCommand>(OnlineNotifications::SEND_CHAT_MESSAGE),
      row<CheckOnlineMessageCommand>(OnlineNotifications::CHECK_ONLINE_MESSAGE),
  };
  // The vector is const and lives until static objects are destroyed at program end, so it never
  // reallocates and callers may keep references or iterators to its rows. Registration can't be
  // changed through it at run time; a new command needs a new row above.
  return table;
}

// Entry i here has to describe row i of rows(). Counting from 0, index 3 is END_GAME_TIME_ATTACK
// with EndGameCommand in both lists, and index 19 is LOGIN_SUCCESS with SyncAccountCommand. The
// compiler checks neither the spelling of the text nor its position, so renaming a class leaves
// its old name standing here until it is edited by hand. Reading this list constructs no command.
const std::vector<std::pair<std::string, std::string>>& CommandTable::classNames() {
  // The keys use the same constants as the rows, so a changed constant value reaches both lists
  // without an edit; only the class text and the position can drift apart. The text leaves out the
  // namespace, which is also the form the commands pass to BaseCommand for their log prefix.
  static const std::vector<std::pair<std::string, std::string>> names = {
      {Notifications::START_UP, "StartupCommand"},
      {Notifications::CREATE_NEW_GAME, "CreateGameCommand"},
      {Notifications::END_GAME, "EndGameCommand"},
      {Notifications::END_GAME_TIME_ATTACK, "EndGameCommand"},
      {Notifications::PROVIDE_COINS, "ProvideCoinsCommand"},
      {Notifications::PASS_TO_NEXT_PLAYER, "PassToNextPlayerCommand"},
      {Notifications::SAVE_HIGHSCORE, "SaveHighscoreCommand"},
      {Notifications::REDEEM_WEEKLY_RECORD, "RedeemWeeklyRecordCommand"},
      {Notifications::TUTORIAL_STEP_COMPLETED, "TutorialStepCompletedCommand"},
      {Notifications::TUTORIAL_HINT, "TutorialHintCommand"},
      {Notifications::LOAD_SAVEGAME, "LoadSaveGameCommand"},
      {ActionNotifications::ROUND_DISMISS, "RoundDismissCommand"},
      {ActionNotifications::REQUEST_HINT, "RequestHintCommand"},
      {ActionNotifications::CHANGE_COINS, "ChangeCoinsCommand"},
      {ActionNotifications::UNDO, "UndoCommand"},
      {ActionNotifications::FOLD, "FoldCommand"},
      {ActionNotifications::LOGIN, "LoginCommand"},
      {ActionNotifications::LOGOUT, "LogoutCommand"},
      {ActionNotifications::REQUEST_NEW_PASSWORD, "RequestNewPasswordCommand"},
      {Notifications::LOGIN_SUCCESS, "SyncAccountCommand"},
      {Notifications::SYNC_ACCOUNT, "SyncAccountCommand"},
      {Notifications::RETRIEVE_MESSAGES, "RetrieveMessagesCommand"},
      {ActionNotifications::TOGGLE_MISSION, "ToggleMissionCommand"},
      {CoinNotifications::DRAG_BOARD_OVER, "DragOverBoardCommand"},
      {CoinNotifications::BOARD_DROP, "DropOnBoardCommand"},
      {PlayerNotifications::TOKEN_CHANGED, "PlayerTokenChangedCommand"},
      {Notifications::MISSION_COMPLETED, "MissionCompletedCommand"},
      {RewardNotifications::FREE_HINT, "FreeHintCommand"},
      {RewardNotifications::UNDO, "AdditionalUndoCommand"},
      {RewardNotifications::CHANGE_COINS, "ChangeCoinsRewardCommand"},
      {RewardNotifications::ACTIVATE_DOUBLE_MODE, "ActivateDoubleModeCommand"},
      {RewardNotifications::ACTIVATE_PRO, "ActivateProCommand"},
      {RewardNotifications::BUY_PRO, "BuyProCommand"},
      {RewardNotifications::LEVEL_UP, "LevelUpCommand"},
      {RewardNotifications::ACTIVATE_GAME_TYPE, "ActivateGameTypeCommand"},
      {RewardNotifications::UPDATE_FINISH_ROUND, "UpdateFinishBonusCommand"},
      {RewardNotifications::UPDATE_TIME_ATTACK, "UpdateTimeAttackCommand"},
      {RewardNotifications::UPDATE_CHANGES, "UpdateAvailableChangesCommand"},
      {RewardNotifications::MISSION_SLOT, "ActivateMissionSlotCommand"},
      {RewardNotifications::ACTIVATE_ONLINE_GAME, "ActivateOnlineGameCommand"},
      {OnlineNotifications::CREATE_CHALLENGE, "CreateChallengeCommand"},
      {OnlineNotifications::CANCEL_CHALLENGE, "CancelChallengeCommand"},
      {OnlineNotifications::CREATE_GAME, "CreateOnlineGameCommand"},
      {OnlineNotifications::LOAD_GAME, "LoadOnlineGameCommand"},
      {OnlineNotifications::PASS_TO_NEXT_PLAYER, "PassToNextOnlinePlayerCommand"},
      {OnlineNotifications::REFRESH_GAME, "RefreshOnlineGameCommand"},
      {OnlineNotifications::DELETE_GAME, "AbortOnlineGameCommand"},
      {OnlineNotifications::HANDLE_FINISHED_GAME, "HandleFinishedOnlineGameCommand"},
      {OnlineNotifications::HANDLE_TIMED_OUT_GAME, "HandleOnlineGameTimeOutCommand"},
      {OnlineNotifications::REGISTER_DEVICE, "RegisterDeviceCommand"},
      {OnlineNotifications::DEREGISTER_DEVICE, "RegisterDeviceCommand"},
      {OnlineNotifications::SEND_ADDED_AS_FRIEND_MESSAGE, "SendOnlineMessageCommand"},
      {OnlineNotifications::SEND_CHALLENGED_MESSAGE, "SendOnlineMessageCommand"},
      {OnlineNotifications::SEND_CHALLENGE_CANCELED_MESSAGE, "SendOnlineMessageCommand"},
      {OnlineNotifications::SEND_TOKEN_RECEIVED_MESSAGE, "SendOnlineMessageCommand"},
      {OnlineNotifications::SEND_GAME_ENDED_MESSAGE, "SendOnlineMessageCommand"},
      {OnlineNotifications::SEND_GAME_ABORTED_MESSAGE, "SendOnlineMessageCommand"},
      {OnlineNotifications::SEND_GAME_TIMED_OUT_MESSAGE, "SendOnlineMessageCommand"},
      {OnlineNotifications::SEND_CHAT_MESSAGE, "SendOnlineMessageCommand"},
      {OnlineNotifications::CHECK_ONLINE_MESSAGE, "CheckOnlineMessageCommand"},
  };
  // This list is a static of its own: asking for it doesn't build the factories, and neither
  // method has to be called before the other.
  return names;
}

}  // namespace tessilon
