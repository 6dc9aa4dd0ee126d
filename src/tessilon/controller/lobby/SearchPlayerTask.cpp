/*
 * Finds players by backend ids in one query, or by text in up to three steps. The text is first
 * compared with the names; if it contains an @, the server is also asked which ids belong to that
 * address, and the records of those not found yet are read. The steps share one growing list, and
 * the responder hears once, at the end of the chain or at the first error.
 */
#include "tessilon/controller/lobby/SearchPlayerTask.h"

#include <algorithm>
#include <cctype>

#include "platform/backend/Entity.h"
#include "tessilon/interfaces/IResponder.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlinePlayerVO.h"

namespace tessilon {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::backend::PlayerEntity;
using platform::mvc::Body;

namespace {

using Json = platform::backend::IBackend::Json;
using Found = std::shared_ptr<std::vector<EntityPtr>>;

// Passes on the records that are OnlinePlayerVO objects. If none remain, the result is an empty
// Body instead of an empty list, so a receiver has to check for that.
void answer(const std::shared_ptr<IResponder>& responder, const std::vector<EntityPtr>& records) {
  if (!responder) return;
  platform::mvc::BodyList found;
  for (const auto& record : records)
    if (auto player = std::dynamic_pointer_cast<OnlinePlayerVO>(record)) found.emplace_back(player);
  responder->result(found.empty() ? Body() : Body(std::move(found)));
}

void fault(const std::shared_ptr<IResponder>& responder, const BackendError& error) {
  if (responder) responder->fault(Body(error.message));
}

/// The players whose address is the text: the server names them (addresses are
/// never readable), their public records are read as any other.
void findByAddress(const std::string& address, const Found& found,
                   const std::shared_ptr<IResponder>& responder) {
  GameBackend::backend().call(
      "findPlayer", Json{{"address", address}},
      [found, responder](const Json& result) {
        std::vector<std::string> ids;
        // A reply without an "ids" array counts as no further match, not as a failure.
        if (auto list = result.find("ids"); list != result.end() && list->is_array()) {
          for (const auto& id : *list) {
            if (!id.is_string()) continue;
            const auto text = id.get<std::string>();
            // A player already found by name is not read again, which would list that player
            // twice.
            const bool known =
                std::any_of(found->begin(), found->end(), [&](const EntityPtr& r) { return r->id == text; });
            if (!known) ids.push_back(text);
          }
        }
        // Nothing new to read: the name matches, possibly none, are the answer.
        if (ids.empty()) return answer(responder, *found);
        GameBackend::backend().query(
            PlayerEntity::KIND, "id IN ?", {Json(ids)}, 0,
            [found, responder](const std::vector<EntityPtr>& records) {
              found->insert(found->end(), records.begin(), records.end());
              answer(responder, *found);
            },
            [responder](const BackendError& error) { fault(responder, error); });
      },
      [responder](const BackendError& error) { fault(responder, error); });
}

}  // namespace

void SearchPlayerTask::execute() {
  // The callbacks capture this copy and not the task, so they do not depend on the task still
  // existing.
  auto responder = _responder;
  if (const auto* text = std::get_if<std::string>(&_searchObject)) {
    std::string lower = *text;
    // The query compares exactly, so the text is lowered to match in any letter case. The unsigned
    // char parameter matters: std::tolower is undefined for negative values other than EOF, which
    // plain chars beyond ASCII can have.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool address = lower.find('@') != std::string::npos;
    GameBackend::backend().query(
        PlayerEntity::KIND, "name == ?", {lower}, 0,
        [responder, lower, address](const std::vector<EntityPtr>& records) {
          // Copied into shared storage because the address lookup adds to it in later callbacks.
          auto found = std::make_shared<std::vector<EntityPtr>>(records);
          if (!address) return answer(responder, *found);
          findByAddress(lower, found, responder);
        },
        [responder](const BackendError& error) { fault(responder, error); });
    return;
  }
  GameBackend::backend().query(
      PlayerEntity::KIND, "id IN ?", {std::get<std::vector<std::string>>(_searchObject)}, 0,
      [responder](const std::vector<EntityPtr>& records) { answer(responder, records); },
      [responder](const BackendError& error) { fault(responder, error); });
}

}  // namespace tessilon
