#pragma once

#include <memory>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/ui/List.h"
#include "platform/ui/TextInput.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/view/interfaces/popup/LobbyViewer.h"
#include "tessilon/view/online/OnlineBox.h"

namespace tessilon {

/// The player search and friend list ("search"): Back to the opponents, the search
/// field and button (hidden for the friend list) and the list of players found.
class OnlineSearchBox : public OnlineBox {
 public:
  static constexpr double FIELD_X = 338;
  static constexpr double TOP_HEIGHT = 88;
  static constexpr double LIST_Y = 100;
  static constexpr const char* PROMPT = "Nickname, real name or email...";
  static constexpr const char* EMPTY_TEXT = "We're sorry, but there is no player matching your criteria!";

  OnlineSearchBox();

  void showSearchField(bool value);
  /// Who looks at the rows; rows made before keep asking the same viewer.
  void setViewer(LobbyViewer viewer) { *_viewer = std::move(viewer); }
  /// The players found; none clears the list and says that nobody matched.
  void setPlayerList(const std::vector<OnlinePlayerPtr>* list);
  [[nodiscard]] const platform::ui::ListPtr& playerList() const { return _list; }
  /// Draws the row of this very record again (its friend button); other records change nothing.
  void redrawPlayer(const OnlinePlayerPtr& player);

  [[nodiscard]] const platform::ui::TextInputPtr& searchField() const { return _field; }
  [[nodiscard]] const platform::ui::ButtonPtr& searchButton() const { return _search; }
  [[nodiscard]] const OnlineButtonPtr& backButton() const { return _back; }
  [[nodiscard]] bool emptyTextShown() const { return _empty && _empty->visible(); }

 protected:
  void initialize() override;
  void update() override;

 private:
  void search();

  bool _fieldShown = true;
  std::vector<OnlinePlayerPtr> _players;
  bool _none = false;  ///< the last list was none
  platform::ui::TextInputPtr _field;
  platform::ui::ButtonPtr _search;
  OnlineButtonPtr _back;
  platform::ui::ListPtr _list;
  std::shared_ptr<LobbyViewer> _viewer = std::make_shared<LobbyViewer>();  ///< shared with the rows
  std::shared_ptr<platform::display::Quad> _listBackground;
  platform::display::TextFieldPtr _empty;
};

}  // namespace tessilon
