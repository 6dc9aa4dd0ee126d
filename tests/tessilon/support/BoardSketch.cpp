/*
 * Builds test boards from rows of text, so that a layout can be read in the test itself.
 * sketchBoard turns tokens into tiles in index order, boardWith starts from an all-empty sketch
 * and writes numbers into it, and standardSketch supplies ready rows for sketchBoard.
 */
#include "tessilon/support/BoardSketch.h"

#include <sstream>
#include <stdexcept>

#include "tessilon/model/constants/CoinType.h"

namespace tessilon::test {

BoardPtr sketchBoard(const std::vector<std::string>& rows) {
  if (rows.size() != BoardVO::NUM_ROWS) throw std::invalid_argument("a sketch needs 13 rows");
  auto board = std::make_shared<BoardVO>();
  for (int r = 0; r < BoardVO::NUM_ROWS; ++r) {
    std::istringstream in(rows[static_cast<std::size_t>(r)]);
    std::string token;
    int c = 0;
    while (in >> token) {
      auto coin = std::make_shared<CoinVO>(static_cast<std::int32_t>(board->coins.size() + 1), r, c, 0,
                                           CoinType::TYPE_EMPTY);
      if (token == "2x")
        coin->type = CoinType::TYPE_2X;
      else if (token == "3x")
        coin->type = CoinType::TYPE_3X;
      else if (token == "+")
        coin->type = CoinType::TYPE_PLUS;
      else if (token == "-")
        coin->type = CoinType::TYPE_MINUS;
      else if (token == "*")
        coin->type = CoinType::TYPE_MULTIPLY;
      else if (token == "/")
        coin->type = CoinType::TYPE_DIVIDE;
      else if (token != ".") {
        coin->type = CoinType::TYPE_BOARD_NUMBER;
        // Any token not recognised above ends up here, and std::stoi throws for text that does not
        // start with a number, so a mistyped symbol stops the test.
        coin->number = std::stoi(token);
        coin->dropEnabled = true;
      }
      board->addCoin(coin);
      ++c;
    }
    // A row that is too short or too long would shift the index of the fields after it, so lookups
    // by row and column would hit the wrong tiles.
    if (c != BoardVO::columnsInRow(r))
      throw std::invalid_argument("row " + std::to_string(r) + " has wrong width");
  }
  return board;
}

BoardPtr boardWith(const std::vector<Placed>& numbers) {
  std::vector<std::string> rows;
  rows.reserve(BoardVO::NUM_ROWS);
  // The widths of five and four must agree with columnsInRow, or sketchBoard throws.
  for (int r = 0; r < BoardVO::NUM_ROWS; ++r) rows.emplace_back(r % 2 == 0 ? ". . . . ." : ". . . .");
  auto board = sketchBoard(rows);
  for (const auto& p : numbers) {
    // getCoinAt returns null off the board, so callers must pass real positions; row 1, column 4
    // is not one.
    auto coin = board->getCoinAt(p.row, p.column);
    coin->type = CoinType::TYPE_BOARD_NUMBER;
    coin->number = p.number;
    coin->dropEnabled = true;
  }
  return board;
}

const std::vector<std::string>& standardSketch() {
  static const std::vector<std::string> rows{
      "3x - 2x + 3x",  //
      ". . . .",       //
      ". . . . .",     //
      "+ . . -",       //
      ". - 1 + .",     //
      ". . 2 .",       //
      "2x . . . 2x",   //
      ". 3 . .",       //
      ". + 4 - .",     //
      "- . . +",       //
      ". . . . .",     //
      ". . . .",       //
      "3x + 2x - 3x",  //
  };
  return rows;
}

}  // namespace tessilon::test
