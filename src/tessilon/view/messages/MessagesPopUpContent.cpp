/*
 * Lays out the conversation list, the open conversation's bubbles and the input line, and reports
 * what the player does as bubbling events. Data may arrive before the children exist: the setters
 * then just store it, and createChildren shows it at its end. setThreads replaces the rows on the
 * left, setThread goes through showThread to refresh what depends on the open conversation, and
 * addMessage puts a single message in without a rebuild. New messages go in at the front, so
 * scroll position 0 shows the latest. _selecting silences the selection events that come from
 * replacing rows.
 */
#include "tessilon/view/messages/MessagesPopUpContent.h"

#include <algorithm>

#include "platform/display/Event.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/messages/ChatTextUtil.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/PopUpEvent.h"
#include "tessilon/view/messages/MessageItemRenderer.h"
#include "tessilon/view/messages/ThreadItemRenderer.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::Event;
using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

namespace {

constexpr std::uint32_t INPUT_COLOR = 0x333333;
constexpr std::uint32_t PROMPT_COLOR = 0x999999;
constexpr double THREAD_GAP = 4;
constexpr double INPUT_PADDING = 12;
constexpr double INPUT_TEXT_SIZE = 32;
constexpr double TITLE_SIZE = 32;
constexpr double EMPTY_TEXT_SIZE = 26;
constexpr double EMPTY_TEXT_INSET = 40;

bool isSystemSender(const std::string& sender) { return sender == "SCORES" || sender == "TESSILONY"; }

}  // namespace

MessagesPopUpContent::MessagesPopUpContent()
    : PopUpContent("MessagesPopUpContent"),
      _threadList(platform::ui::List::make(ScreenJuggler::shared())),
      _messageList(platform::ui::List::make(ScreenJuggler::shared())),
      _chatLayout(std::make_shared<ChatLayout>()),
      _input(platform::ui::TextInput::make()) {
  _chatLayout->setGap(MESSAGE_GAP);
  // Bubbles are as high as their text, so the layout keeps a height for each row; showThread
  // resets that cache.
  _chatLayout->setHasVariableItemDimensions(true);
  _chatLayout->setHorizontalAlign(ChatLayout::HORIZONTAL_ALIGN_LEFT);
  _chatLayout->setUseVirtualLayout(true);
  _chatLayout->setVerticalAlign(ChatLayout::VERTICAL_ALIGN_TOP);
  _chatLayout->setManageVisibility(true);

  _input->setRestrict(ChatTextUtil::ALLOWED_CHARACTERS);
  _input->setPromptColor(PROMPT_COLOR);
  _input->addEventListener(platform::ui::TextInput::ENTER, [this](Event&) { sendTyped(); });
  _input->addEventListener(Event::CHANGE, [this](Event&) {
    const std::string typed = _input->text();
    const std::string kept = restrictInput(typed);
    // Written back only when something was removed, so that a change reported by setText itself
    // ends the second time round.
    if (kept != typed) _input->setText(kept);
  });
}

// The layout holds a bare pointer to an item this object owns, and the list shares the layout, so
// the pointer is cleared before the members go.
MessagesPopUpContent::~MessagesPopUpContent() { _chatLayout->setTypicalItem(nullptr); }

std::string MessagesPopUpContent::title() const { return getString("popup.messages.title"); }

std::string MessagesPopUpContent::restrictInput(const std::string& text) {
  return ChatTextUtil::restrict(text);
}

void MessagesPopUpContent::setOwnAccountId(const std::string& accountId) {
  // The own id starts out empty, so a first call with an empty id must still make the typical
  // bubble; hence the second test.
  if (accountId == _ownAccountId && _typical) return;
  _ownAccountId = accountId;
  // bubbles made for another account would put the wrong side to the right
  _messageList->setItemRendererFactory([id = _ownAccountId] { return MessageItemRenderer::make(id); });
  _typical = MessageItemRenderer::make(_ownAccountId);
  // An empty sender is neither the player's own nor a system one, which gives the ordinary 340
  // wide bubble for the layout to measure by.
  _typical->show(BodyMap{{"sender", ""}, {"text", "Hello!"}, {"timestamp", "now"}});
  _typicalItem = std::make_unique<ChatLayout::DisplayItem>(*_typical);
  _chatLayout->setTypicalItem(_typicalItem.get());
  _messageList->setLayout(_chatLayout);
}

void MessagesPopUpContent::createChildren() {
  PopUpContent::createChildren();
  const auto& p = *bitmapProvider;
  // Without an account id set so far, the list still needs its factory, typical bubble and layout.
  if (!_typical) setOwnAccountId(_ownAccountId);

  _threadList->setItemRendererFactory([] { return ThreadItemRenderer::make(); });
  _threadList->setLayout(
      std::make_shared<platform::ui::VerticalVirtualLayout>(ThreadItemRenderer::HEIGHT, THREAD_GAP));
  _threadList->setSelectable(true);
  _threadList->addEventListener(Event::CHANGE, [this](Event&) { selectionChanged(); });
  addChild(_threadList);

  // One white pixel, stretched to the panel's size by layoutParts. It is added before the title
  // and the bubbles so that it lies behind them.
  _panel = platform::display::Image::make(p.getColoredPixel("ffffff"));
  _panel->setTouchable(false);
  addChild(_panel);

  _title = std::make_shared<platform::display::TextField>(
      300, 40, "", p.getGreenFont(static_cast<int>(TITLE_SIZE)), TITLE_SIZE, 0xffffff);
  _title->setHAlign(platform::display::HAlign::Left);
  _title->setAutoScale(true);
  _title->setTouchable(false);
  addChild(_title);

  _addFriendButton = std::make_shared<ExtendedButton>(p.getMessageIcon("addfriend"));
  _addFriendButton->addEventListener(Event::TRIGGERED, [this](Event& e) {
    e.stopPropagation();
    if (_thread && !isReadOnly())
      dispatchEventWith(PopUpEvent::ADD_AS_FRIEND, true, Body(_thread->senderOnlineId));
  });
  addChild(_addFriendButton);

  _emptyText = std::make_shared<platform::display::TextField>(
      300, 200, "", p.getGreenFont(static_cast<int>(EMPTY_TEXT_SIZE)), EMPTY_TEXT_SIZE, 0xffffff);
  _emptyText->setWordWrap(true);
  _emptyText->setTouchable(false);
  addChild(_emptyText);

  _messageList->setSelectable(false);
  addChild(_messageList);

  _input->setBackgroundSkin(platform::display::Image::make(p.popUpGameEndInput()));
  _input->setFont(p.getSizedFont(static_cast<int>(INPUT_TEXT_SIZE)), INPUT_TEXT_SIZE, INPUT_COLOR);
  _input->setPrompt(getString("popup.messages.input.prompt"));
  _input->setPadding(INPUT_PADDING, INPUT_PADDING, INPUT_PADDING, INPUT_PADDING);
  addChild(_input);

  _sendButton = std::make_shared<ExtendedButton>(p.accessoryButtonGreenSkin());
  auto icon = platform::display::Image::make(p.buttonIconWhiteSendMessage());
  icon->setTouchable(false);
  icon->setPosition((_sendButton->width() - icon->width()) / 2, (_sendButton->height() - icon->height()) / 2);
  _sendButton->contents()->addChild(icon);
  _sendButton->addEventListener(Event::TRIGGERED, [this](Event& e) {
    e.stopPropagation();
    sendTyped();
  });
  addChild(_sendButton);

  // The parts exist from here on. It has to be set before showThread, whose redrawRow does nothing
  // until then.
  initialized = true;
  layoutParts();
  _selecting = true;
  std::vector<std::any> rows(_threads.begin(), _threads.end());
  _threadList->setItems(std::move(rows));
  _selecting = false;
  showThread();
}

void MessagesPopUpContent::updateLayout(const Rectangle& area) {
  PopUpContent::updateLayout(area);
  if (initialized) layoutParts();
}

void MessagesPopUpContent::layoutParts() {
  const double w = contentBounds().width;
  const double h = contentBounds().height;
  const double right = w - PANEL_LEFT;
  _threadList->setPosition(0, 0);
  _threadList->setSize(THREAD_LIST_WIDTH, h);
  _panel->setPosition(PANEL_LEFT, 0);
  _panel->setWidth(right);
  _panel->setHeight(std::max(0.0, h - INPUT_HEIGHT));
  _addFriendButton->setPosition(w - 10 - _addFriendButton->width(), 10);
  _title->setPosition(360, 20);
  // From 360 to 70 short of the right edge, which leaves room for the friend button: 1000 wide
  // gives 570. At 400 the sum is -30, and the size is held at 0.
  _title->setWidth(std::max(0.0, w - 360 - 70));
  _emptyText->setPosition(PANEL_LEFT + EMPTY_TEXT_INSET, EMPTY_TEXT_INSET);
  _emptyText->setWidth(std::max(0.0, right - 2 * EMPTY_TEXT_INSET));
  _emptyText->setHeight(std::max(0.0, h - INPUT_HEIGHT - 2 * EMPTY_TEXT_INSET));
  _messageList->setPosition(350, 70);
  _messageList->setSize(std::max(0.0, w - 350 - 10), std::max(0.0, h - 70 - INPUT_HEIGHT));
  _input->setPosition(PANEL_LEFT, h - INPUT_HEIGHT);
  _input->setSize(std::max(0.0, right - INPUT_HEIGHT), INPUT_HEIGHT);
  // the button stands in the square at the input's right
  _sendButton->setPosition(w - INPUT_HEIGHT + (INPUT_HEIGHT - _sendButton->width()) / 2,
                           h - INPUT_HEIGHT + (INPUT_HEIGHT - _sendButton->height()) / 2);
}

// False as well when no conversation is open, so callers test _thread besides.
bool MessagesPopUpContent::isReadOnly() const { return _thread && isSystemSender(_thread->sender); }

void MessagesPopUpContent::setThreads(std::vector<ThreadPtr>& threads) {
  // Most unread first, and the stable sort keeps the given order among equals: counts 0, 3, 0, 1
  // become 3, 1, 0, 0. The caller's vector is sorted too.
  std::stable_sort(threads.begin(), threads.end(),
                   [](const ThreadPtr& a, const ThreadPtr& b) { return a->numUnread > b->numUnread; });
  // Row i of the list is _threads[i]; showThread and redrawRow rely on it.
  _threads = threads;
  if (!initialized) return;
  showEmptyText();
  std::vector<std::any> rows(_threads.begin(), _threads.end());
  _selecting = true;
  _threadList->setItems(std::move(rows));
  _selecting = false;
  // the list reports the cleared selection like any other
  _threadList->setSelectedIndex(std::nullopt);
}

void MessagesPopUpContent::setThread(const ThreadPtr& thread) {
  _thread = thread;
  if (initialized) showThread();
}

std::vector<std::any> MessagesPopUpContent::messageItems() const {
  std::vector<std::any> items;
  if (!_thread || !_thread->messages) return items;
  items.reserve(_thread->messages->size());
  // Each is stored as a Body, the type MessageItemRenderer casts back to; another type would show
  // as an empty bubble.
  for (const Body& message : *_thread->messages) items.emplace_back(message);
  return items;
}

void MessagesPopUpContent::showThread() {
  const bool open = _thread != nullptr;
  const bool writable = open && !isReadOnly();
  _title->setText(open ? ChatTextUtil::shown(_thread->senderName, ChatTextUtil::MAX_BANNER_CHARACTERS) : "");
  _addFriendButton->setVisible(writable);
  _input->setEditable(writable);
  _input->setAlpha(writable ? 1 : 0.5);
  if (!writable) _input->clearFocus();
  _sendButton->setEnabled(writable);
  // The cached heights belong to the bubbles of the conversation before and must go before the new
  // rows are laid out.
  _chatLayout->resetVariableVirtualCache();
  _messageList->setItems(messageItems());
  _messageList->setVerticalScrollPosition(0);
  showEmptyText();
  if (!open) {
    _threadList->setSelectedIndex(std::nullopt);
    return;
  }
  // A conversation just started from outside the list has no row, so nothing is selected.
  const auto found = std::find(_threads.begin(), _threads.end(), _thread);
  if (found == _threads.end()) {
    _threadList->setSelectedIndex(std::nullopt);
  } else {
    _threadList->setSelectedIndex(static_cast<std::size_t>(found - _threads.begin()));
  }
  redrawRow(_thread);
}

void MessagesPopUpContent::showEmptyText() {
  _emptyText->setVisible(_thread == nullptr);
  if (_thread) return;
  // how a conversation comes about, and with conversations listed, how to open one
  std::string text = getString(_threads.empty() ? "popup.messages.empty" : "popup.messages.choose");
  if (Constants::system().onlineGameSupported) text += "\n\n" + getString("popup.messages.start.online");
  _emptyText->setText(std::move(text));
}

void MessagesPopUpContent::selectionChanged() {
  if (_selecting) return;
  const auto* selected = _threadList->selectedItem();
  // Rows hold a ThreadPtr. With no selection the event goes out with an empty body, which the
  // mediator ignores.
  const auto* thread = selected ? std::any_cast<ThreadPtr>(selected) : nullptr;
  dispatchEventWith(PopUpEvent::THREAD_SELECTED, true, thread ? Body(*thread) : Body());
}

void MessagesPopUpContent::redrawRow(const ThreadPtr& thread) {
  const auto found = std::find(_threads.begin(), _threads.end(), thread);
  if (found == _threads.end() || !initialized) return;
  const auto index = static_cast<std::size_t>(found - _threads.begin());
  if (auto row = std::dynamic_pointer_cast<ThreadItemRenderer>(_threadList->rendererAt(index))) row->redraw();
}

void MessagesPopUpContent::addMessage(const Body& message) {
  const std::string senderId = message["senderid"].asString();
  const std::string receiver = message["receiver"].asString();
  auto belongs = [&](const ThreadPtr& thread) {
    // senderOnlineId is the other player: a received message carries it as senderid, a sent one as
    // receiver. An empty id is ruled out, or a message lacking either field would match a
    // conversation without an id.
    return !thread->senderOnlineId.empty() &&
           (thread->senderOnlineId == senderId || thread->senderOnlineId == receiver);
  };
  // The open conversation comes first, because it may be missing from _threads.
  if (_thread && belongs(_thread)) {
    if (!_thread->messages) _thread->messages = BodyList{};
    _thread->messages->insert(_thread->messages->begin(), message);
    if (initialized) {
      _messageList->insertItem(0, message);
      _messageList->setVerticalScrollPosition(0);
    }
    return;
  }
  const auto found = std::find_if(_threads.begin(), _threads.end(), belongs);
  if (found == _threads.end()) return;
  // Just the count goes up; the text is not kept here, as choosing the conversation loads its
  // messages. The rows are not sorted again.
  ++(*found)->numUnread;
  redrawRow(*found);
}

void MessagesPopUpContent::clearInput() { _input->setText(""); }

void MessagesPopUpContent::sendTyped() {
  // The enter key comes here too, so the disabled button alone is not enough.
  if (!_thread || isReadOnly()) return;
  // The input keeps its text; the mediator clears it through clearInput once the message is sent,
  // and drops an empty message.
  dispatchEventWith(
      PopUpEvent::SEND_CHAT_MESSAGE, true,
      Body(BodyMap{{"receiver", _thread->senderOnlineId}, {"message", restrictInput(_input->text())}}));
}

}  // namespace tessilon
