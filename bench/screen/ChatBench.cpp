// Conversations of 2,000 and 20,000 messages on the messages screen, offscreen:
// "scroll step" is the work of one step in the middle (which bubbles are in view,
// building the ones that come in, placing them with their measured heights); "open and
// jump" opens the conversation and moves it to its middle at once, as the scroll bar's
// thumb does (target: 60 ms for 20,000); "open and scroll" goes there in steps of 300
// points, every bubble on the way built; "frame" is one drawn frame of the screen in the
// middle, with a pixel read back so the draw is inside the time. Neither of the first
// two should grow with the number of messages.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameScreenBench.h"
#include "tessilon/model/messages/ThreadVO.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/view/components/popup/PopUp.h"
#include "tessilon/view/mediators/PopUpMediator.h"
#include "tessilon/view/messages/MessagesPopUpContent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace {

using namespace tessilon;
using namespace tessilon::platform;
using mvc::Body;
using mvc::BodyList;
using mvc::BodyMap;

constexpr double TARGET_OPEN_MS = 60;

/// The messages screen open on a conversation of `messages` messages of mixed lengths.
struct ChatScreen : tessilon::bench::GameScreenBench {
  std::shared_ptr<MessagesPopUpContent> screen;

  bool make(int count) {
    if (!load(960, 640, 960, 640)) return false;
    TessilonFacade::userProxy()->account()->accountID = "me";
    show();
    auto& facade = TessilonFacade::instance();
    // the frame's mediator comes with start-up, which a bench does not run
    if (!facade.hasMediator(PopUpMediator::NAME))
      facade.registerMediator(BaseMediator::make<PopUpMediator>(root));
    resize();
    facade.sendNotification("CREATE_NEW_GAME", std::make_shared<GameMetaVO>());
    facade.sendNotification("ACTION_DISPLAY_MESSAGES");
    for (int f = 0; f < 60; ++f) ScreenJuggler::get().advance(1.0 / 60);
    auto frame = std::dynamic_pointer_cast<PopUp>(root->popUp());
    if (!frame) {
      error = "the messages screen did not open";
      return false;
    }
    screen = frame->messagesContent();
    auto thread = std::make_shared<ThreadVO>();
    thread->sender = "pt-friend";
    thread->senderName = "friend";
    thread->senderOnlineId = "p-friend";
    BodyList messages;
    const std::string words = "a few words more than the last ";
    for (int i = 0; i < count; ++i) {
      std::string text;
      for (int k = 0; k <= i % 7; ++k) text += words;
      messages.emplace_back(BodyMap{
          {"sender", i % 3 == 0 ? "me" : "pt-friend"}, {"text", text}, {"timestamp", "2026-12-23 12:00"}});
    }
    thread->messages = std::move(messages);
    screen->setThread(thread);
    if (screen->messageList()->items().size() != static_cast<std::size_t>(count)) {
      error = "the conversation is not shown";
      return false;
    }
    return true;
  }

  /// Scrolls to the middle in steps, as a thrown list does, so the heights on the way
  /// are measured.
  void scrollToMiddle() {
    const auto& list = screen->messageList();
    while (list->verticalScrollPosition() < list->maxVerticalScrollPosition() / 2)
      list->setVerticalScrollPosition(list->verticalScrollPosition() + 300);
  }
};

void BM_ChatLayoutScrollStep(benchmark::State& state) {
  ChatScreen chat;
  if (!chat.readyFor(state, chat.make(static_cast<int>(state.range(0))))) return;
  chat.scrollToMiddle();
  const auto& list = chat.screen->messageList();
  const double middle = list->verticalScrollPosition();
  int step = 0;
  for (auto _ : state) {
    // back and forth by more than a bubble, so bubbles leave and come in each time
    list->setVerticalScrollPosition(middle + ((step++ % 2) ? 240 : 0));
    benchmark::DoNotOptimize(list->activeRendererCount());
  }
  state.counters["built"] = static_cast<double>(list->createdRendererCount());
}

void BM_ChatOpenAndJumpToMiddle(benchmark::State& state) {
  ChatScreen chat;
  if (!chat.readyFor(state, chat.make(static_cast<int>(state.range(0))))) return;
  const auto& list = chat.screen->messageList();
  const auto thread = chat.screen->thread();
  for (auto _ : state) {
    chat.screen->setThread(thread);
    list->setVerticalScrollPosition(list->maxVerticalScrollPosition() / 2);
    benchmark::DoNotOptimize(list->activeRendererCount());
  }
  state.counters["target_ms"] = TARGET_OPEN_MS;
}

void BM_ChatOpenAndScrollToMiddle(benchmark::State& state) {
  ChatScreen chat;
  if (!chat.readyFor(state, chat.make(static_cast<int>(state.range(0))))) return;
  const auto& list = chat.screen->messageList();
  for (auto _ : state) {
    // the whole way from a fresh opening, every bubble on the way measured once
    chat.screen->setThread(chat.screen->thread());
    chat.scrollToMiddle();
    benchmark::DoNotOptimize(list->verticalScrollPosition());
  }
}

void BM_ChatFrameInTheMiddle(benchmark::State& state) {
  ChatScreen chat;
  if (!chat.readyFor(state, chat.make(static_cast<int>(state.range(0))))) return;
  chat.scrollToMiddle();
  const auto& list = chat.screen->messageList();
  const double middle = list->verticalScrollPosition();
  int step = 0;
  for (auto _ : state) {
    list->setVerticalScrollPosition(middle + (step++ % 2) * 4);
    ScreenJuggler::get().advance(1.0 / 60);
    chat.stage->advanceTime(1.0 / 60);
    chat.renderer->renderFrame(*chat.stage);
    auto pixel = chat.renderer->readPixels(display::Rectangle{0, 0, 1, 1});
    benchmark::DoNotOptimize(pixel);
  }
  state.counters["drawCalls"] = chat.renderer->drawCalls();
  state.SetLabel(chat.renderer->driverName());
}

BENCHMARK(BM_ChatLayoutScrollStep)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChatOpenAndJumpToMiddle)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatOpenAndScrollToMiddle)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatFrameInTheMiddle)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
