#pragma once

#include <memory>

#include "tessilon/controller/commands/BaseCommand.h"
#include "tessilon/model/vo/HighscoreVO.h"

namespace tessilon {

/// "SAVE_HIGHSCORE" (body a HighscoreEntryVO): records the score in the slot of
/// the running match (as its pending score unless a pending one has at least as
/// many points, and as the device record when it beats it), saves the table,
/// tells the platform's receivers and submits the slot's pending score.
///
/// The reply updates the slot's world and weekly records and clears the pending
/// score ("SAVE_HIGHSCORE_SUCCESS"); a failure leaves it pending
/// ("SAVE_HIGHSCORE_FAILURE", then "HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT"). What a
/// save needs at the reply travels with it, as this object serves the next save.
class SaveHighscoreCommand : public BaseCommand, public std::enable_shared_from_this<SaveHighscoreCommand> {
 public:
  static constexpr double NO_NEW_RECORD_DURATION = 5;  ///< seconds

  SaveHighscoreCommand() : BaseCommand("SaveHighscoreCommand") {}
  void execute(platform::mvc::Notification& notification) override;

 private:
  /// One save waiting for its reply.
  struct Save {
    HighscorePtr slot;
    bool newRecord = false;  ///< a device, world or weekly record was set
  };

  void onResult(const std::shared_ptr<Save>& save, const platform::mvc::Body& data);
  void onFault(const std::shared_ptr<Save>& save);
};

}  // namespace tessilon
