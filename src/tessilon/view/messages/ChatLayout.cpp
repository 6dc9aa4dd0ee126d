/*
 * Stacks the rows of a list from top to bottom and works out positions, sizes and scroll offsets,
 * even when most rows are not built. layout() takes entries in which null stands for a row not
 * built; the list calls at the end of the code use the row count stored by prepare(), which
 * therefore has to run first. Heights measured while placing go into _heightCache, and a Fenwick
 * tree over it finds a row's top, or the row at an offset, without walking the list. Newly learned
 * heights are announced through changed(), so that listeners can lay out again.
 */
#include "tessilon/view/messages/ChatLayout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/ui/ListItemRenderer.h"

namespace tessilon {

namespace {

// NaN marks a bound, gap or size as not set. It survives arithmetic, so an unset width minus the
// paddings still counts as unset.
bool isSet(double value) { return !std::isnan(value); }
double clamp(double value, double low, double high) { return std::max(low, std::min(value, high)); }

}  // namespace

// ---- listeners and properties ----

std::uint64_t ChatLayout::addChangeListener(ChangeListener listener) {
  // Ids only count upwards, so the id of a removed listener is not handed out again.
  _listeners[++_nextListener] = std::move(listener);
  return _nextListener;
}

void ChatLayout::removeChangeListener(std::uint64_t id) { _listeners.erase(id); }

void ChatLayout::changed() {
  // over a copy: a listener may add or remove listeners
  const auto listeners = _listeners;
  // A listener removed during this round is still called once, since the copy keeps it.
  for (const auto& [id, listener] : listeners) {
    if (listener) listener();
  }
}

void ChatLayout::setPadding(double value) {
  const bool differs = !same(_paddingTop, value) || !same(_paddingRight, value) ||
                       !same(_paddingBottom, value) || !same(_paddingLeft, value);
  _paddingTop = _paddingRight = _paddingBottom = _paddingLeft = value;
  if (!differs) return;
  changed();
}

void ChatLayout::setTypicalItem(Item* item) {
  if (_typicalItem == item) return;
  _typicalItem = item;
  // A provisional height, read without validating the item; prepareTypicalItem() replaces it with
  // the measured one.
  _typicalHeight = item ? item->height() : 0;
  changed();
}

// ---- helpers ----

double ChatLayout::gapAfter(std::size_t i, std::size_t count) const {
  // With two rows the only gap is both first and last, and the first gap wins. The test for count
  // >= 2 keeps count - 2 from wrapping around.
  if (isSet(_firstGap) && i == 0) return _firstGap;
  if (isSet(_lastGap) && i > 0 && count >= 2 && i == count - 2) return _lastGap;
  return _gap;
}

// Sum of the gaps between count rows, with none after the last. For 5 rows with gap 4, first gap
// 10 and last gap 2: 16 + 6 - 2 = 20, that is 10 + 4 + 4 + 2.
double ChatLayout::gapsOf(std::size_t count) const {
  if (count == 0) return 0;
  double gaps = _gap * static_cast<double>(count - 1);
  if (isSet(_firstGap) && count > 1) gaps += _firstGap - _gap;
  if (isSet(_lastGap) && count > 2) gaps += _lastGap - _gap;
  return gaps;
}

// Sum of the gaps above row k. Unlike gapsOf(), k may equal count, and then the gap that follows
// the last row is included; contentHeight() takes it off again.
double ChatLayout::gapsBefore(std::size_t k, std::size_t count) const {
  if (k == 0) return 0;
  // every gap is `gap` but the first one and the one after the second-to-last row
  double gaps = _gap * static_cast<double>(k);
  gaps += gapAfter(0, count) - _gap;
  if (count >= 3 && count - 2 < k) gaps += gapAfter(count - 2, count) - _gap;
  return gaps;
}

// Builds two Fenwick trees side by side: the sum of the measured heights and the number of
// measured rows. Nodes count from 1, and node t covers as many rows as its lowest set bit says, so
// node 6 covers rows 4 and 5 of the list. Unmeasured rows add nothing; their typical height is
// added by the reader, so a new typical height needs no rebuilding.
void ChatLayout::buildTree(std::size_t count) const {
  if (_treeRows == count) return;
  _treeRows = count;
  _heightTree.assign(count + 1, 0.0);
  _measuredTree.assign(count + 1, 0);
  const std::size_t known = std::min(count, _heightCache.size());
  for (std::size_t i = 0; i < known; ++i) {
    if (!_heightCache[i]) continue;
    _heightTree[i + 1] += *_heightCache[i];
    _measuredTree[i + 1] += 1;
  }
  // each node takes in its own range: linear building
  for (std::size_t t = 1; t <= count; ++t) {
    // t & (~t + 1) isolates the lowest set bit; adding it gives the next larger node that contains
    // this one, for example 6 + 2 = 8.
    const std::size_t up = t + (t & (~t + 1));
    if (up <= count) {
      _heightTree[up] += _heightTree[t];
      _measuredTree[up] += _measuredTree[t];
    }
  }
}

// Brings the trees up to date after one cache entry changed, by adding the difference to each node
// that covers the row. An empty optional means not measured, so the row count moves by 1, 0 or -1.
// Without a tree, or for a row past its end, nothing is done: the next buildTree() reads the cache
// itself.
void ChatLayout::treeChanged(std::size_t index, std::optional<double> before, std::optional<double> after) {
  if (_treeRows == NO_TREE || index >= _treeRows) return;
  const double dh = (after ? *after : 0) - (before ? *before : 0);
  const int dn = (after ? 1 : 0) - (before ? 1 : 0);
  for (std::size_t t = index + 1; t <= _treeRows; t += t & (~t + 1)) {
    _heightTree[t] += dh;
    _measuredTree[t] = static_cast<std::uint32_t>(static_cast<long>(_measuredTree[t]) + dn);
  }
}

// Top of a row, computed from the sum over all rows above it. With a typical height of 20 and two
// of the 5 rows above measured at 30 and 50, they take 80 + 3 * 20 = 140, plus top padding and
// gaps. An index equal to count gives the position after the last row and its gap.
double ChatLayout::topOf(std::size_t index, std::size_t count, double typical) const {
  index = std::min(index, count);
  double rows = typical * static_cast<double>(index);
  if (_hasVariableItemDimensions) {
    buildTree(count);
    double measured = 0;
    std::size_t measuredRows = 0;
    // Dropping the lowest set bit moves on to the range just before: for index 5, node 5 covers
    // row 4 and node 4 covers rows 0 to 3.
    for (std::size_t t = index; t > 0; t -= t & (~t + 1)) {
      measured += _heightTree[t];
      measuredRows += _measuredTree[t];
    }
    rows = measured + typical * static_cast<double>(index - measuredRows);
  }
  return _paddingTop + rows + gapsBefore(index, count);
}

// Finds the largest index whose top is at most y, or below y when strict. The answer is -1 if even
// the first row starts too low, and count if the position after the last row fits as well, so
// callers have to limit it.
long ChatLayout::lastTopUpTo(double y, bool strict, std::size_t count, double typical) const {
  auto fits = [&](double top) { return strict ? top < y : top <= y; };
  if (!fits(_paddingTop)) return -1;
  // tops only grow (heights and gaps are not negative): walk down the tree
  const bool measuredCount = _hasVariableItemDimensions;
  if (measuredCount) buildTree(count);
  // Starts with the largest power of two within count and halves it. For 5 rows the steps are 4, 2
  // and 1, and a step is kept only if the top it reaches still fits.
  std::size_t step = 1;
  while (step * 2 <= count) step *= 2;
  std::size_t pos = 0;
  double measured = 0;
  std::size_t measuredRows = 0;
  for (; count > 0 && step > 0; step /= 2) {
    const std::size_t next = pos + step;
    if (next > count) continue;
    // Node next covers just the rows from pos up to next, so adding it to the running sum gives
    // the whole height above next.
    const double h = measuredCount ? measured + _heightTree[next] : 0;
    const std::size_t n = measuredCount ? measuredRows + _measuredTree[next] : 0;
    const double top = _paddingTop + h + typical * static_cast<double>(next - n) + gapsBefore(next, count);
    if (!fits(top)) continue;
    pos = next;
    measured = h;
    measuredRows = n;
  }
  return static_cast<long>(pos);
}

ChatLayout::Point ChatLayout::prepareTypicalItem(double width) {
  if (!_typicalItem) {
    _typicalHeight = 0;
    return {0, 0};
  }
  if (justifies() && isSet(width)) {
    _typicalItem->setWidth(width);
  } else if (_resetTypicalItemDimensionsOnMeasure && isSet(_typicalItemWidth)) {
    _typicalItem->setWidth(_typicalItemWidth);
  }
  if (_resetTypicalItemDimensionsOnMeasure && isSet(_typicalItemHeight)) {
    _typicalItem->setHeight(_typicalItemHeight);
  }
  _typicalItem->validate();
  _typicalHeight = _typicalItem->height();
  return {_typicalItem->width(), _typicalHeight};
}

std::optional<double> ChatLayout::known(std::size_t index) const {
  return index < _heightCache.size() ? _heightCache[index] : std::nullopt;
}

std::optional<double> ChatLayout::cachedHeight(std::size_t index) const { return known(index); }

// Stores a measured height and tells whether it was new. Growing the cache leaves the rows in
// between empty, that is unmeasured. The tree gets the old value too, since it is corrected by the
// difference, and _cacheWrites lets the placing methods notice that something was learned.
bool ChatLayout::cacheHeight(std::size_t index, double height) {
  if (index >= _heightCache.size()) _heightCache.resize(index + 1);
  if (_heightCache[index] && same(*_heightCache[index], height)) return false;
  const auto before = _heightCache[index];
  _heightCache[index] = height;
  treeChanged(index, before, height);
  ++_cacheWrites;
  return true;
}

// One height for all included items. A set explicit height is shared out: 320 with three rows, gap
// 10 and no paddings gives (320 - 20) / 3 = 100. Otherwise the tallest item decides, unless the
// total then breaks the minimum or maximum, in which case the nearer limit is shared out.
double ChatLayout::commonHeight(const Items& items, const Bounds& bounds) const {
  std::vector<Item*> included;
  for (Item* item : items) {
    if (item && item->includeInLayout()) included.push_back(item);
  }
  const auto n = included.size();
  if (n == 0) return 0;
  const double paddings = _paddingTop + _paddingBottom;
  auto share = [&](double total) { return (total - paddings - gapsOf(n)) / static_cast<double>(n); };
  if (isSet(bounds.explicitHeight)) return share(bounds.explicitHeight);
  double tallest = 0;
  for (Item* item : included) tallest = std::max(tallest, item->height());
  const double total = tallest * static_cast<double>(n) + paddings + _gap * static_cast<double>(n - 1);
  if (total < bounds.minHeight || total > bounds.maxHeight) {
    return share(clamp(total, bounds.minHeight, bounds.maxHeight));
  }
  return tallest;
}

// Gives items with a percent height their part of what paddings, gaps and fixed items leave over.
// It reads the heights of the fixed items, so they must be validated before.
void ChatLayout::applyPercentHeights(const Items& items, const Bounds& bounds) const {
  std::vector<Item*> percentItems;
  std::size_t count = 0;
  double fixed = 0;
  double totalPercent = 0;
  for (Item* item : items) {
    if (!item || !item->includeInLayout()) continue;
    ++count;
    if (const auto percent = item->percentHeight()) {
      percentItems.push_back(item);
      totalPercent += *percent;
    } else {
      fixed += item->height();
    }
  }
  if (percentItems.empty()) return;
  fixed += gapsOf(count) + _paddingTop + _paddingBottom;
  // A sum below 100 leaves room unused: a single item of 30% gets 90 of 300, not all of it.
  totalPercent = std::max(totalPercent, 100.0);
  double available = bounds.explicitHeight;
  if (!isSet(available)) {
    // Without an explicit height there is nothing to share, so the percent items ask for their
    // minimum heights; a larger minHeight of the bounds can still give them more.
    double minimums = 0;
    for (Item* item : percentItems) minimums += item->minHeight();
    available = clamp(fixed + minimums, bounds.minHeight, bounds.maxHeight);
  }
  double leftOver = std::max(0.0, available - fixed);
  // items held at a limit leave the sharing; repeat until a pass holds none
  bool clamped = true;
  while (clamped && !percentItems.empty()) {
    clamped = false;
    for (auto it = percentItems.begin(); it != percentItems.end();) {
      Item* item = *it;
      const double percent = *item->percentHeight();
      const double share = totalPercent > 0 ? leftOver / totalPercent * percent : 0;
      const double limited = clamp(share, item->minHeight(), item->maxHeight());
      // With 300 left over, two items of 50% and a maximum of 100 on the first, its share of 150
      // is cut to 100. That leaves 200 and 50%, so the second gets 200 / 50 * 50 = 200. Another
      // pass is needed because items accepted earlier in this one were checked against the old
      // share.
      if (limited != share) {
        item->setHeight(limited);
        leftOver = std::max(0.0, leftOver - limited);
        totalPercent -= percent;
        it = percentItems.erase(it);
        clamped = true;
      } else {
        ++it;
      }
    }
  }
  for (Item* item : percentItems) {
    item->setHeight(totalPercent > 0 ? leftOver / totalPercent * *item->percentHeight() : 0);
  }
}

// ---- layout ----

ChatLayout::Result ChatLayout::layout(const Items& items, const Bounds& bounds) {
  const double sides = _paddingLeft + _paddingRight;
  const bool fixedVirtual = _useVirtualLayout && !_hasVariableItemDimensions;
  const bool variableVirtual = _useVirtualLayout && _hasVariableItemDimensions;

  // 1. the typical size
  Point typical{0, 0};
  if (_useVirtualLayout) typical = prepareTypicalItem(bounds.explicitWidth - sides);

  // 2. pending size work of the rendered items
  const bool knownWidth = isSet(bounds.explicitWidth);
  // Validating is skipped only when no measured size is needed: rows get the typical height, their
  // width follows from the explicit one, and no height is shared out.
  if (!(fixedVirtual && !_distributeHeights && justifies() && knownWidth)) {
    for (Item* item : items) {
      if (!item || !item->includeInLayout()) continue;
      if (justifies() && knownWidth) item->setWidth(bounds.explicitWidth - sides);
      item->validate();
    }
  }

  // 3. shared heights
  if (!_useVirtualLayout) applyPercentHeights(items, bounds);
  const double common = _distributeHeights ? commonHeight(items, bounds) : 0;

  // 4. cut-off items before the rendered ones
  const std::size_t before =
      fixedVirtual ? static_cast<std::size_t>(std::max(0, _beforeVirtualizedItemCount)) : 0;
  const std::size_t after =
      fixedVirtual ? static_cast<std::size_t>(std::max(0, _afterVirtualizedItemCount)) : 0;
  std::size_t entries = 0;
  for (Item* item : items) entries += !item || item->includeInLayout();
  const std::size_t count = before + entries + after;

  double y = bounds.y + _paddingTop;
  if (before > 0) {
    // Each cut-off row counts as typical height plus gap, then one gap is swapped for the first
    // gap. Three rows of 20 with gap 5 and first gap 8 take 75 + 3 = 78.
    y += static_cast<double>(before) * (typical.y + _gap);
    if (isSet(_firstGap)) y += _firstGap - _gap;
  }

  // 5. the entries, top to bottom
  _placed.clear();
  bool cacheChanged = false;
  double widest = _useVirtualLayout ? typical.x : 0;
  // Counting starts after the cut-off rows, so the first gap is not applied a second time to the
  // first rendered entry.
  std::size_t index = before;
  for (Item* item : items) {
    if (item && !item->includeInLayout()) continue;
    const double gap = gapAfter(index, count);
    if (!item) {
      const auto cached = variableVirtual ? known(index) : std::nullopt;
      y += (cached ? *cached : typical.y) + gap;
      ++index;
      continue;
    }
    item->setY(y);
    if (_distributeHeights) item->setHeight(common);
    // Comes after the shared height and so overrides it: with a fixed virtual layout, positions
    // are computed from the typical height and the rows must match it.
    if (fixedVirtual) item->setHeight(typical.y);
    const double height = item->height();
    // cacheHeight() stands on the left of || on purpose; the other way round, the first change
    // would keep all later heights from being stored.
    if (variableVirtual) cacheChanged = cacheHeight(index, height) || cacheChanged;
    y += height + gap;
    widest = std::max(widest, item->width());
    _placed.push_back(item);
    ++index;
  }

  // 6. cut-off items after them
  if (after > 0) {
    y += static_cast<double>(after) * (typical.y + _gap);
    if (isSet(_lastGap)) y += _lastGap - _gap;
  }

  // 7. and 8. sizes; an empty list has only its paddings
  Result result;
  result.contentWidth = widest + sides;
  result.viewPortWidth =
      knownWidth ? bounds.explicitWidth : clamp(result.contentWidth, bounds.minWidth, bounds.maxWidth);
  // With two or more rows, y has moved one plain gap past the last row, which is taken off. Two
  // rows of 20 with gap 5 and paddings of 3: y reaches 53, and 53 - 5 + 3 = 51.
  result.contentHeight = count == 0 ? _paddingTop + _paddingBottom : y - _gap + _paddingBottom - bounds.y;
  result.viewPortHeight = isSet(bounds.explicitHeight)
                              ? bounds.explicitHeight
                              : clamp(result.contentHeight, bounds.minHeight, bounds.maxHeight);

  // 9. short content by vertical alignment
  if (result.contentHeight < result.viewPortHeight) {
    const double spare = result.viewPortHeight - result.contentHeight;
    const double shift = _verticalAlign == VERTICAL_ALIGN_BOTTOM   ? spare
                         : _verticalAlign == VERTICAL_ALIGN_MIDDLE ? spare / 2
                                                                   : 0;
    if (shift != 0) {
      for (Item* item : _placed) item->setY(item->y() + shift);
    }
  }

  // 10. each item's side
  const double width = result.viewPortWidth;
  for (Item* item : _placed) {
    if (justifies()) {
      item->setX(bounds.x + _paddingLeft);
      item->setWidth(width - sides);
      continue;
    }
    // The percentage applies to the width between the paddings and then yields to the item's own
    // limits. For 75% of a width of 400 with paddings of 10 it is 285, and a right-aligned item
    // then starts at 400 - 10 - 285 = 105.
    if (const auto percent = item->percentWidth()) {
      const double share = clamp(*percent, 0, 100) * (width - sides) / 100;
      item->setWidth(clamp(share, item->minWidth(), item->maxWidth()));
    }
    const std::string side = item->horizontalPosition();
    if (side == HORIZONTAL_ALIGN_RIGHT) {
      item->setX(bounds.x + width - _paddingRight - item->width());
    } else if (side == HORIZONTAL_ALIGN_CENTER) {
      item->setX(bounds.x + _paddingLeft + (width - sides - item->width()) / 2);
    } else {
      item->setX(bounds.x + _paddingLeft);
    }
  }

  // 11. only what the view port shows
  if (_manageVisibility) {
    for (Item* item : _placed) {
      item->setVisible(item->y() + item->height() >= bounds.y + bounds.scrollY &&
                       item->y() < bounds.scrollY + result.viewPortHeight);
    }
  }

  // 12.
  if (justifies()) result.contentWidth = width;
  // _placed is working storage of borrowed pointers; it is emptied before listeners run, as one of
  // them may start another layout.
  _placed.clear();
  if (cacheChanged) changed();
  return result;
}

// Size of the view port before any row is built, from the typical item and the cached heights. If
// both sides are explicit, the typical item is not even touched.
ChatLayout::Point ChatLayout::measureViewPort(std::size_t itemCount, const Bounds& bounds) {
  if (!_useVirtualLayout) {
    throw std::logic_error("measureViewPort() may be called only if useVirtualLayout is true.");
  }
  const bool knownWidth = isSet(bounds.explicitWidth);
  const bool knownHeight = isSet(bounds.explicitHeight);
  if (knownWidth && knownHeight) return {bounds.explicitWidth, bounds.explicitHeight};
  const double sides = _paddingLeft + _paddingRight;
  const Point typical = prepareTypicalItem(bounds.explicitWidth - sides);

  Point size;
  if (knownHeight) {
    size.y = bounds.explicitHeight;
  } else {
    double height = 0;
    for (std::size_t i = 0; i < itemCount; ++i) {
      // Distributed heights make the single measurements meaningless for the total, so each row
      // then counts as typical.
      const auto cached = _hasVariableItemDimensions && !_distributeHeights ? known(i) : std::nullopt;
      height += cached ? *cached : typical.y;
    }
    height += gapsOf(itemCount);
    size.y = clamp(height + _paddingTop + _paddingBottom, bounds.minHeight, bounds.maxHeight);
  }
  size.x = knownWidth ? bounds.explicitWidth : clamp(typical.x + sides, bounds.minWidth, bounds.maxWidth);
  return size;
}

std::vector<std::size_t> ChatLayout::getVisibleIndicesAtScrollPosition(double, double scrollY, double width,
                                                                       double height, std::size_t itemCount) {
  if (!_useVirtualLayout) {
    throw std::logic_error(
        "getVisibleIndicesAtScrollPosition() may be called only if useVirtualLayout is true.");
  }
  const Point typical = prepareTypicalItem(width - _paddingLeft - _paddingRight);
  return indicesAt(scrollY, height, itemCount, typical);
}

// Relies on the count and the typical height from the last prepare() and measures nothing itself.
// Without virtual layout, all rows are needed.
std::vector<std::size_t> ChatLayout::visibleIndices(double scrollY, double height) const {
  if (!_useVirtualLayout) {
    std::vector<std::size_t> all(_count);
    for (std::size_t i = 0; i < _count; ++i) all[i] = i;
    return all;
  }
  return indicesAt(scrollY, height, _count, {0, typicalHeight()});
}

// Lists the rows to build, in ascending order and without holes; visibleRange() depends on that.
// Only the height of typical is used.
std::vector<std::size_t> ChatLayout::indicesAt(double scrollY, double height, std::size_t itemCount,
                                               Point typical) const {
  std::vector<std::size_t> indices;
  if (itemCount == 0) return indices;
  const double step = typical.y + _gap;
  // at least as many as a view port full of typical items; all when a step is nothing
  const auto minimum =
      step > 0 ? static_cast<std::size_t>(std::ceil(std::max(0.0, height) / step)) : itemCount;

  if (!_hasVariableItemDimensions) {
    const double total = static_cast<double>(itemCount) * typical.y + gapsOf(itemCount);
    long offset = 0;
    if (total < height && step > 0) {
      // Short content that is aligned lower starts further down, so the start index is moved back
      // by the rows that would fit into the space above it.
      const double spare = (height - total) / step;
      if (_verticalAlign == VERTICAL_ALIGN_BOTTOM) offset = static_cast<long>(std::ceil(spare));
      if (_verticalAlign == VERTICAL_ALIGN_MIDDLE) offset = static_cast<long>(std::ceil(spare / 2));
    }
    const auto last = static_cast<long>(itemCount) - 1;
    long start = step > 0 ? std::max(0L, static_cast<long>((scrollY - _paddingTop) / step)) : 0;
    start -= offset;
    // Takes one row more than the minimum, as a row can be cut off at either edge. With step 30,
    // height 100, top padding 10 and scroll 70, the minimum is 4 and the start 2, giving rows 2 to
    // 6. At the end of the list the window slides back instead of shrinking.
    const long end = std::min(start + static_cast<long>(minimum), last);
    start = std::max(0L, end - static_cast<long>(minimum));
    for (long i = start; i <= end; ++i) indices.push_back(static_cast<std::size_t>(i));
    return indices;
  }

  // rows of their own heights: the rows that meet [scrollY, bottom), found in the tree
  const double bottom = scrollY + height;
  // the first row whose end lies below scrollY, and the first whose top is at or past the bottom
  const auto first =
      static_cast<std::size_t>(std::max(0L, lastTopUpTo(scrollY, false, itemCount, typical.y)));
  // An exclusive end: the last row that starts above the bottom, plus one. With tops 0, 40, 100
  // and 130, scroll 50 and bottom 110, first is 1 and last is 3, so rows 1 and 2 are taken. The
  // limit covers the results -1 and count.
  const auto last = static_cast<std::size_t>(
      std::clamp(lastTopUpTo(bottom, true, itemCount, typical.y) + 1, 0L, static_cast<long>(itemCount)));
  for (std::size_t i = first; i < last; ++i) indices.push_back(i);
  // topped up to the minimum, first before the taken ones, then after them
  if (indices.size() < minimum && !indices.empty()) {
    const std::size_t first = indices.front();
    const std::size_t missing = minimum - indices.size();
    // If 4 rows are wanted and only 1 and 2 were taken, two are missing: row 0 goes in front, and
    // the loop further down appends row 3.
    const std::size_t from = first > missing ? first - missing : 0;
    std::vector<std::size_t> earlier;
    for (std::size_t i = from; i < first; ++i) earlier.push_back(i);
    indices.insert(indices.begin(), earlier.begin(), earlier.end());
  }
  std::size_t next = indices.empty() ? 0 : indices.back() + 1;
  while (indices.size() < minimum && next < itemCount) indices.push_back(next++);
  return indices;
}

// Scroll offset that brings a row to the wanted place in the view. The heights above it are added
// up one by one, with cached or typical values for rows not built, and heights of built rows are
// cached on the way.
ChatLayout::Point ChatLayout::getScrollPositionForIndex(std::size_t index, const Items& items, double,
                                                        double y, double width, double height) {
  Point typical{0, 0};
  if (_useVirtualLayout) typical = prepareTypicalItem(width - _paddingLeft - _paddingRight);
  const bool fixedVirtual = _useVirtualLayout && !_hasVariableItemDimensions;
  const bool variableVirtual = _useVirtualLayout && _hasVariableItemDimensions;
  const std::size_t before =
      fixedVirtual ? static_cast<std::size_t>(std::max(0, _beforeVirtualizedItemCount)) : 0;
  const std::size_t after =
      fixedVirtual ? static_cast<std::size_t>(std::max(0, _afterVirtualizedItemCount)) : 0;
  std::size_t entries = 0;
  for (Item* item : items) entries += !item || item->includeInLayout();
  const std::size_t count = std::max(before + entries + after, index + 1);

  bool cacheChanged = false;
  // the height the row at list index i counts with
  std::vector<Item*> byIndex;
  for (Item* item : items) {
    if (!item || item->includeInLayout()) byIndex.push_back(item);
  }
  auto heightAt = [&](std::size_t i) {
    if (i < before || i >= before + byIndex.size()) return typical.y;
    Item* item = byIndex[i - before];
    if (!item) {
      const auto cached = variableVirtual ? known(i) : std::nullopt;
      return cached ? *cached : typical.y;
    }
    if (fixedVirtual) {
      item->setHeight(typical.y);
      return typical.y;
    }
    if (variableVirtual) cacheChanged = cacheHeight(i, item->height()) || cacheChanged;
    return item->height();
  };

  double top = y + _paddingTop;
  for (std::size_t i = 0; i < index; ++i) {
    top += heightAt(i) +
           ((fixedVirtual && (i < before || i >= before + byIndex.size())) ? _gap : gapAfter(i, count));
  }
  const double own = heightAt(index);
  if (cacheChanged) changed();
  // For a row at 500 that is 100 high, in a view of 300, the result is 400 for middle, 300 for
  // bottom and 500 otherwise.
  if (_scrollPositionVerticalAlign == VERTICAL_ALIGN_MIDDLE) return {0, top - (height - own) / 2};
  if (_scrollPositionVerticalAlign == VERTICAL_ALIGN_BOTTOM) return {0, top - (height - own)};
  return {0, top};
}

// ---- height cache ----

void ChatLayout::resetVariableVirtualCache() {
  _heightCache.clear();
  staleTree();
}

// Forgets one row's height and, given an item, stores its current one. Listeners are called only
// in that second case, but then even if the height is the same as before.
void ChatLayout::resetVariableVirtualCacheAtIndex(std::size_t index, Item* item) {
  if (index < _heightCache.size() && _heightCache[index]) {
    // Must run before the entry is emptied, since the tree is corrected by the old height.
    treeChanged(index, _heightCache[index], std::nullopt);
    _heightCache[index].reset();
  }
  if (!item) return;
  cacheHeight(index, item->height());
  changed();
}

void ChatLayout::addToVariableVirtualCacheAtIndex(std::size_t index, Item* item) {
  // insert() needs a position inside the vector, so missing entries up to index are filled in as
  // unmeasured.
  if (index > _heightCache.size()) _heightCache.resize(index);
  _heightCache.insert(_heightCache.begin() + static_cast<std::ptrdiff_t>(index),
                      item ? std::optional<double>(item->height()) : std::nullopt);
  // All later rows have moved by one, which single corrections cannot express, so the tree is
  // given up as a whole.
  staleTree();
}

void ChatLayout::removeFromVariableVirtualCacheAtIndex(std::size_t index) {
  if (index < _heightCache.size())
    _heightCache.erase(_heightCache.begin() + static_cast<std::ptrdiff_t>(index));
  staleTree();
}

}  // namespace tessilon

namespace tessilon {

// ---- as a list's layout ----

std::string ChatLayout::DisplayItem::horizontalPosition() const {
  // Display objects that are not list rows have no side of their own and go to the left.
  const auto* row = dynamic_cast<const platform::ui::ListItemRenderer*>(_object);
  return row ? row->horizontalPosition() : HORIZONTAL_ALIGN_LEFT;
}

// Stores the row count that itemTop(), contentHeight(), visibleIndices() and placeRows() work
// with, so it has to be called again whenever rows are added or removed.
void ChatLayout::prepare(std::size_t count, double width) {
  _count = count;
  _width = width;
  if (_useVirtualLayout) (void)prepareTypicalItem(width - _paddingLeft - _paddingRight);
}

double ChatLayout::itemHeight(std::size_t index) const {
  const auto cached = _hasVariableItemDimensions ? known(index) : std::nullopt;
  return cached ? *cached : typicalHeight();
}

double ChatLayout::itemTop(std::size_t index) const { return topOf(index, _count, typicalHeight()); }

double ChatLayout::contentHeight() const {
  // Needed for more than speed: with no rows, _count - 1 would wrap around.
  if (_count == 0) return _paddingTop + _paddingBottom;
  return topOf(_count, _count, typicalHeight()) - gapAfter(_count - 1, _count) + _paddingBottom;
}

// A half-open range: rows 2 to 6 come back as {2, 7}, and {0, 0} means none.
std::pair<std::size_t, std::size_t> ChatLayout::visibleRange(double top, double bottom) const {
  const auto indices = visibleIndices(top, bottom - top);
  if (indices.empty()) return {0, 0};
  return {indices.front(), indices.back() + 1};
}

// Positions the built rows and returns whether a height was learned, in which case tops and
// content height read earlier may be out of date.
bool ChatLayout::placeRows(const std::map<std::size_t, std::shared_ptr<platform::ui::ListItemRenderer>>& rows,
                           double width, double scroll, double viewHeight) {
  if (_useVirtualLayout && _hasVariableItemDimensions && !_distributeHeights)
    return placeBuiltRows(rows, width, scroll, viewHeight);
  // every row of the list, the built ones present; the rest cost one addition each
  _rowItems.clear();
  _rowItems.reserve(rows.size());
  // All wrappers are created before any address is taken below, as a growing vector would move
  // them.
  for (const auto& [index, renderer] : rows) _rowItems.emplace_back(*renderer);
  _entries.assign(_count, nullptr);
  std::size_t k = 0;
  for (const auto& [index, renderer] : rows) {
    if (index < _count) _entries[index] = &_rowItems[k];
    // Advances for skipped rows too, because _rowItems holds a wrapper for each renderer, whatever
    // its index.
    ++k;
  }
  Bounds bounds;
  bounds.scrollY = scroll;
  bounds.explicitWidth = width;
  bounds.explicitHeight = viewHeight;
  // layout() does not return whether it learned heights, so the write counter is compared instead.
  const std::uint64_t before = _cacheWrites;
  (void)layout(_entries, bounds);
  _entries.clear();
  return _cacheWrites != before;
}

bool ChatLayout::placeBuiltRows(
    const std::map<std::size_t, std::shared_ptr<platform::ui::ListItemRenderer>>& rows, double width,
    double scroll, double viewHeight) {
  // What layout() does for a list's window, with the rows not built read from the tree
  // instead of walked: the cost follows the built rows, not the conversation.
  const std::uint64_t writes = _cacheWrites;
  const double sides = _paddingLeft + _paddingRight;
  (void)prepareTypicalItem(width - sides);
  const bool knownWidth = isSet(width);
  _rowItems.clear();
  // Room for all rows is reserved up front, so the reference to each new wrapper stays valid while
  // it is measured.
  _rowItems.reserve(rows.size());
  // top to bottom, each built row measured before the next one's top is read
  for (const auto& [index, renderer] : rows) {
    if (index >= _count) continue;
    auto& item = _rowItems.emplace_back(*renderer);
    if (!item.includeInLayout()) {
      _rowItems.pop_back();
      continue;
    }
    if (justifies() && knownWidth) item.setWidth(width - sides);
    item.validate();
    // The map runs in ascending order, so this top already contains the heights just measured
    // above it: if row 3 turns out to be 50 instead of a typical 20, row 4 starts 30 lower.
    item.setY(topOf(index, _count, _typicalHeight));
    (void)cacheHeight(index, item.height());
  }
  // Read only after all built rows are measured, otherwise the alignment would use outdated
  // heights.
  const double content = contentHeight();
  if (content < viewHeight) {
    const double spare = viewHeight - content;
    const double shift = _verticalAlign == VERTICAL_ALIGN_BOTTOM   ? spare
                         : _verticalAlign == VERTICAL_ALIGN_MIDDLE ? spare / 2
                                                                   : 0;
    if (shift != 0) {
      for (auto& item : _rowItems) item.setY(item.y() + shift);
    }
  }
  const double w = knownWidth ? width : 0;
  for (auto& item : _rowItems) {
    if (justifies()) {
      item.setX(_paddingLeft);
      item.setWidth(w - sides);
    } else {
      if (const auto percent = item.percentWidth()) {
        item.setWidth(clamp(clamp(*percent, 0, 100) * (w - sides) / 100, item.minWidth(), item.maxWidth()));
      }
      const std::string side = item.horizontalPosition();
      if (side == HORIZONTAL_ALIGN_RIGHT) {
        item.setX(w - _paddingRight - item.width());
      } else if (side == HORIZONTAL_ALIGN_CENTER) {
        item.setX(_paddingLeft + (w - sides - item.width()) / 2);
      } else {
        item.setX(_paddingLeft);
      }
    }
    // A row that just touches the upper edge still counts as visible, one that starts exactly at
    // the lower edge does not.
    if (_manageVisibility)
      item.setVisible(item.y() + item.height() >= scroll && item.y() < scroll + viewHeight);
  }
  // Emptied before changed(), because a listener may place rows again and would use the same
  // storage.
  _rowItems.clear();
  const bool differed = _cacheWrites != writes;
  if (differed) changed();
  return differed;
}

void ChatLayout::rowsInserted(std::size_t index, std::size_t count) {
  // Inserting at the same index each time pushes the earlier ones down, which leaves count
  // unmeasured rows in a block. _count is not touched here; prepare() brings the new number.
  for (std::size_t i = 0; i < count; ++i) addToVariableVirtualCacheAtIndex(index);
}

void ChatLayout::rowsRemoved(std::size_t index, std::size_t count) {
  // The index stays the same because the following rows move up: removing rows 5 to 7 means
  // removing index 5 three times.
  for (std::size_t i = 0; i < count; ++i) removeFromVariableVirtualCacheAtIndex(index);
}

}  // namespace tessilon
