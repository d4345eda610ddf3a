// The action "brivel_seekswap_select" played back: the art of one kind in one scope
// (the document, the current artboard, the current layer or the selection) is found, and
// a random fraction of it selected in place of the selection, without an undo step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/ActionSuites.h"
#include "host/ArtSuites.h"
#include "seekswap/SeekswapRandom.h"

namespace seekswap {

// Scopes of the search (the panel's "Search Within" popup).
enum SearchScope : int32_t {
  kScopeDocument = 0,
  kScopeArtboard = 1,
  kScopeLayer = 2,
  kScopeSelection = 3
};

struct SelectRequest {
  int32_t kind = 2;  // 0..15 (the action's own requests 1..15)
  int32_t scope = kScopeDocument;
  double fraction = 1.0;  // of the candidates, 0..1 (more is all)
  bool ignoreGuidesForAnyKind = true;  // kind 0 leaves guides out
};

// Reads the action's parameters: 'code' must read 1 (the answer is that read's code
// otherwise, and `request` is left alone); 'kndc' (default 2) is clamped to 1..15,
// 'scha' (default 0) to 0..3, 'rndf' (default 100) is a percentage.
HostErr readSelectRequest(HostActionParamValue params, SelectRequest& request);

// Whether art or one of its ancestors (or its layer) is hidden or locked. The states of
// the last art's line of ancestors are kept, so that art asked about in document order
// (a parent before its children) costs two host questions however deep it sits; art asked
// out of order climbs to the nearest ancestor of that line.
class InheritedStates {
 public:
  bool hidden(HostArtHandle art) { return (of(art) & kHidden) != 0; }
  bool locked(HostArtHandle art) { return (of(art) & kLocked) != 0; }
  bool hiddenOrLocked(HostArtHandle art) { return of(art) != 0; }

 private:
  static constexpr uint8_t kHidden = 1, kLocked = 2;
  struct Known {
    HostArtHandle art;
    uint8_t states;  // its own and all its ancestors'
  };
  uint8_t of(HostArtHandle art);
  static uint8_t ownStates(HostArtHandle art);  // both in one question
  std::vector<Known> line_;  // from the top down to the art asked last
  std::vector<HostArtHandle> chain_;
};

// The candidates of the request in document order: visible, unlocked art of the kind in
// the scope, with the plug-in objects' own result art left out where it would count twice.
std::vector<HostArtHandle> selectCandidates(const SelectRequest& request);

// Replaces the selection: each candidate is kept when the fraction is 1 or more, else
// when a uniform draw does not exceed it; plug-in art is selected through its result art,
// with every leaf below. The undo context is made silent.
void selectFraction(const std::vector<HostArtHandle>& candidates, double fraction,
                    SeekswapRandom& random);

// The whole playback; 0 unless 'code' did not read 1.
HostErr playSelectAction(HostActionParamValue params, SeekswapRandom& random);

}  // namespace seekswap
