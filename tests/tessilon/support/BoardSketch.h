#pragma once

#include <string>
#include <vector>

#include "tessilon/model/vo/BoardVO.h"

namespace tessilon::test {

/// Builds a board from 13 rows of space-separated fields: "." empty, "2x" and "3x"
/// double and triple, "+", "-", "*", "/" operator fields, a number for a field that
/// holds one (drop-enabled). Ids are the field indices + 1, so they are unique.
BoardPtr sketchBoard(const std::vector<std::string>& rows);

/// An empty board of plain fields with numbers at the given positions.
struct Placed {
  int row;
  int column;
  int number;
};
BoardPtr boardWith(const std::vector<Placed>& numbers);

/// The shipped start layout in sketch form.
const std::vector<std::string>& standardSketch();

}  // namespace tessilon::test
