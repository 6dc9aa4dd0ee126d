// Speed of the drop rules and the computer's choice. The game waits 700 to 1400 ms
// before a computer move for show; the search itself must stay far below 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "tessilon/model/ai/AIController.h"
#include "tessilon/model/ai/AIFactory.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/util/BoardUtil.h"

namespace tessilon {
namespace {

struct Lcg {
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
  double operator()() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
};

// The shipped board with about half of its 55 free fields filled with small numbers.
BoardPtr halfFilledBoard() {
  auto board = std::make_shared<BoardVO>();
  std::int32_t id = 0;
  for (std::size_t r = 0; r < Constants::BOARD_LAYOUT.size(); ++r) {
    for (std::size_t c = 0; c < Constants::BOARD_LAYOUT[r].size(); ++c) {
      const auto& f = Constants::BOARD_LAYOUT[r][c];
      board->addCoin(
          std::make_shared<CoinVO>(++id, static_cast<int>(r), static_cast<int>(c), f.number, f.type));
    }
  }
  Lcg random;
  int filled = 0;
  for (const auto& field : board->coins) {
    if (field->holdsNumber() || random() < 0.5) continue;
    field->type = CoinType::TYPE_BOARD_NUMBER;
    field->number = 1 + static_cast<int>(random() * 12);
    if (++filled == 27) break;
  }
  return board;
}

std::vector<CoinPtr> fullHand() {
  std::vector<CoinPtr> hand;
  for (int n : {3, 7, 12, 5, 24})
    hand.push_back(std::make_shared<CoinVO>(100 + n, 0, 0, n, CoinType::TYPE_PLAYER_NUMBER));
  return hand;
}

// Every legal drop of a full hand: each free field against each tile.
void BM_AllLegalDrops(benchmark::State& state) {
  const auto mode = static_cast<std::int32_t>(state.range(0));
  const auto board = halfFilledBoard();
  const auto hand = fullHand();
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const auto& field : board->coins) {
      const auto pairs = BoardUtil::getValidNeighborPairs(*board, *field, mode);
      if (pairs.empty()) continue;
      for (const auto& coin : hand) hits += BoardUtil::getDropHitsOfNeighbors(pairs, coin, field).size();
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_AllLegalDrops)
    ->Arg(GameMode::CLASSIC)
    ->Arg(GameMode::EXTENDED)
    ->Arg(GameMode::MINIMAL)
    ->Unit(benchmark::kMicrosecond);

// The hardest offered computer's choice: every move ranked, shuffled and the best taken.
void BM_HardComputerChoice(benchmark::State& state) {
  const auto mode = static_cast<std::int32_t>(state.range(0));
  const auto board = halfFilledBoard();
  const auto hand = fullHand();
  auto ai = AIFactory::getAIController(4);
  Lcg random;
  ai->setRandomSource([&random] { return random(); });
  ai->setPlayer(std::make_shared<PlayerVO>());
  std::size_t moves = 0;
  for (auto _ : state) {
    auto all = ai->calculatePossibleMoves(*board, hand, mode);
    const auto best = std::max_element(all.begin(), all.end(),
                                       [](const auto& a, const auto& b) { return a.result < b.result; });
    benchmark::DoNotOptimize(best);
    moves = all.size();
  }
  state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_HardComputerChoice)
    ->Arg(GameMode::CLASSIC)
    ->Arg(GameMode::EXTENDED)
    ->Arg(GameMode::MINIMAL)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessilon
