/*
 * Computes row tops and heights once in prepare(), so that the later queries for positions,
 * content height and visible rows only read the two arrays. Before the first prepare() those
 * arrays are empty and the queries answer 0 or an empty range.
 */
#include "platform/ui/VirtualLayout.h"

#include <algorithm>

#include "platform/ui/ListItemRenderer.h"

namespace tessilon::platform::ui {

bool VirtualLayout::placeRows(const std::map<std::size_t, std::shared_ptr<ListItemRenderer>>& rows, double,
                              double, double) {
  for (const auto& [index, renderer] : rows) renderer->setPosition(0, itemTop(index));
  return false;
}

void VerticalVirtualLayout::prepare(std::size_t count, double width) {
  _tops.assign(count + 1, 0);
  _heights.assign(count, 0);
  double y = 0;
  for (std::size_t i = 0; i < count; ++i) {
    _tops[i] = y;
    _heights[i] = std::max(0.0, _heightOf ? _heightOf(i, width) : _rowHeight);
    // No gap follows the last row: three rows of 40 with gap 10 start at 0, 50 and 100, and the
    // content ends at 140.
    y += _heights[i] + (i + 1 < count ? _gap : 0);
  }
  _tops[count] = y;
}

double VerticalVirtualLayout::contentHeight() const { return _tops.empty() ? 0 : _tops.back(); }

double VerticalVirtualLayout::itemTop(std::size_t index) const {
  return index < _heights.size() ? _tops[index] : contentHeight();
}

double VerticalVirtualLayout::itemHeight(std::size_t index) const {
  return index < _heights.size() ? _heights[index] : 0;
}

std::pair<std::size_t, std::size_t> VerticalVirtualLayout::visibleRange(double top, double bottom) const {
  const std::size_t count = _heights.size();
  if (count == 0 || bottom <= top) return {0, 0};
  // first row whose bottom lies below `top`
  std::size_t first = 0, hi = count;
  // The binary search needs row bottoms that never decrease, which heights clamped to 0 and a gap
  // of 0 or more give.
  while (first < hi) {
    const std::size_t mid = (first + hi) / 2;
    if (_tops[mid] + _heights[mid] <= top)
      first = mid + 1;
    else
      hi = mid;
  }
  std::size_t last = first;
  while (last < count && _tops[last] < bottom) ++last;
  return {first, std::max(first, last)};
}

}  // namespace tessilon::platform::ui
