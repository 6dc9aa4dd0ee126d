/*
 * Turns a notification about chat, friends, challenges or matches into one message for another
 * player. execute picks the branch by notification name, reads the body as the type that branch
 * expects, and works out receiver, message type and payload. sendMessage then wraps these with the
 * sender's own data, waits for an identity token and posts the request. In the branches that
 * expect a challenge, friend or match record, a body of another type sends nothing. The texts are
 * written from the receiver's point of view, so the sender appears there as the enemy.
 */
#include "tessilon/controller/messages/SendOnlineMessageCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/messages/MessageType.h"
#include "tessilon/model/online/IdentityTokenUtil.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/util/WebServiceEnvelope.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyMap;

namespace {

// Empty while no online player is known, so a request can still be built.
std::string ownPlayerId() {
  const auto& player = TessilonFacade::onlineProxy()->player();
  return player ? player->id : std::string();
}

std::string ownPlayerName() {
  const auto& player = TessilonFacade::onlineProxy()->player();
  return player ? player->name : std::string();
}

// Looks the key up with find, so the record gains no entry; a missing key gives an empty Body.
Body member(const OnlineGameVO::Packed& packed, const char* key) {
  const auto found = packed.find(key);
  return found == packed.end() ? Body() : found->second;
}

}  // namespace

// Zero counts as a gain and gets the plus sign; a negative number brings its own minus from
// to_string.
std::string SendOnlineMessageCommand::ratingText(int rating) {
  return rating < 0 ? std::to_string(rating) : "+" + std::to_string(rating);
}

// Without an account the field is an empty text rather than left out, so the request has the same
// keys in both cases.
Body SendOnlineMessageCommand::requestBody(const std::string& receiver, const std::string& type,
                                           const Body& payload) {
  const auto account = TessilonFacade::userProxy()->account();
  return BodyMap{
      {"player", ownPlayerId()},
      {"account", account ? account->accountID : std::string()},
      {"playerName", ownPlayerName()},
      {"version", Constants::system().version},
      {"type", type},
      {"receiver", receiver},
      {"payload", payload},
  };
}

// If the first record is not the own one, the second is taken as own without a look at its id. The
// indexes are always 0 and 1 in some order, so callers must make sure there are two records before
// they use them.
std::pair<std::size_t, std::size_t> SendOnlineMessageCommand::ownAndOther(const OnlineGameVO& game) {
  const bool firstIsMine = !game.players.empty() &&
                           TessilonFacade::onlineProxy()->isMyId(member(game.players[0], "id").asString());
  return firstIsMine ? std::pair<std::size_t, std::size_t>{0, 1} : std::pair<std::size_t, std::size_t>{1, 0};
}

void SendOnlineMessageCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const std::string& name = notification.name();
  const Body& body = notification.body();

  if (name == OnlineNotifications::SEND_CHAT_MESSAGE) {
    sendChat(body);
  } else if (name == OnlineNotifications::SEND_ADDED_AS_FRIEND_MESSAGE) {
    if (const auto friendPlayer = body.as<OnlinePlayerVO>()) {
      sendMessage(friendPlayer->id, MessageType::ADDED_AS_FRIEND,
                  BodyMap{{"requesterId", ownPlayerId()}, {"requesterName", ownPlayerName()}});
    }
  } else if (name == OnlineNotifications::SEND_CHALLENGED_MESSAGE) {
    const auto challenge = body.as<OnlineChallengeVO>();
    // an open random challenge has no one to tell
    if (challenge && challenge->challengeeId && !challenge->challengeeId->empty()) {
      sendMessage(*challenge->challengeeId, MessageType::CHALLENGED,
                  BodyMap{{"challenger", challenge->challengerName}, {"mode", challenge->gameMode}});
    }
  } else if (name == OnlineNotifications::SEND_CHALLENGE_CANCELED_MESSAGE) {
    if (const auto challenge = body.as<OnlineChallengeVO>()) {
      // One notification covers both ways a challenge can end. If the own player is the one
      // challenged, this is a refusal and the challenger is told; otherwise the challenged player
      // is told, provided there is one.
      const bool declined =
          challenge->challengeeId && TessilonFacade::onlineProxy()->isMyId(*challenge->challengeeId);
      if (declined) {
        sendMessage(challenge->challengerId, MessageType::CHALLENGE_DECLINED,
                    BodyMap{{"challengee", challenge->challengeeName}, {"mode", challenge->gameMode}});
      } else if (challenge->challengeeId && !challenge->challengeeId->empty()) {
        sendMessage(*challenge->challengeeId, MessageType::CHALLENGE_CANCELED,
                    BodyMap{{"challenger", challenge->challengerName}, {"mode", challenge->gameMode}});
      }
    }
  } else if (name == OnlineNotifications::SEND_TOKEN_RECEIVED_MESSAGE) {
    const auto game = body.as<OnlineGameVO>();
    if (game && game->players.size() >= 2) {
      // The cast turns a negative index into a huge one, so -1 fails the range test just as 5 does
      // in a two-player match, and both fall back to record 0.
      const auto toMove = static_cast<std::size_t>(game->playerIdx) < game->players.size()
                              ? static_cast<std::size_t>(game->playerIdx)
                              : 0;
      const auto& mover = game->players[toMove];
      // The receiver is the player to move and the sender is the other record: with playerIdx 1
      // the message goes to record 1 and names record 0.
      const auto& sender = game->players[toMove == 0 ? 1 : 0];
      sendMessage(member(mover, "id").asString(), MessageType::GAME_MY_TURN,
                  BodyMap{{"gameId", game->id},
                          {"playerName", member(sender, "n").asString()},
                          {"playerId", member(sender, "id").asString()}});
    }
  } else if (name == OnlineNotifications::SEND_GAME_ENDED_MESSAGE) {
    if (body.isMap()) {
      // The receiver is also part of the payload, and won is told from that player's side: true
      // gives GAME_WON.
      sendMessage(body["playerId"].asString(),
                  body["won"].asBool() ? MessageType::GAME_WON : MessageType::GAME_LOST,
                  BodyMap{{"gameId", body["gameId"]},
                          {"playerId", body["playerId"]},
                          {"enemyName", body["enemyName"]},
                          {"rating", body["rating"]},
                          {"won", body["won"]}});
    }
  } else if (name == OnlineNotifications::SEND_GAME_ABORTED_MESSAGE) {
    const auto game = body.as<OnlineGameVO>();
    if (game && game->players.size() >= 2) {
      const auto [own, other] = ownAndOther(*game);
      // the aborter loses, whatever the points; the record stays as it was stored
      const int rating = -OnlineProxy::calculateELO(game->players[own], game->players[other], 0.0);
      // The change is worked out for the own player with score 0.0 and then negated for the
      // receiver: -12 on the own side is told as "+12".
      sendMessage(
          member(game->players[other], "id").asString(), MessageType::GAME_ABORTED,
          BodyMap{{"gameId", game->id}, {"enemyName", ownPlayerName()}, {"rating", ratingText(rating)}});
    }
  } else if (name == OnlineNotifications::SEND_GAME_TIMED_OUT_MESSAGE) {
    const auto game = body["game"].as<OnlineGameVO>();
    if (game && game->players.size() >= 2) {
      const bool isMyGame = body["isMyGame"].asBool();
      const auto [own, other] = ownAndOther(*game);
      // the receiver's own change, as the server booked it
      std::string rating = body["rating"].asString();
      // The calculation puts the receiver first, so its result needs no negation. If the sender's
      // own game ran out (isMyGame), the receiver has won and scores 1.0, otherwise 0.0.
      if (rating.empty()) {
        // the one who ran out of time loses, whatever the points
        rating = ratingText(
            OnlineProxy::calculateELO(game->players[other], game->players[own], isMyGame ? 1.0 : 0.0));
      }
      // The type also follows the receiver's view: when the sender ran out of time, the receiver
      // reads that the enemy did. For the same reason enemyName is the sender's name.
      sendMessage(
          member(game->players[other], "id").asString(),
          isMyGame ? MessageType::GAME_TIMED_OUT_ENEMY : MessageType::GAME_TIMED_OUT_SELF,
          BodyMap{{"gameId", game->id}, {"enemyName", member(game->players[own], "n")}, {"rating", rating}});
    }
  }
}

// The callback keeps its own Body because the answer may come after the notification that brought
// it is gone.
void SendOnlineMessageCommand::sendChat(const Body& body) {
  // the reply hands back this very body, so the screen knows which text went out
  sendMessage(body["receiver"].asString(), MessageType::CHAT, Body(body["message"].asString()),
              [sent = body](bool accepted) {
                TessilonFacade::instance().sendNotification(
                    accepted ? OnlineNotifications::SEND_CHAT_MESSAGE_SUCCESS
                             : OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE,
                    sent);
              });
}

// The request is put together before the token is asked for, so it holds the player and account as
// they were when the message was sent. A call without done ignores the outcome.
void SendOnlineMessageCommand::sendMessage(const std::string& receiver, const std::string& type,
                                           const Body& payload, Done done) {
  // The token is added later through request.map(), which gives write access to the map even
  // though the lambda's own copy is const.
  Body request = requestBody(receiver, type, payload);
  // the service takes a message only from the player it knows the sender owns
  IdentityTokenUtil::withToken([request, done = std::move(done)](const std::string& token) {
    (*request.map())["playerToken"] = token;
    WebServiceEnvelope::postJson(ServiceConstants::SEND_MESSAGE_SERVICE(), CONTENT_TYPE, request,
                                 [done](const WebServiceEnvelope::JsonReply& reply) {
                                   // Kinds other than chat pass no callback, so their reply is
                                   // dropped here.
                                   if (!done) return;
                                   // All three conditions are needed: a parsed reply, a numeric
                                   // responseCode and the value 0. A transport error, a missing
                                   // code or the text "0" counts as not accepted.
                                   const bool accepted = reply.status == WebServiceEnvelope::Status::REPLY &&
                                                         reply.value["responseCode"].isNumber() &&
                                                         reply.value["responseCode"].asDouble() == 0;
                                   done(accepted);
                                 });
  });
}

}  // namespace tessilon
