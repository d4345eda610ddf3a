// The notifiers the host sends when the documents change.
#include "doc/interaction/ChangeNotices.h"

#include <array>
#include <deque>
#include <vector>

#include "doc/model/ModelChanges.h"
#include "host/DocumentNotices.h"
#include "host/Notifiers.h"
#include "qxhost/Host.h"
#include "qxhost/Notices.h"
#include "qxhost/UI.h"
#include "qxhost/Views.h"

namespace qxhost::doc {

namespace notifier = ::host::notifier;

namespace {

// Every stamp handed out stays where it is: modules keep the data pointer of the last
// notice and compare it with the next one's.
std::deque<uint64_t>& stamps() {
  // A deque keeps references to its elements good when push_back adds another, where a vector may
  // move its buffer and leave the modules' kept pointers dangling. Nothing here removes an entry,
  // so the list grows by one with each stamp.
  static std::deque<uint64_t> s;
  return s;
}

// Stamps count 1, 2, 3 and so on, because the value is the size before the push plus one. 0 is
// thus never handed out and can mean "none yet" in lastChangeStamp.
const uint64_t* newStamp() {
  auto& s = stamps();
  s.push_back(s.size() + 1);
  return &s.back();
}

// A document handle as notices carry it.
void* docData(DocRef d) { return reinterpret_cast<void*>(static_cast<uintptr_t>(d.bits())); }

// Documents closed, then new or opened ones (opened from a file, or new: both get the
// opened notice).
void sendDocumentNotices(Host& host, const Model& model, const Model::Snapshot& before) {
  // Closed documents come from the same comparison as opened ones, so a context that closes one
  // document and opens another yields the closing notice first.
  const DocumentTurns turns = documentTurns(model, before);
  for (DocRef d : turns.closed) host.broadcast(notifier::kDocumentClosed, docData(d));
  for (const DocumentTurns::Opened& o : turns.opened) {
    if (o.untitled) host.broadcast(notifier::kDocumentNew, docData(o.doc));
    host.broadcast(notifier::kDocumentOpened, docData(o.doc));
  }
}

using Uuid = uint8_t[16];
// The id fills the first eight bytes, lowest byte first, and the other eight stay zero: id 0x0102
// becomes 02 01 followed by fourteen zeros. The mapping has no state, so the same id gives the
// same UUID in each notice.
std::vector<std::array<uint8_t, 16>> uuidBytes(const std::vector<uint64_t>& ids) {
  std::vector<std::array<uint8_t, 16>> out;
  for (uint64_t id : ids) {
    std::array<uint8_t, 16> u{};
    for (int i = 0; i < 8; ++i) u[i] = static_cast<uint8_t>(id >> (8 * i));
    out.push_back(u);
  }
  return out;
}

// Inserted, removed and changed art of the current document, by UUID; empty lists when
// nothing of the kind happened.
void sendArtObjectsChanged(Host& host, const Model& model, const Model::Snapshot& before,
                           DocRef doc, uint64_t since) {
  const ArtObjectChanges changes = artObjectChanges(model, before, doc, since);
  if (changes.empty()) return;
  // These vectors own the bytes the lists below point into, so they have to live until the
  // broadcast has returned.
  const auto inserted = uuidBytes(changes.inserted), removed = uuidBytes(changes.removed),
             modified = uuidBytes(changes.modified);
  auto list = [](const std::vector<std::array<uint8_t, 16>>& v) {
    return HostUUIDList{static_cast<int32_t>(v.size()),
                        v.empty() ? nullptr : reinterpret_cast<const Uuid*>(v.data())};
  };
  // Both the record and the UUIDs are local to this call; the pointer given to the modules is good
  // only during the broadcast.
  HostArtObjectsChangedData data{list(inserted), list(removed), list(modified)};
  host.broadcast(notifier::kArtObjectsChanged, &data);
}

}  // namespace

uint64_t lastChangeStamp() { return stamps().empty() ? 0 : stamps().back(); }

// A pending preference change counts as a difference even when no document moved.
bool documentsDiffer(const Model::Snapshot& before) {
  return ui::preferencesChanged() || documentsDiffer(Model::current(), before);
}

bool documentsTurned(const Model::Snapshot& before) {
  const DocumentTurns turns = documentTurns(Model::current(), before);
  return !turns.closed.empty() || !turns.opened.empty();
}

// Each notice goes out through broadcast before the next test of what to send, in a fixed order:
// preferences, documents, view and layers, settings, art, then the document as a whole.
bool sendChangeNotices(const Model::Snapshot& before, uint64_t since) {
  Host* host = Host::current();
  if (!host) return false;
  // The application's preferences are no document's: their notice goes first, without data.
  if (ui::takePreferenceChange()) host->broadcast(notifier::kPreferenceChanged, nullptr);
  Model& model = Model::current();
  sendDocumentNotices(*host, model, before);
  const LayerChanges layers = layerChanges(model, before);
  // The notices below carry layers.doc or its view as data, so without that document there is
  // nothing further to announce.
  if (!layers.doc) return false;
  const SettingChanges settings = settingChanges(model, before);
  // This notice carries a view handle as its data, unlike its neighbours, which carry the document
  // handle.
  if (settings.frontDocument)
    host->broadcast(notifier::kDocumentViewStyleActiveViewChanged,
                    views::handle(views::viewOf(layers.doc)));
  if (layers.layerList) host->broadcast(notifier::kLayerSet, docData(layers.doc));
  if (layers.currentLayer) host->broadcast(notifier::kCurrentLayer, docData(layers.doc));
  if (layers.layerOptions) host->broadcast(notifier::kLayerOptions, docData(layers.doc));
  if (settings.rulerUnits)
    host->broadcast(notifier::kDocumentRulerUnitChanged, docData(layers.doc));
  if (settings.colorModel)
    host->broadcast(notifier::kDocumentColorModelChanged, docData(layers.doc));
  if (settings.scale) host->broadcast(notifier::kDocumentScaleConverted, docData(layers.doc));
  if (settings.keyArt) host->broadcast(notifier::kAlignmentKeyArtChanged, docData(layers.doc));
  if (settings.rulerOrigin)
    host->broadcast(notifier::kDocumentRulerOriginChanged, docData(layers.doc));
  // Setting changes are not part of the test that follows: when ruler units change and neither art
  // nor layers do, their own notice is the last one sent.
  const ArtChanges art = artChanges(model, before, layers.doc, since);
  if (!art.properties && !art.selection && !layers.layerList && !layers.currentLayer &&
      !layers.layerOptions && !art.document)
    return false;

  // Modules compare data pointers, so one cause must give one address. If selection and properties
  // both changed, both notices point to the same stamp, say 5; if only properties changed, the
  // second block makes a new one.
  const uint64_t* stamp = nullptr;
  if (art.selection) {
    stamp = newStamp();
    host->broadcast(notifier::kArtSelectionChanged, const_cast<uint64_t*>(stamp));
    // The art-style focus (whose appearance the user edits) follows the selection.
    host->broadcast(notifier::kArtStyleFocusChanged, docData(layers.doc));
  }
  if (art.properties) {
    if (!stamp) stamp = newStamp();
    host->broadcast(notifier::kArtPropertiesChanged, const_cast<uint64_t*>(stamp));
    sendArtObjectsChanged(*host, model, before, layers.doc, since);
  }
  // With no document left the data is a null handle.
  host->broadcast(notifier::kDocumentChanged,
                  reinterpret_cast<void*>(static_cast<uintptr_t>(
                      model.documents().empty() ? 0 : model.currentDocument().bits())));
  return true;
}

}  // namespace qxhost::doc

namespace qxhost::notices {

namespace notifier = ::host::notifier;

namespace {
// Sends at once, without comparing snapshots; when no host is current the notice is dropped.
void send(const char* type, doc::DocRef d) {
  if (Host* host = Host::current())
    host->broadcast(type, reinterpret_cast<void*>(static_cast<uintptr_t>(d.bits())));
}
}  // namespace

void swatchListChanged(doc::DocRef d, bool internally) {
  send(internally ? notifier::kSwatchListChangedInternally : notifier::kSwatchListChanged, d);
}
void gradientChanged(doc::DocRef d) { send(notifier::kPaintStyleGradientStopChanged, d); }
// The same notifier also goes out from doc::sendChangeNotices when the comparison finds the scale
// changed.
void documentScaleConverted(doc::DocRef d) { send(notifier::kDocumentScaleConverted, d); }
void aboutToWrite(doc::DocRef d) { send(notifier::kDocumentWritePreprocess, d); }
void aboutToClose(doc::DocRef d) { send(notifier::kDocumentAboutToClose, d); }

}  // namespace qxhost::notices
