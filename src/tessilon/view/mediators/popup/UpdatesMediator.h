#pragma once

#include <memory>

#include "tessilon/view/interfaces/popup/IUpdatesPopUpContent.h"
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"

namespace tessilon {

/// The updates screen's mediator: each show adds the thanks reward to the balance and
/// flies it from the icon to the value; closing it leads a player without an account
/// choice on to the login screen, once per show. Handles no notifications.
class UpdatesMediator : public PopUpContentMediator {
 public:
  static constexpr const char* NAME = "UpdatesMediator";

  explicit UpdatesMediator(std::shared_ptr<IUpdatesPopUpContent> content);

  void beforeShow(const platform::mvc::Body& data) override;
  void beforeHide() override;

 private:
  std::shared_ptr<IUpdatesPopUpContent> _view;
  bool _closing = false;  ///< the login screen was asked for in this show
};

}  // namespace tessilon
