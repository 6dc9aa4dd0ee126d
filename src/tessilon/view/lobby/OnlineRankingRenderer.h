#pragma once

#include <memory>
#include <string>

#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/ui/ListItemRenderer.h"
#include "tessilon/model/online/OnlinePlayerVO.h"

namespace tessilon {

/// One row of the online rankings: the row's record.
struct RankingRow {
  int place = 0;  ///< equal ratings share a place
  OnlinePlayerPtr player;
  bool own = false;  ///< the player's own row, drawn tinted
};

/// A row of the rankings list (its record a RankingRow): place, nickname, rating, and
/// matches won of played, in columns whose left edges are COLUMNS of the row's width.
class OnlineRankingRenderer : public platform::ui::ListItemRenderer {
 public:
  static constexpr double HEIGHT = 56;
  static constexpr double FONT_SIZE = 28;
  /// Where the place ends, the nickname starts, the rating ends and the games end, as
  /// shares of the row's width (the place and the numbers are right-aligned).
  static constexpr double PLACE_END = 0.10;
  static constexpr double NAME_START = 0.13;
  static constexpr double RATING_END = 0.74;
  static constexpr double GAMES_END = 0.97;

  OnlineRankingRenderer();
  [[nodiscard]] static std::shared_ptr<OnlineRankingRenderer> make() {
    return std::make_shared<OnlineRankingRenderer>();
  }

  void setData(const std::any* record, std::size_t index) override;

  /// "12 / 30"
  [[nodiscard]] static std::string gamesText(const OnlinePlayerVO& player);

  [[nodiscard]] const platform::display::TextFieldPtr& placeField() const { return _place; }
  [[nodiscard]] const platform::display::TextFieldPtr& nameField() const { return _name; }
  [[nodiscard]] const platform::display::TextFieldPtr& ratingField() const { return _rating; }
  [[nodiscard]] const platform::display::TextFieldPtr& gamesField() const { return _games; }

 protected:
  void update() override;

 private:
  std::shared_ptr<platform::display::Quad> _background;
  platform::display::TextFieldPtr _place, _name, _rating, _games;
};

}  // namespace tessilon
