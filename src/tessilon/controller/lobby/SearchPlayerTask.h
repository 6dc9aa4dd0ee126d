#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "tessilon/interfaces/ITask.h"

namespace tessilon {

/// Looks up player records on the game backend: by a search text (the exact
/// nickname or the exact real name, in any letter case) or by a list of backend
/// ids. `result` gets a list of OnlinePlayerVO in the backend's order, or none
/// when nobody matched; `fault` gets the backend's failure text.
class SearchPlayerTask : public ITask {
 public:
  using SearchObject = std::variant<std::string, std::vector<std::string>>;

  explicit SearchPlayerTask(SearchObject searchObject) : _searchObject(std::move(searchObject)) {}

  void setResponder(std::shared_ptr<IResponder> responder) override { _responder = std::move(responder); }
  void execute() override;

 private:
  SearchObject _searchObject;
  std::shared_ptr<IResponder> _responder;
};

}  // namespace tessilon
