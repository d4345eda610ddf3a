// Combine Point Text's row forming over 10^2 to 10^4 point texts: every later piece compared
// with each row's opening piece (the scan), beside the height index, which gives the same
// rows in the same order (checked before timing). Pieces: lines of words on a page, the
// lines 14 pt apart, a few words a little raised or of another slant. The index is timed
// twice: the two rows' ratio is the run's noise floor. The index runs to 10^5 as well.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "pathmend/text/CombinePointText.h"

namespace {

using pathmend::PointPiece;

std::vector<PointPiece> page(int count) {
  std::mt19937 rng(static_cast<unsigned>(count));
  std::uniform_int_distribution<int> odd(0, 19);
  std::vector<PointPiece> pieces(static_cast<size_t>(count));
  const int perLine = 12;
  for (int i = 0; i < count; ++i) {
    PointPiece& p = pieces[static_cast<size_t>(i)];
    const int line = i / perLine, word = i % perLine;
    p.groupPosition = {word * 40.0, -line * 14.0 + (odd(rng) == 0 ? 4 : 0)};
    if (odd(rng) == 1) p.matrix = {1, 0, 0.2, 1, 0, 0};
    p.width = 30;
    p.glyphCount = 5;
    p.fontSize = 12;
  }
  // Input order as a drawing would hold it: shuffled.
  std::shuffle(pieces.begin(), pieces.end(), rng);
  return pieces;
}

std::vector<PointPiece*> pointers(std::vector<PointPiece>& pieces) {
  std::vector<PointPiece*> out;
  for (PointPiece& p : pieces) out.push_back(&p);
  return out;
}

template <std::vector<pathmend::TextRow> (*Form)(const std::vector<PointPiece*>&)>
void BM_Rows(benchmark::State& state) {
  std::vector<PointPiece> pieces = page(static_cast<int>(state.range(0)));
  const std::vector<PointPiece*> all = pointers(pieces);
  // Checked against the scan up to 10^4 (the scan's square growth makes 10^5 take minutes).
  if (state.range(0) <= 10000) {
    const auto a = pathmend::rowsByScan(all), b = pathmend::rowsByIndex(all);
    if (a.size() != b.size()) std::abort();
    for (size_t r = 0; r < a.size(); ++r)
      if (a[r].pieces != b[r].pieces) std::abort();
  }
  size_t rows = 0;
  for (auto _ : state) {
    const auto formed = Form(all);
    rows = formed.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_RowsByScan(benchmark::State& s) { BM_Rows<pathmend::rowsByScan>(s); }
void BM_RowsByIndex(benchmark::State& s) { BM_Rows<pathmend::rowsByIndex>(s); }
void BM_RowsByIndexAgain(benchmark::State& s) { BM_Rows<pathmend::rowsByIndex>(s); }

BENCHMARK(BM_RowsByScan)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
// The index also at 10^5, where both 10^4 and 10^5 lie beyond the caches.
BENCHMARK(BM_RowsByIndex)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowsByIndexAgain)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
