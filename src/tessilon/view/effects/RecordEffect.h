#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tessilon/view/components/CalendarWeekIcon.h"
#include "tessilon/view/effects/RecordCard.h"
#include "tessilon/view/interfaces/IRecordEffect.h"

namespace tessilon {

/// The card of a new local, weekly or world record: the kind of match, the points, the
/// name, and a badge with the record's icon (the week number for a weekly record).
class RecordEffect : public RecordCard, public IRecordEffect {
 public:
  static constexpr double WIDTH = 499;
  static constexpr double HEIGHT = 257;

  RecordEffect();

  void setPlayerName(const std::string& value) override { _name = value; }
  void setPoints(double value) override { _points = value; }
  void setGameType(std::int32_t value) override { _gameType = value; }
  void setGameMode(std::int32_t value) override { _gameMode = value; }
  void setRecordType(std::int32_t value) override { _recordType = value; }
  void updateDisplay() override;
  void start() override {}
  void stop() override {}

  [[nodiscard]] const CalendarWeekIconPtr& weekIcon() const { return _week; }
  /// The badge's icon shown now (the week icon for a weekly record).
  [[nodiscard]] platform::display::DisplayObjectPtr badgeIcon() const;

 protected:
  void createChildren() override;

 private:
  std::string _name;
  double _points = 0;
  std::int32_t _gameType = 0, _gameMode = 0, _recordType = 0;
  platform::display::ImagePtr _typeIcon, _modeIcon, _localIcon, _worldIcon;
  CalendarWeekIconPtr _week;
  platform::display::TextFieldPtr _header, _pointsField, _nameField;
};

}  // namespace tessilon
