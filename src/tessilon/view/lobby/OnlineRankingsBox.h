#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/ui/List.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/view/online/OnlineBox.h"

namespace tessilon {

/// The rankings screen ("rankings"): the players by rating, a page at a time, with the
/// player's own place above them. The lobby's mediator fills it page by page
/// (setRankings); pulling the list down asks for the first page again and scrolling
/// near its end for the next one, both as "onlineLoadRankings" with the number of rows
/// to pass over. A page shorter than a full one is the last.
class OnlineRankingsBox : public OnlineBox {
 public:
  static constexpr double TOP_HEIGHT = 100;  ///< back button and own place
  static constexpr double HEADINGS_HEIGHT = 40;
  static constexpr double ROW_GAP = 2;
  static constexpr double INSET = 2;
  /// Rows from the end at which the next page is asked for.
  static constexpr double NEXT_PAGE_ROWS = 3;
  static constexpr const char* OWN_PLACE = "Your place: {0}";
  static constexpr const char* OWN_PLACE_UNKNOWN = "Your place: ...";
  static constexpr const char* NOT_RANKED = "Your first online match gives you a place.";
  static constexpr const char* LOADING = "Loading the rankings...";
  static constexpr const char* EMPTY = "Nobody has played an online match yet.";
  static constexpr const char* FAILED = "The rankings could not be loaded.\nPull the list down to try again.";
  static constexpr const char* HEADING_PLACE = "#";
  static constexpr const char* HEADING_NAME = "Player";
  static constexpr const char* HEADING_RATING = "Rating";
  static constexpr const char* HEADING_GAMES = "Won / Played";

  OnlineRankingsBox();

  /// Whose row is the player's own.
  void setOwnId(std::string id) { _ownId = std::move(id); }
  /// A page from `skip` on (0: the list starts again); `place` the own place when known,
  /// 0 while the player is not ranked.
  /// A page that does not follow the rows shown is dropped.
  void setRankings(const std::vector<OnlinePlayerPtr>& players, int skip, std::optional<int> place,
                   int pageSize);
  /// The last request failed: the list stays; an empty one says so.
  void rankingsFailed();
  /// Asks for the first page (the lobby does when the screen is shown).
  void reload();

  // state and parts, for tests and pictures
  [[nodiscard]] std::size_t rowCount() const { return _rows.size(); }
  [[nodiscard]] bool isLoading() const { return _loading; }
  [[nodiscard]] bool hasMore() const { return _more; }
  [[nodiscard]] const OnlineButtonPtr& backButton() const { return _back; }
  [[nodiscard]] const platform::display::TextFieldPtr& placeField() const { return _placeField; }
  [[nodiscard]] const platform::display::TextFieldPtr& textField() const { return _text; }
  [[nodiscard]] const platform::ui::ListPtr& list() const { return _list; }

 protected:
  void initialize() override;
  void update() override;

 private:
  void request(int skip);
  void showState();
  void scrolled();

  std::string _ownId;
  std::vector<std::any> _rows;  ///< RankingRow records, in place order
  std::optional<int> _place;
  bool _loading = false;
  bool _more = false;  ///< the last page was full: there may be more
  bool _failed = false;
  OnlineButtonPtr _back;
  platform::display::TextFieldPtr _placeField, _text;
  std::vector<platform::display::TextFieldPtr> _headings;
  std::shared_ptr<platform::display::Quad> _listBackground;
  platform::ui::ListPtr _list;
};

}  // namespace tessilon
