#pragma once

#include <functional>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

class OnlineGameVO;

/// The eight "ONLINE_SEND_*_MESSAGE" notifications: each becomes one request to the
/// send-message service, addressed to the other backend player with the kind's text and
/// payload. Only chat hears back: "ONLINE_SEND_CHAT_MESSAGE_SUCCESS" when the server took
/// it (code 0), else "ONLINE_SEND_CHAT_MESSAGE_FAILURE", each with the very body that was
/// sent, so the screen can keep the typed text. Every other kind is fire-and-forget.
class SendOnlineMessageCommand : public BaseCommand {
 public:
  static constexpr const char* CONTENT_TYPE = "text/xml";

  SendOnlineMessageCommand() : BaseCommand("SendOnlineMessageCommand") {}

  void execute(platform::mvc::Notification& notification) override;

  /// "+12", "-7", "+0": a rating change as the receiver is told it.
  [[nodiscard]] static std::string ratingText(int rating);
  /// The request of one message: player, account, playerName, version, type, receiver, payload.
  [[nodiscard]] static platform::mvc::Body requestBody(const std::string& receiver, const std::string& type,
                                                       const platform::mvc::Body& payload);

 private:
  using Done = std::function<void(bool accepted)>;
  void sendMessage(const std::string& receiver, const std::string& type, const platform::mvc::Body& payload,
                   Done done = {});
  void sendChat(const platform::mvc::Body& body);
  /// Index of the own and of the other player record of a two-player match.
  [[nodiscard]] static std::pair<std::size_t, std::size_t> ownAndOther(const OnlineGameVO& game);
};

}  // namespace tessilon
