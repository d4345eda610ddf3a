/*
 * Collects the anchors inside a symbol instance as document points, working down through symbols
 * nested in its definition. At each level the instance's matrix is combined with the one passed
 * in, the definition's art is listed, nested instances are handled by recursion and the anchors of
 * paths are transformed and appended.
 */
#include "tracewise/toolbase/SymbolAnchors.h"

#include <algorithm>

#include "host/PaintSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/shell/ImportTable.h"

namespace tracewise {

namespace {

const HostSymbolSuite* symbols() {
  return static_cast<const HostSymbolSuite*>(gHeldSuites[kSymbolSlot]);
}

// Everything below `art`, containers and what they hold, in document order.
void descendants(HostArtHandle art, std::vector<HostArtHandle>& out) {
  for (HostArtHandle c : pluginbase::artChildren(art)) {
    out.push_back(c);
    descendants(c, out);
  }
}

}  // namespace

// Appends to points without clearing them, which lets the recursion share one list. An instance
// whose matrix, symbol or definition cannot be read adds nothing.
void collectSymbolInstanceArt(HostArtHandle instance, std::vector<HostRealPoint>& points,
                              const HostRealMatrix& matrix) {
  const HostSymbolSuite* sym = symbols();
  if (sym == nullptr || sAIRealMath == nullptr || sAIPath == nullptr) return;
  HostRealMatrix own{}, m{};
  if (sym->GetInstanceMatrix(instance, &own) != 0) return;
  // A definition's art is stored apart from its placement, so m applies this instance's own matrix
  // together with that of the enclosing instances.
  sAIRealMath->MatrixConcat(&own, &matrix, &m);
  HostPatternHandle symbol = nullptr;
  HostArtHandle definition = nullptr;
  if (sym->GetSymbolOfInstance(instance, &symbol) != 0 || symbol == nullptr ||
      sym->GetSymbolDefinition(symbol, &definition) != 0 || definition == nullptr)
    return;
  // The definition itself is included, since it may be a path or an instance and not a container.
  std::vector<HostArtHandle> below{definition};
  descendants(definition, below);
  for (HostArtHandle a : below)
    if (pluginbase::artType(a) == hostart::kSymbol) collectSymbolInstanceArt(a, points, m);
  std::vector<HostArtHandle> paths;
  int16_t most = 0;
  for (HostArtHandle a : below) {
    int16_t n = 0;
    if (pluginbase::artType(a) != hostart::kPath || sAIPath->GetPathSegmentCount(a, &n) != 0)
      continue;
    paths.push_back(a);
    most = (std::max)(most, n);
  }
  // One buffer sized for the longest path serves all of them.
  std::vector<HostPathSegment> s(static_cast<size_t>(most));
  for (HostArtHandle path : paths) {
    int16_t n = 0;
    if (sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0 ||
        sAIPath->GetPathSegments(path, 0, n, s.data()) != 0)
      continue;
    for (int16_t i = 0; i < n; ++i) {
      // The path and symbol suites both answer stored (artwork) coordinates: the anchor
      // goes through the matrix as it is, giving the artwork point the tools snap to.
      const HostRealPoint p = s[static_cast<size_t>(i)].p;
      HostRealPoint q{};
      sAIRealMath->TransformPoint(&m, &p, &q);
      points.push_back(q);
    }
  }
}

}  // namespace tracewise
