#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "tessilon/interfaces/IBitmapProvider.h"

namespace tessilon {

class LabeledProgressBar;
using LabeledProgressBarPtr = std::shared_ptr<LabeledProgressBar>;

/// A progress bar 250 points wide (a width its owner gives is held to that) with the
/// caption "value / maximum", both formatted, centred over it. The bar is tall enough
/// for the caption's digits and separators (the tail of "10,000" among them) to stand
/// on it: a white mark that hangs below it onto a white row cannot be seen.
class LabeledProgressBar : public platform::ui::ProgressBar {
 public:
  static constexpr double WIDTH = 250;
  static constexpr double REGION = 8;  ///< the fixed cap and the stretching middle of both skins
  static constexpr double FONT_SIZE = 28;
  static constexpr double HEIGHT = 30;

  explicit LabeledProgressBar(const IBitmapProvider& provider);
  ~LabeledProgressBar() override;

  [[nodiscard]] const platform::ui::LabelPtr& caption() const { return _caption; }

 protected:
  void update() override;

 private:
  platform::ui::LabelPtr _caption;
};

}  // namespace tessilon
