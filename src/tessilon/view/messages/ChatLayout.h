#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/ui/VirtualLayout.h"

namespace tessilon {

/// Lays chat bubbles out one below the other, each bubble choosing its own side:
/// one that says "right" goes against the right edge, "center" in the middle, any
/// other against the left. Virtual: only the bubbles in and near the view are
/// rendered; the rest count with the height they had when last rendered (a cache
/// by index) or, never measured, with the typical item's height.
///
/// Every property setter but setScrollPositionVerticalAlign() tells the change
/// listeners when the value really changes, and so does a layout pass that finds a
/// bubble's height differing from its cached one.
///
/// As a list's layout (platform::ui::VirtualLayout) it measures the rows the list has
/// built: their heights go into the cache, the rows not built count as above, and the
/// rows in view are the ones getVisibleIndicesAtScrollPosition() names.
class ChatLayout : public platform::ui::VirtualLayout {
 public:
  static constexpr const char* VERTICAL_ALIGN_TOP = "top";
  static constexpr const char* VERTICAL_ALIGN_MIDDLE = "middle";
  static constexpr const char* VERTICAL_ALIGN_BOTTOM = "bottom";
  static constexpr const char* HORIZONTAL_ALIGN_LEFT = "left";
  static constexpr const char* HORIZONTAL_ALIGN_CENTER = "center";
  static constexpr const char* HORIZONTAL_ALIGN_RIGHT = "right";
  static constexpr const char* HORIZONTAL_ALIGN_JUSTIFY = "justify";

  static constexpr double UNSET = std::numeric_limits<double>::quiet_NaN();
  static constexpr double UNLIMITED = std::numeric_limits<double>::infinity();

  /// What the layout needs of a laid-out object.
  class Item {
   public:
    virtual ~Item() = default;
    [[nodiscard]] virtual double x() const = 0;
    [[nodiscard]] virtual double y() const = 0;
    [[nodiscard]] virtual double width() const = 0;
    [[nodiscard]] virtual double height() const = 0;
    virtual void setX(double value) = 0;
    virtual void setY(double value) = 0;
    virtual void setWidth(double value) = 0;
    virtual void setHeight(double value) = 0;
    virtual void setVisible(bool visible) = 0;
    /// An excluded item is neither placed, nor counted, nor validated.
    [[nodiscard]] virtual bool includeInLayout() const { return true; }
    /// "right", "center" or anything else for the left.
    [[nodiscard]] virtual std::string horizontalPosition() const { return HORIZONTAL_ALIGN_LEFT; }
    // layout data
    [[nodiscard]] virtual std::optional<double> percentWidth() const { return std::nullopt; }
    [[nodiscard]] virtual std::optional<double> percentHeight() const { return std::nullopt; }
    [[nodiscard]] virtual double minWidth() const { return 0; }
    [[nodiscard]] virtual double maxWidth() const { return UNLIMITED; }
    [[nodiscard]] virtual double minHeight() const { return 0; }
    [[nodiscard]] virtual double maxHeight() const { return UNLIMITED; }
    /// Runs pending size work before the size is read.
    virtual void validate() {}
  };

  /// A display object as a laid-out item; a list row also tells its side.
  class DisplayItem : public Item {
   public:
    explicit DisplayItem(platform::display::DisplayObject& object) : _object(&object) {}
    void reset(platform::display::DisplayObject& object) { _object = &object; }
    [[nodiscard]] double x() const override { return _object->x(); }
    [[nodiscard]] double y() const override { return _object->y(); }
    [[nodiscard]] double width() const override { return _object->width(); }
    [[nodiscard]] double height() const override { return _object->height(); }
    void setX(double value) override { _object->setX(value); }
    void setY(double value) override { _object->setY(value); }
    void setWidth(double value) override { _object->setWidth(value); }
    void setHeight(double value) override { _object->setHeight(value); }
    void setVisible(bool visible) override { _object->setVisible(visible); }
    [[nodiscard]] std::string horizontalPosition() const override;

   private:
    platform::display::DisplayObject* _object;  ///< not owned
  };

  /// The view port as the list hands it.
  struct Bounds {
    double x = 0;
    double y = 0;
    double scrollX = 0;
    double scrollY = 0;
    double explicitWidth = UNSET;
    double explicitHeight = UNSET;
    double minWidth = 0;
    double minHeight = 0;
    double maxWidth = UNLIMITED;
    double maxHeight = UNLIMITED;
  };
  struct Result {
    double contentWidth = 0;
    double contentHeight = 0;
    double viewPortWidth = 0;
    double viewPortHeight = 0;
  };
  struct Point {
    double x = 0;
    double y = 0;
  };
  /// Entries in list order; nullptr stands for an item that is not rendered.
  using Items = std::vector<Item*>;
  using ChangeListener = std::function<void()>;

  // change listeners
  std::uint64_t addChangeListener(ChangeListener listener);
  void removeChangeListener(std::uint64_t id);

  // properties
  [[nodiscard]] double gap() const { return _gap; }
  void setGap(double value) { set(_gap, value); }
  [[nodiscard]] double firstGap() const { return _firstGap; }
  void setFirstGap(double value) { set(_firstGap, value); }
  [[nodiscard]] double lastGap() const { return _lastGap; }
  void setLastGap(double value) { set(_lastGap, value); }
  /// All four paddings; reads as the top one.
  [[nodiscard]] double padding() const { return _paddingTop; }
  void setPadding(double value);
  [[nodiscard]] double paddingTop() const { return _paddingTop; }
  void setPaddingTop(double value) { set(_paddingTop, value); }
  [[nodiscard]] double paddingRight() const { return _paddingRight; }
  void setPaddingRight(double value) { set(_paddingRight, value); }
  [[nodiscard]] double paddingBottom() const { return _paddingBottom; }
  void setPaddingBottom(double value) { set(_paddingBottom, value); }
  [[nodiscard]] double paddingLeft() const { return _paddingLeft; }
  void setPaddingLeft(double value) { set(_paddingLeft, value); }
  [[nodiscard]] const std::string& verticalAlign() const { return _verticalAlign; }
  void setVerticalAlign(const std::string& value) { set(_verticalAlign, value); }
  [[nodiscard]] const std::string& horizontalAlign() const { return _horizontalAlign; }
  void setHorizontalAlign(const std::string& value) { set(_horizontalAlign, value); }
  [[nodiscard]] bool useVirtualLayout() const { return _useVirtualLayout; }
  void setUseVirtualLayout(bool value) { set(_useVirtualLayout, value); }
  [[nodiscard]] bool hasVariableItemDimensions() const { return _hasVariableItemDimensions; }
  void setHasVariableItemDimensions(bool value) { set(_hasVariableItemDimensions, value); }
  [[nodiscard]] bool distributeHeights() const { return _distributeHeights; }
  void setDistributeHeights(bool value) { set(_distributeHeights, value); }
  [[nodiscard]] bool manageVisibility() const { return _manageVisibility; }
  void setManageVisibility(bool value) { set(_manageVisibility, value); }
  [[nodiscard]] int beforeVirtualizedItemCount() const { return _beforeVirtualizedItemCount; }
  void setBeforeVirtualizedItemCount(int value) { set(_beforeVirtualizedItemCount, value); }
  [[nodiscard]] int afterVirtualizedItemCount() const { return _afterVirtualizedItemCount; }
  void setAfterVirtualizedItemCount(int value) { set(_afterVirtualizedItemCount, value); }
  /// Stands for the items not rendered; not owned, and may be none.
  [[nodiscard]] Item* typicalItem() const { return _typicalItem; }
  void setTypicalItem(Item* item);
  [[nodiscard]] bool resetTypicalItemDimensionsOnMeasure() const {
    return _resetTypicalItemDimensionsOnMeasure;
  }
  void setResetTypicalItemDimensionsOnMeasure(bool value) {
    set(_resetTypicalItemDimensionsOnMeasure, value);
  }
  [[nodiscard]] double typicalItemWidth() const { return _typicalItemWidth; }
  void setTypicalItemWidth(double value) { set(_typicalItemWidth, value); }
  [[nodiscard]] double typicalItemHeight() const { return _typicalItemHeight; }
  void setTypicalItemHeight(double value) { set(_typicalItemHeight, value); }
  [[nodiscard]] const std::string& scrollPositionVerticalAlign() const {
    return _scrollPositionVerticalAlign;
  }
  /// Tells no listener: it changes no placement.
  void setScrollPositionVerticalAlign(const std::string& value) { _scrollPositionVerticalAlign = value; }
  [[nodiscard]] bool requiresLayoutOnScroll() const { return _manageVisibility || _useVirtualLayout; }

  // layout
  /// Places the items and says how large content and view port are.
  Result layout(const Items& items, const Bounds& bounds);
  /// The view-port size (x width, y height) for that many items. Virtual layout only:
  /// throws std::logic_error otherwise.
  [[nodiscard]] Point measureViewPort(std::size_t itemCount, const Bounds& bounds);
  /// The ascending indices to render at that scroll position. Virtual layout only:
  /// throws std::logic_error otherwise.
  [[nodiscard]] std::vector<std::size_t> getVisibleIndicesAtScrollPosition(double scrollX, double scrollY,
                                                                           double width, double height,
                                                                           std::size_t itemCount);
  /// The scroll position that shows the item at `index`, aligned by
  /// scrollPositionVerticalAlign(); not held to the scroll range.
  [[nodiscard]] Point getScrollPositionForIndex(std::size_t index, const Items& items, double x, double y,
                                                double width, double height);

  // height cache
  void resetVariableVirtualCache();
  /// Forgets the entry; given an item, stores its height there and tells the listeners.
  void resetVariableVirtualCacheAtIndex(std::size_t index, Item* item = nullptr);
  /// Inserts an entry (the item's height, or unmeasured); later entries move up one index.
  void addToVariableVirtualCacheAtIndex(std::size_t index, Item* item = nullptr);
  /// Removes the entry; later entries move down one index.
  void removeFromVariableVirtualCacheAtIndex(std::size_t index);
  /// The cached height at `index`; none when unmeasured.
  [[nodiscard]] std::optional<double> cachedHeight(std::size_t index) const;

  // as a list's layout
  void prepare(std::size_t count, double width) override;
  [[nodiscard]] double contentHeight() const override;
  [[nodiscard]] double itemTop(std::size_t index) const override;
  [[nodiscard]] double itemHeight(std::size_t index) const override;
  [[nodiscard]] std::pair<std::size_t, std::size_t> visibleRange(double top, double bottom) const override;
  [[nodiscard]] bool sizesRows() const override { return false; }
  bool placeRows(const std::map<std::size_t, std::shared_ptr<platform::ui::ListItemRenderer>>& rows,
                 double width, double scroll, double viewHeight) override;
  void rowsInserted(std::size_t index, std::size_t count) override;
  void rowsRemoved(std::size_t index, std::size_t count) override;

 private:
  template <class T>
  void set(T& field, const T& value) {
    if (same(field, value)) return;
    field = value;
    changed();
  }
  [[nodiscard]] static bool same(double a, double b) { return a == b || (a != a && b != b); }
  template <class T>
  [[nodiscard]] static bool same(const T& a, const T& b) {
    return a == b;
  }
  void changed();

  /// The gap after list index i of `count`.
  [[nodiscard]] double gapAfter(std::size_t i, std::size_t count) const;
  /// Prepares the typical item for `width`; its size, or 0 x 0 without one.
  Point prepareTypicalItem(double width);
  /// The sum of `count` gaps of a run of `count` items, with first and last gap in place.
  [[nodiscard]] double gapsOf(std::size_t count) const;
  [[nodiscard]] double commonHeight(const Items& items, const Bounds& bounds) const;
  void applyPercentHeights(const Items& items, const Bounds& bounds) const;
  [[nodiscard]] bool justifies() const { return _horizontalAlign == HORIZONTAL_ALIGN_JUSTIFY; }
  /// Stores a rendered item's height in the cache; whether it differed.
  bool cacheHeight(std::size_t index, double height);
  /// Which indices the list shows between top and bottom; const for the list's reads.
  [[nodiscard]] std::vector<std::size_t> visibleIndices(double scrollY, double height) const;
  [[nodiscard]] std::vector<std::size_t> indicesAt(double scrollY, double height, std::size_t itemCount,
                                                   Point typical) const;
  [[nodiscard]] std::optional<double> known(std::size_t index) const;

  double _gap = 0;
  double _firstGap = UNSET;
  double _lastGap = UNSET;
  double _paddingTop = 0;
  double _paddingRight = 0;
  double _paddingBottom = 0;
  double _paddingLeft = 0;
  std::string _verticalAlign = VERTICAL_ALIGN_TOP;
  std::string _horizontalAlign = HORIZONTAL_ALIGN_LEFT;
  bool _useVirtualLayout = true;
  bool _hasVariableItemDimensions = false;
  bool _distributeHeights = false;
  bool _manageVisibility = false;
  int _beforeVirtualizedItemCount = 0;
  int _afterVirtualizedItemCount = 0;
  Item* _typicalItem = nullptr;  ///< not owned
  bool _resetTypicalItemDimensionsOnMeasure = false;
  double _typicalItemWidth = UNSET;
  double _typicalItemHeight = UNSET;
  std::string _scrollPositionVerticalAlign = VERTICAL_ALIGN_MIDDLE;

  /// The typical height as last prepared: the const reads come many times a frame, and
  /// asking the item would measure it each time.
  [[nodiscard]] double typicalHeight() const { return _typicalHeight; }

  /// The top of row `index` of `count` rows (`count` for the end after the last gap),
  /// unmeasured rows counted `typical` high: the measured heights come from a Fenwick
  /// tree, the rest and the gaps are counted, so it costs log(count).
  [[nodiscard]] double topOf(std::size_t index, std::size_t count, double typical) const;
  /// The last k in [0, count] whose top (as topOf) is at most `y` (`strict`: below it);
  /// -1 when none is. A walk down the tree, log(count).
  [[nodiscard]] long lastTopUpTo(double y, bool strict, std::size_t count, double typical) const;
  /// The gaps after rows 0 .. k-1 of `count`.
  [[nodiscard]] double gapsBefore(std::size_t k, std::size_t count) const;
  /// Builds the tree over `count` rows when it is not built for that many.
  void buildTree(std::size_t count) const;
  /// Keeps the tree in step with a changed cache entry (no rebuild).
  void treeChanged(std::size_t index, std::optional<double> before, std::optional<double> after);
  /// Entries moved: the tree is built again when next needed.
  void staleTree() const { _treeRows = NO_TREE; }
  /// The fast placement of the rows a list built (variable heights, virtual).
  bool placeBuiltRows(const std::map<std::size_t, std::shared_ptr<platform::ui::ListItemRenderer>>& rows,
                      double width, double scroll, double viewHeight);

  static constexpr std::size_t NO_TREE = static_cast<std::size_t>(-1);
  std::vector<std::optional<double>> _heightCache;   ///< by item index; none: unmeasured
  double _typicalHeight = 0;                         ///< from prepareTypicalItem()
  mutable std::vector<double> _heightTree;           ///< Fenwick sums of measured heights, 1-based
  mutable std::vector<std::uint32_t> _measuredTree;  ///< Fenwick counts of measured rows
  mutable std::size_t _treeRows = NO_TREE;           ///< rows the trees are built for
  std::size_t _count = 0;                            ///< rows of the list, from prepare()
  double _width = UNSET;                             ///< the list's width, from prepare()
  std::uint64_t _cacheWrites = 0;                    ///< counts heights that changed
  std::vector<DisplayItem> _rowItems;                ///< reused by placeRows()
  Items _entries;                                    ///< reused by placeRows()
  std::vector<Item*> _placed;                        ///< scratch list of one pass, kept for its capacity
  std::map<std::uint64_t, ChangeListener> _listeners;
  std::uint64_t _nextListener = 0;
};

}  // namespace tessilon
