#pragma once

#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// The yes/no prompt the effects overlay hosts; its buttons call the record's handlers.
class IPromptDialog : public virtual IDisplayObject {
 public:
  ~IPromptDialog() override = default;

  [[nodiscard]] virtual PromptDialogPtr data() const = 0;
  /// Shows the record at once when built, else when the dialog is built.
  virtual void setData(PromptDialogPtr prompt) = 0;
};

}  // namespace tessilon
