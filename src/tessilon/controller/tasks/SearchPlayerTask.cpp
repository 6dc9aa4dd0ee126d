/*
 * Looks up players in the backend either by name or by a list of ids, depending on which
 * alternative the search object holds. Both ways fill one constraint and its arguments, and a
 * single query then reports to the responder.
 */
#include "tessilon/controller/tasks/SearchPlayerTask.h"

#include <algorithm>
#include <cctype>

#include "platform/backend/Entity.h"
#include "tessilon/interfaces/IResponder.h"
#include "tessilon/model/vo/OnlinePlayerVO.h"
#include "tessilon/util/GameBackend.h"

namespace tessilon {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::backend::PlayerEntity;
using platform::mvc::Body;

void SearchPlayerTask::execute() {
  std::string constraint;
  std::vector<platform::backend::IBackend::Json> arguments;
  if (const auto* text = std::get_if<std::string>(&_searchObject)) {
    std::string lower = *text;
    // The cast to unsigned char is needed because `std::tolower` is undefined for negative values,
    // which bytes above 127 can be as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constraint = "name == ? OR searchName == ?";
    // One value per placeholder: a search for "Alice" binds "alice" twice.
    arguments = {lower, lower};
  } else {
    constraint = "id IN ?";
    // The whole id list is bound as one argument to the single placeholder.
    arguments = {std::get<std::vector<std::string>>(_searchObject)};
  }
  auto responder = _responder;
  GameBackend::backend().query(
      PlayerEntity::KIND, constraint, std::move(arguments), 0,
      [responder](const std::vector<EntityPtr>& records) {
        if (!responder) return;
        platform::mvc::BodyList found;
        for (const auto& record : records)
          if (auto player = std::dynamic_pointer_cast<OnlinePlayerVO>(record)) found.emplace_back(player);
        // Finding nobody is a result with an empty Body, not an empty list and not a fault.
        responder->result(found.empty() ? Body() : Body(std::move(found)));
      },
      [responder](const BackendError& error) {
        if (responder) responder->fault(Body(error.message));
      });
}

}  // namespace tessilon
