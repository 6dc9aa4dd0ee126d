/*
 * Answers social network requests with fixed data through the event loop. login, logout,
 * getUserInfo and requestProfilePicture pass their responder, a delay and a body to answerLater,
 * the one place that schedules. The answer therefore comes from a later loop callback, not from
 * inside the call.
 */
#include "tessilon/util/facebook/DebugFacebook.h"

#include "platform/runtime/EventLoop.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyMap;

Body DebugFacebook::sampleProfile() {
  return BodyMap{{"id", "100000000000000"},
                 {"name", "Sample Player"},
                 {"first_name", "Sample"},
                 {"last_name", "Player"},
                 {"link", "https://example.org/sample.player"},
                 {"username", "sample.player"},
                 {"verified", false},
                 {"updated_time", "2013-01-01T00:00:00+0000"}};
}

Body DebugFacebook::samplePicture() {
  // The picture's fields sit one level down, under "data", unlike the flat profile.
  return BodyMap{{"data", BodyMap{{"url", "https://example.org/sample.png"},
                                  {"width", 50},
                                  {"height", 50},
                                  {"is_silhouette", true}}}};
}

void DebugFacebook::answerLater(std::int64_t delayMs, ResponderPtr responder, Body data) {
  // Without a responder or a loop the request is dropped silently, which lets logout and
  // requestProfilePicture be called with no responder.
  if (!responder || !_loop) return;
  // Only the responder and the data are kept: the connector may be gone by then.
  _loop->callLater(delayMs,
                   [responder = std::move(responder), data = std::move(data)] { responder->result(data); });
}

void DebugFacebook::login(const Texts&, ResponderPtr responder) {
  // The empty body is the whole answer; isLoggedIn() still returns false afterwards.
  answerLater(ANSWER_DELAY, std::move(responder), {});
}

void DebugFacebook::logout(ResponderPtr responder) { answerLater(ANSWER_DELAY, std::move(responder), {}); }

void DebugFacebook::getUserInfo(ResponderPtr responder, const Texts&) {
  answerLater(ANSWER_DELAY, std::move(responder), sampleProfile());
}

void DebugFacebook::requestProfilePicture(ResponderPtr responder) {
  answerLater(PICTURE_DELAY, std::move(responder), samplePicture());
}

}  // namespace tessilon
