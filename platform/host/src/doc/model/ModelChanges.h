// What changed in the model since a snapshot, for the notices the host sends at the end of
// a context (interaction/ChangeNotices.cpp). Reading only: nothing here changes the model.
#pragma once

#include <cstdint>
#include <vector>

#include "qxhost/Document.h"

namespace qxhost::doc {

// Documents closed since `before` (their handles, dead now), then the new or opened ones
// (untitled: made new, not opened from a file), each in slot order.
struct DocumentTurns {
  struct Opened {
    DocRef doc;
    bool untitled = false;
  };
  std::vector<DocRef> closed;
  std::vector<Opened> opened;
};
DocumentTurns documentTurns(const Model& m, const Model::Snapshot& before);

// The current document's layer list, current layer and the options of its layers
// (visible, editable, printed, preview, template) changed since `before` (only when it was
// current then too). A null document when no document is current.
struct LayerChanges {
  DocRef doc;
  bool layerList = false, currentLayer = false, layerOptions = false;
};
LayerChanges layerChanges(const Model& m, const Model::Snapshot& before);

// Document `doc`'s changes since `before`, taken at time `since`: its selection (or it was
// not current then), the properties of its art (changed since, deleted, selected or
// deselected), and its own stamp.
struct ArtChanges {
  bool selection = false, properties = false, document = false;
};
ArtChanges artChanges(const Model& m, const Model::Snapshot& before, DocRef doc, uint64_t since);

// The art of `doc`'s tree inserted, removed and changed since (selection changes alone are
// no change of an art object), by UUID.
struct ArtObjectChanges {
  std::vector<uint64_t> inserted, removed, modified;
  bool empty() const { return inserted.empty() && removed.empty() && modified.empty(); }
};
ArtObjectChanges artObjectChanges(const Model& m, const Model::Snapshot& before, DocRef doc,
                                  uint64_t since);

// The front document changed since `before`, and the settings of the current document
// that the host announces apart (when it was current then too).
struct SettingChanges {
  bool frontDocument = false, rulerUnits = false, colorModel = false, scale = false;
  bool keyArt = false, rulerOrigin = false;
  bool any() const {
    return frontDocument || rulerUnits || colorModel || scale || keyArt || rulerOrigin;
  }
};
SettingChanges settingChanges(const Model& m, const Model::Snapshot& before);

// Whether documents were opened or closed, or the current document, a current layer or
// the current document's ruler units changed, since `before` (changes that leave the
// art's clock alone).
bool documentsDiffer(const Model& m, const Model::Snapshot& before);

}  // namespace qxhost::doc
