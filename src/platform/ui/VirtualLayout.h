#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tessilon::platform::ui {

class ListItemRenderer;

/// Where a list's rows go, without building them: the list asks for the content height
/// and for the rows that meet a window of it, and builds only those. A layout with rows
/// of different heights (chat bubbles) implements this; prepare() is told the row count
/// and width whenever they change, before any other call.
class VirtualLayout {
 public:
  virtual ~VirtualLayout() = default;
  virtual void prepare(std::size_t count, double width) = 0;
  [[nodiscard]] virtual double contentHeight() const = 0;
  [[nodiscard]] virtual double itemTop(std::size_t index) const = 0;
  [[nodiscard]] virtual double itemHeight(std::size_t index) const = 0;
  /// The rows [first, last) that meet [top, bottom) of the content; first == last for none.
  [[nodiscard]] virtual std::pair<std::size_t, std::size_t> visibleRange(double top, double bottom) const = 0;

  // rows that size themselves
  /// Whether the list gives each built row the list's width and the layout's height.
  /// A layout whose rows size themselves (a bubble as high as its text) says false and
  /// places the built rows itself in placeRows().
  [[nodiscard]] virtual bool sizesRows() const { return true; }
  /// Places the rows the list has built (by row index), in content coordinates, with
  /// the view at `scroll` and `viewHeight` high. Returns true when a built row turned
  /// out higher or lower than the layout had assumed, so that the list asks again
  /// which rows are in view. The default puts each at (0, itemTop) and changes nothing.
  virtual bool placeRows(const std::map<std::size_t, std::shared_ptr<ListItemRenderer>>& rows, double width,
                         double scroll, double viewHeight);
  /// Rows were inserted before row `index` (or removed from it): heights the layout
  /// keeps by index move with their rows. Called before the list's next prepare().
  virtual void rowsInserted(std::size_t /*index*/, std::size_t /*count*/) {}
  virtual void rowsRemoved(std::size_t /*index*/, std::size_t /*count*/) {}
};

/// Rows stacked top to bottom with a gap between them, each as high as `heightOf` says
/// (a fixed height when none is given). Heights are asked once per prepare().
class VerticalVirtualLayout : public VirtualLayout {
 public:
  using HeightOf = std::function<double(std::size_t index, double width)>;
  explicit VerticalVirtualLayout(double rowHeight = 40, double gap = 0) : _rowHeight(rowHeight), _gap(gap) {}
  explicit VerticalVirtualLayout(HeightOf heightOf, double gap = 0)
      : _heightOf(std::move(heightOf)), _gap(gap) {}

  void prepare(std::size_t count, double width) override;
  [[nodiscard]] double contentHeight() const override;
  [[nodiscard]] double itemTop(std::size_t index) const override;
  [[nodiscard]] double itemHeight(std::size_t index) const override;
  [[nodiscard]] std::pair<std::size_t, std::size_t> visibleRange(double top, double bottom) const override;

 private:
  HeightOf _heightOf;
  double _rowHeight = 40;
  double _gap;
  std::vector<double> _tops;     ///< per row, then the end of the last row
  std::vector<double> _heights;  ///< per row
};

}  // namespace tessilon::platform::ui
