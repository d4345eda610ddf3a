// The document state behind the menu items the host updates by itself.
#include "qxhost/App.h"
#include "qxhost/Document.h"

namespace qxhost::app {
namespace {

constexpr int16_t kCMYKModel = 2;  // the document colour model of Model::colorModel

// The types (bit 1 << type) of the art in the document, and of the selected art.
struct Present {
  uint32_t all = 0, selected = 0;
};

Present present(doc::Model& m, doc::DocRef d) {
  Present p;
  for (doc::ArtRef a : m.matching(d, {doc::MatchSpec{}})) {
    doc::ArtType t{};
    uint32_t sel = 0;
    m.artType(a, t);
    m.userAttrs(a, doc::attr::kSelected, sel);
    const uint32_t bit = 1u << (static_cast<uint32_t>(t) & 31);
    p.all |= bit;
    if (sel) p.selected |= bit;
  }
  return p;
}

uint32_t conditions(doc::Model& m, doc::DocRef d, const Present& p) {
  uint32_t c = 0;
  if (!m.valid(d)) return c;
  c |= kHostIfDocumentOpen;
  if (m.colorModel(d) == kCMYKModel) c |= kHostIfCMYKDocument;
  if (p.selected) c |= kHostIfSelection;
  doc::LayerRef l = m.currentLayer(d);
  uint32_t locked = 0;
  if (l && !m.userAttrs(m.layerGroup(l), doc::attr::kLocked, locked) && !locked)
    c |= kHostIfLayerEditable;
  return c;  // no text is edited in the headless host
}

}  // namespace

bool autoUpdateHolds(const MenuAutoUpdate& u) {
  doc::Model& m = doc::Model::current();
  doc::DocRef d = m.currentDocument();
  const Present p = m.valid(d) ? present(m, d) : Present{};
  const uint32_t c = conditions(m, d, p);
  auto mask = [](int32_t v) { return static_cast<uint32_t>(v); };
  if (u.inArtwork && !(p.all & mask(u.inArtwork))) return false;
  if (p.all & mask(u.notInArtwork)) return false;
  if (u.selected && !(p.selected & mask(u.selected))) return false;
  if (p.selected & mask(u.notSelected)) return false;
  if ((c & mask(u.ifTrue)) != mask(u.ifTrue)) return false;
  return !(c & mask(u.ifNotTrue));
}

}  // namespace qxhost::app
