// Layer options (printed, preview, template), artboards beyond the first and the
// document's XMP packet.
#include <cmath>

#include "doc/model/ModelImpl.h"
#include "host/ArtSuites.h"

namespace qxhost::doc {
namespace {

// A layer's options are kept as the bits that differ from a new layer's.
uint8_t offBit(Model::LayerOption o) {
  // Each option owns one bit, so one layerOff byte holds all three; a value outside the enum gets
  // 0, a mask that neither reads nor changes anything.
  switch (o) {
    case Model::LayerOption::Printed: return 0x1;  // set: not printed
    case Model::LayerOption::Preview: return 0x2;  // set: outline view
    case Model::LayerOption::Template: return 0x4;  // set: a template
  }
  return 0;
}
// Printed and Preview store their "off" state, so their bit is the opposite of the option;
// Template stores "on". A new layer with layerOff 0 is therefore printed, previewed and no
// template.
bool inverted(Model::LayerOption o) { return o != Model::LayerOption::Template; }

}  // namespace

// Only art that is a layer and has a parent counts; anything else is a bad reference and leaves
// `on` untouched.
HostErr Model::layerOption(LayerRef l, LayerOption o, bool& on) const {
  const ArtRec* a = impl_->arts.find(ArtRef{l.index, l.gen});
  if (!a || !a->layer || !a->parent) return err::kBadRef;
  // The second != flips the bit for inverted options. With layerOff 0x1, Printed gives true !=
  // true, so off; with 0x4, Template gives true != false, so on.
  on = ((a->layerOff & offBit(o)) != 0) != inverted(o);
  return hosterr::kNoError;
}

HostErr Model::setLayerOption(LayerRef l, LayerOption o, bool on) {
  ArtRec* a = impl_->arts.find(ArtRef{l.index, l.gen});
  if (!a || !a->layer || !a->parent) return err::kBadRef;
  // The same flip in reverse: turning Printed off gives false != true and sets 0x1, turning it on
  // clears that bit, and turning Template on sets 0x4. The other options' bits are kept.
  uint8_t bits = on != inverted(o) ? a->layerOff | offBit(o) : a->layerOff & ~offBit(o);
  // Setting the value a layer already has must not count as a change, so touchArt is skipped.
  if (bits == a->layerOff) return hosterr::kNoError;
  a->layerOff = bits;
  touchArt(*impl_, l.index);
  return hosterr::kNoError;
}

HostErr Model::layerColor(LayerRef l, std::array<uint16_t, 3>& rgb) const {
  const ArtRec* a = impl_->arts.find(ArtRef{l.index, l.gen});
  if (!a || !a->layer || !a->parent) return err::kBadRef;
  // The host's default is supplied on reading and never written to the record, so layerColorSet
  // keeps telling a chosen colour from an unset one.
  rgb = a->layerColorSet
            ? a->layerColor
            : std::array<uint16_t, 3>{kHostDefaultLayerColor.red, kHostDefaultLayerColor.green,
                                      kHostDefaultLayerColor.blue};
  return hosterr::kNoError;
}

HostErr Model::setLayerColor(LayerRef l, const std::array<uint16_t, 3>& rgb) {
  ArtRec* a = impl_->arts.find(ArtRef{l.index, l.gen});
  if (!a || !a->layer || !a->parent) return err::kBadRef;
  // The flag is tested too: choosing a colour for a layer without one is a change even when it
  // equals the default.
  if (a->layerColorSet && a->layerColor == rgb) return hosterr::kNoError;
  a->layerColor = rgb;
  a->layerColorSet = true;
  touchArt(*impl_, l.index);
  return hosterr::kNoError;
}

// An unknown document answers 0, which is also a valid unit, so the result alone can't reveal a
// bad reference.
int16_t Model::rulerUnits(DocRef d) const {
  const DocRec* r = impl_->docs.find(d);
  return r ? r->rulerUnits : 0;
}

HostErr Model::setRulerUnits(DocRef d, int16_t units) {
  DocRec* r = impl_->docs.find(d);
  if (!r) return err::kBadRef;
  if (units < 0 || units > 11) return hosterr::kBadParameter;
  // Compared before the assignment, or the difference would be lost. Only the modified flag is
  // raised here; the stamp stays.
  if (r->rulerUnits != units) r->modified = true;
  r->rulerUnits = units;
  return hosterr::kNoError;
}

namespace {
// The colour models a document can have: grey, RGB and CMYK.
constexpr int16_t kLastColorModel = 2;
// The largest scale factor a document may have: the host's large canvas is 10 times the
// ordinary one, and a hundredfold leaves room without letting coordinates overflow.
constexpr double kMaxDocumentScale = 100;

}  // namespace

// A setting of the document changed: it is modified and its stamp moves, which makes the
// change an undo step and a document change for the notices.
void touchDocument(Model::Impl& m, DocRec& r) {
  r.modified = true;
  // The clock is advanced first and all three end up equal: from 41, the clock, contentClock and
  // this document's stamp become 42.
  r.stamp = m.contentClock = ++m.clock;
}

// -1 lies outside the range setColorModel accepts, so it unmistakably means an unknown document.
int16_t Model::colorModel(DocRef d) const {
  const DocRec* r = impl_->docs.find(d);
  return r ? r->colorModel : -1;
}

HostErr Model::setColorModel(DocRef d, int16_t model) {
  DocRec* r = impl_->docs.find(d);
  if (!r) return err::kBadRef;
  if (model < 0 || model > kLastColorModel) return hosterr::kBadParameter;
  if (r->colorModel == model) return hosterr::kNoError;
  r->colorModel = model;
  touchDocument(*impl_, *r);
  return hosterr::kNoError;
}

double Model::documentScale(DocRef d) const {
  const DocRec* r = impl_->docs.find(d);
  // 0 marks an unknown document; setDocumentScale accepts only values above 0.
  return r ? r->scale : 0;
}

HostErr Model::setDocumentScale(DocRef d, double scale) {
  DocRec* r = impl_->docs.find(d);
  if (!r) return err::kBadRef;
  // The negated comparisons also refuse NaN, which fails every comparison, and the upper bound
  // stops infinity.
  if (!(scale > 0) || !(scale <= kMaxDocumentScale)) return hosterr::kBadParameter;
  if (r->scale == scale) return hosterr::kNoError;
  r->scale = scale;
  touchDocument(*impl_, *r);
  return hosterr::kNoError;
}

ArtRef Model::keyArt(DocRef d) const {
  const DocRec* r = impl_->docs.find(d);
  // Index 0 stands for no key art.
  if (!r || !r->keyArt) return {};
  const ArtRef a{r->keyArt, r->keyArtGen};
  const ArtRec* art = impl_->arts.find(a);
  // The stored reference is checked on each read instead of being cleared when the art changes.
  // Deselected art answers an empty reference, yet is key art again once reselected, as long as
  // the record still names it.
  if (!art || art->doc != d.index || !(artAttrs(*impl_, a.index) & attr::kSelected)) return {};
  return a;
}

HostErr Model::setKeyArt(DocRef d, ArtRef a) {
  DocRec* r = impl_->docs.find(d);
  if (!r) return err::kBadRef;
  // An empty reference clears the key art; this succeeds for any known document.
  if (!a) {
    r->keyArt = r->keyArtGen = 0;
    return hosterr::kNoError;
  }
  const ArtRec* art = impl_->arts.find(a);
  // Selection isn't required here, but keyArt answers empty until the art is selected.
  if (!art || art->doc != d.index || art->layer || art->detached) return err::kBadRef;
  r->keyArt = a.index;
  r->keyArtGen = a.gen;
  return hosterr::kNoError;
}

int Model::activeArtboard(DocRef d) const {
  const DocRec* r = impl_->docs.find(d);
  return r ? r->activeBoard : -1;
}

HostErr Model::setActiveArtboard(DocRef d, int index) {
  DocRec* r = impl_->docs.find(d);
  if (!r) return err::kBadRef;
  // The sign is tested before the cast, since a negative int would turn into a huge size_t.
  if (index < 0 || static_cast<size_t>(index) >= r->boards.size()) return hosterr::kBadParameter;
  if (r->activeBoard != index) r->modified = true;
  r->activeBoard = index;
  return hosterr::kNoError;
}

HostErr Model::addArtboard(DocRef d, Artboard b, int& index) {
  DocRec* r = impl_->docs.find(d);
  if (!r) return err::kBadRef;
  if (b.rect.empty()) return hosterr::kBadParameter;
  // The number is the new board's position counted from 1: with two boards present, it becomes
  // "Artboard 3".
  if (b.name.empty()) b.name = "Artboard " + std::to_string(r->boards.size() + 1);
  r->boards.push_back(std::move(b));
  r->modified = true;
  // Set only on success; the new board goes last and the active one doesn't change.
  index = static_cast<int>(r->boards.size()) - 1;
  return hosterr::kNoError;
}

HostErr Model::deleteArtboard(DocRef d, int index) {
  DocRec* r = impl_->docs.find(d);
  if (!r) return err::kBadRef;
  // The last remaining board can't be deleted, because setPageSize relies on a first one being
  // there.
  if (index < 0 || static_cast<size_t>(index) >= r->boards.size() || r->boards.size() == 1)
    return hosterr::kBadParameter;
  // With three boards and index 2 active, deleting 0 moves the active index to 1, the same board.
  // Deleting 2 also gives 1, the new last one. With 1 active, deleting 1 keeps 1, now the board
  // that followed.
  r->boards.erase(r->boards.begin() + index);
  // The active artboard stays the same board; when it was the one deleted, the one that
  // took its place (or the new last one).
  if (r->activeBoard > index || r->activeBoard >= static_cast<int>(r->boards.size()))
    --r->activeBoard;
  r->modified = true;
  return hosterr::kNoError;
}

HostErr Model::setPageSize(DocRef d, double width, double height) {
  DocRec* r = impl_->docs.find(d);
  if (!r) return err::kBadRef;
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
    return hosterr::kBadParameter;
  Rect& page = r->boards.front().rect;
  // The top left corner stays put and y grows upwards, so the height is subtracted: top 792 and
  // height 792 put the bottom at 0.
  const Rect sized{page.left, page.top, page.left + width, page.top - height};
  // Left and top can't differ, so comparing the other two edges is enough to spot an unchanged
  // page.
  if (sized.right == page.right && sized.bottom == page.bottom) return hosterr::kNoError;
  page = sized;
  touchDocument(*impl_, *r);
  return hosterr::kNoError;
}

Point Model::rulerOrigin(DocRef d) const {
  const DocRec* r = impl_->docs.find(d);
  return r ? r->rulerOrigin : Point{};
}

HostErr Model::setRulerOrigin(DocRef d, Point origin) {
  DocRec* r = impl_->docs.find(d);
  if (!r) return err::kBadRef;
  // Checked before anything is stored, so a refused origin leaves the old one and the stamp as
  // they were.
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return hosterr::kBadParameter;
  if (r->rulerOrigin == origin) return hosterr::kNoError;
  r->rulerOrigin = origin;
  touchDocument(*impl_, *r);
  return hosterr::kNoError;
}

Point Model::pageOrigin(DocRef d) const {
  const DocRec* r = impl_->docs.find(d);
  return r ? r->pageOrigin : Point{};
}

HostErr Model::setPageOrigin(DocRef d, Point origin) {
  DocRec* r = impl_->docs.find(d);
  if (!r) return err::kBadRef;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return hosterr::kBadParameter;
  // Kept apart from the ruler origin: moving one leaves the other where it is.
  if (r->pageOrigin == origin) return hosterr::kNoError;
  r->pageOrigin = origin;
  touchDocument(*impl_, *r);
  return hosterr::kNoError;
}

HostErr Model::xmp(DocRef d, std::string& out) const {
  const DocRec* r = impl_->docs.find(d);
  // On a bad reference `out` keeps what the caller had in it.
  if (!r) return err::kBadRef;
  out = r->xmp;
  return hosterr::kNoError;
}

HostErr Model::setXmp(DocRef d, std::string packet) {
  DocRec* r = impl_->docs.find(d);
  if (!r) return err::kBadRef;
  // The packet is taken as it comes, without parsing or comparing, so even an identical one marks
  // the document modified; the stamp doesn't move.
  r->xmp = std::move(packet);
  r->modified = true;
  return hosterr::kNoError;
}

}  // namespace qxhost::doc
