// The art sets clean-ups work on. Each collector makes a new set in `set` (whatever the
// handle held is not read; the caller disposes of the set) and writes its size to `count`.
// The document collectors drop hidden art and, unless `includeLocked`, locked art (the
// object's own attribute or any ancestor's up to its layer); the selection collectors drop
// locked art only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "host/ArtSuites.h"
#include "host/StyleSuites.h"

namespace pathmend {

void collectDocumentArt(HostArtSet& set, uint64_t& count, bool includeLocked);
void collectDocumentGroups(HostArtSet& set, uint64_t& count, bool includeLocked);
void collectDocumentPaths(HostArtSet& set, uint64_t& count, bool includeLocked);
// Paths and compound paths, without the member paths of compound paths.
void collectDocumentPathObjects(HostArtSet& set, uint64_t& count, bool includeLocked);

void collectSelectedArt(HostArtSet& set, uint64_t& count);
void collectSelectedGroups(HostArtSet& set, uint64_t& count);
void collectSelectedTextFrames(HostArtSet& set, uint64_t& count);
void collectSelectedPaths(HostArtSet& set, uint64_t& count);
void collectSelectedPathObjects(HostArtSet& set, uint64_t& count);

// What a checkable operation (numbers 0..21) works on.
enum class OperationArtSet : uint8_t {
  Paths,
  ArtObjects,
  OwnSet,  // the worker collects its own art by the same scope rule
  DocumentResources,  // symbols, swatches, graphic styles, artboards: no art set
  None,  // not a checkable operation
};
OperationArtSet operationArtSet(int32_t operation);

// The set `operation` works on: the selected paths or art when `selection`, else the
// document's (locked ones only with `affectLocked`). False, and no set made, for an
// operation that takes none.
bool collectOperationArt(int32_t operation, bool selection, bool affectLocked, HostArtSet& set,
                         uint64_t& count);

// While one lives, collectOperationArt collects each kind of set once and hands out new
// sets of the same members after: for counts that change nothing, one after another over the
// same document (the checkup's kinds). One made while another lives adds nothing.
class OperationSetReuse {
 public:
  OperationSetReuse();
  ~OperationSetReuse();
  OperationSetReuse(const OperationSetReuse&) = delete;
  OperationSetReuse& operator=(const OperationSetReuse&) = delete;

 private:
  bool owner_ = false;
};

// While a reuse lives, the slot `name` in which a kind keeps what it read of the document for
// the kinds after it (empty at first, freed with the reuse); nullptr while none lives.
std::shared_ptr<void>* operationReuseSlot(std::string_view name);

// The answer `compute()` gives for an art style, kept under the style's handle in the reuse
// slot `name` while a reuse lives, so that art of one style asks once; asked afresh when
// no reuse lives or there is no style. For answers that depend on the style alone.
template <class T, class Compute>
T keptPerStyle(std::string_view name, HostArtStyleHandle style, Compute compute) {
  std::shared_ptr<void>* slot = style != nullptr ? operationReuseSlot(name) : nullptr;
  if (slot == nullptr) return compute();
  using Kept = std::unordered_map<HostArtStyleHandle, T>;
  if (*slot == nullptr) *slot = std::make_shared<Kept>();
  Kept& kept = *std::static_pointer_cast<Kept>(*slot);
  if (const auto at = kept.find(style); at != kept.end()) return at->second;
  return kept.emplace(style, compute()).first->second;
}

// Fills the set the caller already made with every art object of the document.
void fillWithAllArt(HostArtSet set, uint64_t& count);

}  // namespace pathmend
