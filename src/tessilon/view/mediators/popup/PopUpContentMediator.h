#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/view/interfaces/popup/IPopUpContent.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

class PopUpMediator;

/// Base of the mediator of one pop-up content. It hears its content for the whole run
/// (listeners added by the subclass's constructor) and notifications only while the
/// frame mediator has it registered, that is while its content is shown.
class PopUpContentMediator : public BaseMediator {
 public:
  PopUpContentMediator(std::string mediatorName, std::shared_ptr<IPopUpContent> content);

  [[nodiscard]] const std::shared_ptr<IPopUpContent>& content() const { return _content; }
  /// The frame mediator that made this one; not owned (it outlives every content mediator).
  [[nodiscard]] PopUpMediator* owner() const { return _owner; }
  void setOwner(PopUpMediator* owner) { _owner = owner; }

  /// The content is shown and this mediator registered; `data` is the request's body
  /// where the frame mediator passes one.
  virtual void beforeShow(const platform::mvc::Body& /*data*/) {}
  /// Runs before this mediator is removed from the facade.
  virtual void beforeHide() {}

 protected:
  void showBusyMessage(const std::string& text);
  void hideBusyMessage(bool animated = true);
  void hidePopUp();

 private:
  std::shared_ptr<IPopUpContent> _content;
  PopUpMediator* _owner = nullptr;
};

}  // namespace tessilon
