/*
 * Sends one score as an XML document and hands the parsed reply to the responder. The callback
 * holds its own copies of the responder and score pointers, so it can answer after the task object
 * is gone.
 */
#include "tessilon/controller/tasks/SubmitHighscoreTask.h"

#include <exception>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/vo/XmlReplyVO.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/util/highscore/HighscoreUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

std::string SubmitHighscoreTask::requestText() const {
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("data");
  HighscoreUtil::appendInfo(data);
  // Without a score the document still goes out, holding just what `appendInfo` added.
  if (_score) _score->toXML(data);
  return HighscoreUtil::toText(document);
}

void SubmitHighscoreTask::execute() {
  WebServiceEnvelope::postText(
      ServiceConstants::SUBMIT_HIGHSCORE_SERVICE(), CONTENT_TYPE, requestText(),
      [responder = _responder, score = _score](const WebServiceEnvelope::TextReply& reply) {
        if (!responder) return;
        // A failed call becomes a null document, so it shares one failure path with text that does
        // not parse.
        XmlReplyPtr document =
            reply.status == WebServiceEnvelope::Status::REPLY ? XmlReplyVO::parse(reply.text) : nullptr;
        // the result names the slot it updates; without one there is nothing to apply
        if (!document || !HighscoreUtil::readSlotKey(document->root().child("worldrecord"))) {
          Log::log("[TASK] SubmitHighscoreTask - ", "failed: {0}",
                   {reply.error.empty() ? "unreadable reply" : reply.error});
          // The fault carries the submitted score instead of an error code, which tells the
          // responder which submit failed.
          responder->fault(score);
          return;
        }
        // An exception from the responder is logged here and does not lead to a second report
        // through `fault`.
        try {
          responder->result(document);
        } catch (const std::exception& error) {
          TessilonFacade::tracker().logError("SubmitHighscoreTask", error.what());
        }
      });
}

}  // namespace tessilon
