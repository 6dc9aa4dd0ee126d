#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/ui/List.h"
#include "platform/ui/TextInput.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"
#include "tessilon/view/components/popup/PopUpContent.h"
#include "tessilon/view/interfaces/popup/IMessagesPopUpContent.h"
#include "tessilon/view/messages/ChatLayout.h"

namespace tessilon {

class MessageItemRenderer;

/// The messages screen: the thread list at the left; at the right the open
/// conversation on a white panel with its title, the add-friend button, the bubbles
/// (newest at the top, laid out by a ChatLayout, only those in view built), the message
/// input and the send button. A conversation of a system sender is read-only. The input
/// takes only the chat characters; Enter or the send button report the typed text.
class MessagesPopUpContent : public PopUpContent, public IMessagesPopUpContent {
 public:
  static constexpr double THREAD_LIST_WIDTH = 330;
  static constexpr double PANEL_LEFT = 340;
  static constexpr double INPUT_HEIGHT = 88;
  static constexpr double MESSAGE_GAP = 10;

  MessagesPopUpContent();
  ~MessagesPopUpContent() override;

  // IPopUpContent
  [[nodiscard]] std::string title() const override;
  void updateLayout(const Rectangle& area) override;

  // IMessagesPopUpContent
  void setThreads(std::vector<ThreadPtr>& threads) override;
  void setThread(const ThreadPtr& thread) override;
  void addMessage(const platform::mvc::Body& message) override;
  void clearInput() override;

  /// Whose messages are the player's own; bubbles made from now on use it.
  void setOwnAccountId(const std::string& accountId);
  /// The text with every character outside the chat characters dropped.
  [[nodiscard]] static std::string restrictInput(const std::string& text);

  // state and parts, for the mediator's tests and pictures
  [[nodiscard]] const ThreadPtr& thread() const { return _thread; }
  [[nodiscard]] const std::vector<ThreadPtr>& threads() const { return _threads; }
  [[nodiscard]] bool isReadOnly() const;
  [[nodiscard]] const platform::ui::ListPtr& threadList() const { return _threadList; }
  [[nodiscard]] const platform::ui::ListPtr& messageList() const { return _messageList; }
  [[nodiscard]] const std::shared_ptr<ChatLayout>& chatLayout() const { return _chatLayout; }
  [[nodiscard]] const platform::ui::TextInputPtr& input() const { return _input; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& sendButton() const { return _sendButton; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& addFriendButton() const { return _addFriendButton; }
  [[nodiscard]] const platform::display::TextFieldPtr& titleField() const { return _title; }
  /// Shown on the panel while no conversation is open: how one comes about.
  [[nodiscard]] const platform::display::TextFieldPtr& emptyText() const { return _emptyText; }

 protected:
  void createChildren() override;

 private:
  void layoutParts();
  void showThread();
  void showEmptyText();
  void sendTyped();
  void selectionChanged();
  void redrawRow(const ThreadPtr& thread);
  [[nodiscard]] std::vector<std::any> messageItems() const;

  std::vector<ThreadPtr> _threads;
  ThreadPtr _thread;
  std::string _ownAccountId;
  bool _selecting = false;  ///< the list's change comes from setThreads()/setThread()

  platform::ui::ListPtr _threadList;
  platform::ui::ListPtr _messageList;
  std::shared_ptr<ChatLayout> _chatLayout;
  std::shared_ptr<MessageItemRenderer> _typical;  ///< stands for bubbles not built yet
  std::unique_ptr<ChatLayout::DisplayItem> _typicalItem;
  platform::display::ImagePtr _panel;
  platform::display::TextFieldPtr _title;
  platform::display::TextFieldPtr _emptyText;
  std::shared_ptr<ExtendedButton> _addFriendButton;
  platform::ui::TextInputPtr _input;
  std::shared_ptr<ExtendedButton> _sendButton;
};

}  // namespace tessilon
