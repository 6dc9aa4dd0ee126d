/*
 * Loads a conversation page by page: execute creates one shared Pages, and loadPage sends a
 * request whose reply either starts loadPage again with the next page's name or ends the load. The
 * requests run one after another, and messages are collected in the order of the replies. As the
 * state lives in Pages and loadPage is static, the chain does not need the task object.
 */
#include "tessilon/controller/messages/LoadThreadTask.h"

#include <set>

#include "tessilon/controller/tasks/JsonServiceCall.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/util/Responder.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

/// What one load has read so far.
struct LoadThreadTask::Pages {
  // Kept without "before", as the base for the later requests.
  Body request;  // of the first page
  std::shared_ptr<IResponder> responder;
  BodyList messages;
  std::set<std::string> asked;  // pages asked for: a server naming one again is not followed
  int read = 0;
};

LoadThreadTask::LoadThreadTask(std::string sender, std::string receiver, std::string version)
    : _sender(std::move(sender)), _receiver(std::move(receiver)), _version(std::move(version)) {}

Body LoadThreadTask::requestBody(const std::string& before) const {
  BodyMap request{{"sender", _sender}, {"receiver", _receiver}, {"version", _version}};
  if (!before.empty()) request["before"] = before;
  return Body(std::move(request));
}

void LoadThreadTask::execute() {
  auto pages = std::make_shared<Pages>();
  pages->request = requestBody();
  pages->responder = _responder;
  loadPage(pages, "");
}

void LoadThreadTask::loadPage(const std::shared_ptr<Pages>& pages, const std::string& before) {
  Body request = pages->request;
  if (!before.empty()) {
    // Works on a copy of the map, because changing the shared one would leave "before" in the base
    // request.
    BodyMap page = *request.map();
    page["before"] = before;
    request = Body(std::move(page));
  }
  // The first page is entered under its empty name. Both this and the count are updated before the
  // request is sent, since the reply's test relies on them.
  pages->asked.insert(before);
  ++pages->read;
  auto onPage = std::make_shared<Responder>(
      [pages](const Body& reply) {
        if (const auto list = reply["messages"].list())
          pages->messages.insert(pages->messages.end(), list->begin(), list->end());
        const std::string more = reply["more"].isString() ? reply["more"].asString() : "";
        // Stops at the last page, at a page already asked for, or once 64 pages are read. In each
        // case what was collected is reported as a success.
        if (!more.empty() && !pages->asked.contains(more) && pages->read < MAX_PAGES) {
          loadPage(pages, more);
          return;
        }
        if (pages->responder)
          pages->responder->result(BodyMap{{"responseCode", 0}, {"messages", Body(pages->messages)}});
      },
      [pages](const Body& code) {
        // The pages read so far are dropped; only the code is passed on.
        if (pages->responder) pages->responder->fault(code);
      });
  JsonServiceCall::post("LoadThreadTask", ServiceConstants::THREAD_SERVICE(), request, onPage,
                        [](const Body& reply) -> std::string {
                          // A reply without messages is accepted and simply adds none; the
                          // returned text is the complaint about a wrong type.
                          const auto messages = reply["messages"];
                          return messages.isNone() || messages.isList() ? "" : "messages is not a list";
                        });
}

}  // namespace tessilon
