/*
 * Sends the pending scores to the high-score service and passes the answer on to a responder.
 * execute() builds the request with requestText() and posts it; the callback then sorts the reply
 * into a transport failure, an unreadable text or a parsed document. The responder has to be set
 * before execute(), because the callback takes its own copy at that moment.
 */
#include "tessilon/util/highscore/LoadHighscoreTask.h"

#include <exception>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/vo/XmlReplyVO.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/util/highscore/HighscoreUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

LoadHighscoreTask::LoadHighscoreTask(std::vector<HighscorePtr> localHighscore)
    : _slots(std::move(localHighscore)) {}

std::string LoadHighscoreTask::requestText() const {
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("data");
  HighscoreUtil::appendInfo(data);
  pugi::xml_node scores = data.append_child("scores");
  // Null entries in the list are skipped; the others write themselves under "scores".
  for (const auto& slot : _slots) {
    if (slot) slot->toXML(scores);
  }
  return HighscoreUtil::toText(document);
}

void LoadHighscoreTask::execute() {
  // The callback holds the responder and not the task, so it does not depend on the task still
  // existing when the reply arrives. A responder set after this point is not told of this request.
  WebServiceEnvelope::postText(ServiceConstants::GET_HIGHSCORE_SERVICE(), CONTENT_TYPE, requestText(),
                               [responder = _responder](const WebServiceEnvelope::TextReply& reply) {
                                 if (!responder) return;
                                 if (reply.status == WebServiceEnvelope::Status::TRANSPORT_FAILURE) {
                                   Log::log("[TASK] LoadHighscoreTask - ", "failed: {0}", {reply.error});
                                   responder->fault(reply.errorId);
                                   return;
                                 }
                                 // A status that is neither a transport failure nor a reply also
                                 // leaves the document null and so ends as UNREADABLE_REPLY.
                                 XmlReplyPtr document = reply.status == WebServiceEnvelope::Status::REPLY
                                                            ? XmlReplyVO::parse(reply.text)
                                                            : nullptr;
                                 if (!document) {
                                   Log::log("[TASK] LoadHighscoreTask - ", "unreadable reply");
                                   responder->fault(UNREADABLE_REPLY);
                                   return;
                                 }
                                 // The fault calls above stand outside this try, so only
                                 // exceptions from result() are caught and sent to the tracker.
                                 try {
                                   responder->result(document);
                                 } catch (const std::exception& error) {
                                   // part of the reply may be applied by now: no fault after that
                                   TessilonFacade::tracker().logError("LoadHighscoreTask", error.what());
                                 }
                               });
}

}  // namespace tessilon
