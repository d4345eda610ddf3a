// Pathmend's point and path clean-ups counting on art trees built from the input's bytes:
// paths of one to nine anchors (any coordinates and handles, open or closed, guides,
// clipping paths, painted or not, locked or hidden) in groups and clip groups, compound
// paths and text frames, and tolerances of any value. Every linked operation runs in
// count-only mode: none may crash, and the saved drawing must be the same afterwards. Then
// the anchor and handle tidying and Rejoin Paths change the drawing: none may crash or
// answer a negative count. Last the maker's live content is made plain (some objects carry
// its notes, marks or look-alikes of them): a second run must find nothing left, and no
// object may keep a mark's note.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/TextEngineSuites.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/CheckableOperations.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/pathops/ActiveContent.h"
#include "pathmend/pathops/PathRejoin.h"
#include "pathmend/pathops/PathTidyingRun.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

// A cursor over the input, which it does not own. Past the end byte() gives 0, so an object begun
// on the last byte is still completed, with zeros.
struct Bytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool more() const { return at < size; }
  uint8_t byte() { return at < size ? data[at++] : 0; }
  double real() {
    // Mostly small coordinates, now and then a value of any bits (NaN and infinities too).
    const uint8_t kind = byte();
    // One byte gives the whole part, -128 to 127, and another adds 256ths upward: -2 and 128 make
    // -1.5. Kinds 240 to 255 instead take eight bytes as the bits of the double.
    if (kind < 240) return static_cast<double>(static_cast<int8_t>(byte())) + byte() / 256.0;
    double d = 0;
    uint8_t raw[sizeof d];
    for (uint8_t& b : raw) b = byte();
    std::memcpy(&d, raw, sizeof d);
    return d;
  }
};

// Fills the global suite pointers from its own host, so it has to outlive every use of them; the
// target holds it as a static.
struct Fixture {
  qxhost::Host host;
  Fixture() {
    acquire(sAIArt), acquire(sAIArtSet), acquire(sAIMatchingArt), acquire(sAIPath);
    acquire(sAIPathStyle), acquire(sAIArtStyle), acquire(sAIArtStyleParser), acquire(sAIGroup);
    acquire(sAIRealMath), acquire(sAIDictionary), acquire(sAICountedObject), acquire(sAIUndo);
    acquire(pathmend::sAIBlendStyle), acquire(pathmend::sAIPluginGroup);
    acquire(pathmend::sAILayer), acquire(qxartkit::sAITextFrame);
    acquire(pathmend::sAIBeautifulStrokes);
    acquire(pathmend::sAIMask), acquire(pathmend::sAIExpand);
    // The tidying loop in the target does not ask isOperationLinked first, so its operations are
    // linked here, before any input runs.
    pathmend::linkOperations(&pathmend::runPathTidying, pathmend::kPathTidyingOperations);
    const void* p = nullptr;
    // acquire() takes name and version from the suite type; for this suite and two below they come
    // from separate constants.
    if (host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                                        &p) != 0)
      std::abort();
    sAIUnicodeString = static_cast<const HostUnicodeStringSuite*>(p);
    acquire(sAIDocument);
    if (host.basicSuite()->AcquireSuite(kHostUserSuite, kHostUserSuiteVersion, &p) != 0)
      std::abort();
    sAIUser = static_cast<const HostUserSuite*>(p);
    if (host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p) != 0)
      std::abort();
    sAIPreference = static_cast<const HostPreferenceSuite*>(p);
  }
  template <class Suite>
  void acquire(const Suite*& pointer) {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0) std::abort();
    pointer = static_cast<const Suite*>(p);
  }
};

// Notes the maker's effects leave, and look-alikes that are not theirs.
constexpr const char* kNotes[] = {"QXVE1Offset",          "QXVE1Offset ",
                                  "QXMakeShape_",         "a QXTransformRotatePath",
                                  "QXTransformScalePath", ""};

// Bit 0 of how asks for a note, chosen by the bits above it; bit 4 asks for a dictionary entry and
// bit 5 picks its key. For example, 0x31 gives note 24 % 6 = 0, "QXVE1Offset", and the entry
// "NodecraftMF" with value 49.
void mark(HostArtHandle art, uint8_t how) {
  if (how & 1) {
    HostUnicodeString s = nullptr;
    if (sAIUnicodeString->NewFromUTF8(kNotes[(how >> 1) % 6], -1, &s) == 0) {
      sAIArt->SetNote(art, s);
      sAIUnicodeString->Dispose(s);
    }
  }
  HostDictionaryRef d = nullptr;
  if ((how & 0x10) == 0 || sAIArt->GetDictionary(art, &d) != 0 || d == nullptr) return;
  // The byte is stored as signed, so 0x90 becomes -112. Bit 4 is set on this path, so the value is
  // not 0.
  sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key(how & 0x20 ? "NodecraftMF" : "RFMirroredv1"),
                                 static_cast<int8_t>(how));
  sAICountedObject->Release(d);
}

// A note that cannot be read counts as no mark.
bool hasMarkNote(HostArtHandle art) {
  HostUnicodeString s = nullptr;
  if (sAIUnicodeString->NewFromUTF8("", 0, &s) != 0) return false;
  const char16_t* text = nullptr;
  int32_t length = 0;
  std::string note;
  if (sAIArt->GetNote(art, s) == 0 && sAIUnicodeString->GetUTF16(s, &text, &length) == 0)
    for (int32_t i = 0; i < length; ++i) note.push_back(static_cast<char>(text[i]));
  sAIUnicodeString->Dispose(s);
  // The match is exact, so the look-alikes in kNotes, such as the one with a trailing space, may
  // stay on an object.
  return note == "QXVE1Offset" || note == "QXMakeShape_" || note == "QXTransformScalePath";
}

// The current style is read first so that fields not set here keep their values. Bit 0 of how
// turns the fill on and bit 1 the stroke; higher bits are ignored.
void paint(HostArtHandle art, uint8_t how) {
  HostPathStyle style{};
  HostBool advanced = 0;
  if (sAIPathStyle->GetPathStyle(art, &style, &advanced) != 0) return;
  style.fillPaint = (how & 1) != 0;
  style.strokePaint = (how & 2) != 0;
  style.fill.color = HostColor{};
  style.fill.color.kind = style.fillPaint ? colorkind::kGray : colorkind::kNone;
  style.stroke.color = HostColor{};
  style.stroke.color.kind = style.strokePaint ? colorkind::kGray : colorkind::kNone;
  sAIPathStyle->SetPathStyle(art, &style);
}

// Art from the bytes until they run out (at most 40 objects), each inside one made before.
void build(Bytes& in) {
  // Holds the groups and compound paths made so far. Parents are picked from it before the new
  // object exists, so nesting can go deep but cannot form a loop.
  std::vector<HostArtHandle> containers;
  for (int made = 0; in.more() && made < 40; ++made) {
    const uint8_t kind = in.byte();
    // Bit 7 of kind asks for a parent, and the byte that picks it is read just when a container
    // exists. The type is kind % 5, so 0x82 (130) is a path inside a container.
    HostArtHandle inside = containers.empty() || (kind & 0x80) == 0
                               ? nullptr
                               : containers[in.byte() % containers.size()];
    const int16_t order = inside ? hostart::kPlaceInsideOnTop : hostart::kPlaceAboveAll;
    HostArtHandle art = nullptr;
    switch (kind % 5) {
      case 0:
      case 1: {
        // A failed creation moves on to the next object without reading the remaining bytes of
        // this one, and still counts towards the 40.
        if (sAIArt->NewArt(hostart::kPath, order, inside, &art) != 0) continue;
        const int n = 1 + in.byte() % 9;
        std::vector<HostPathSegment> s(static_cast<size_t>(n));
        for (HostPathSegment& seg : s) {
          // Braces evaluate left to right, so the horizontal value is read before the vertical one
          // and an input builds the same path on each run.
          seg.p = {in.real(), in.real()};
          const uint8_t handles = in.byte();
          // A side without a handle gets its point on the anchor itself.
          seg.in = handles & 1 ? HostRealPoint{in.real(), in.real()} : seg.p;
          seg.out = handles & 2 ? HostRealPoint{in.real(), in.real()} : seg.p;
          seg.corner = handles & 4 ? 1 : 0;
        }
        sAIPath->SetPathSegmentCount(art, static_cast<int16_t>(n));
        sAIPath->SetPathSegments(art, 0, static_cast<int16_t>(n), s.data());
        // Bits 0 to 2 mean closed, guide and clipping path; bits 3 and 4 reach paint() as fill and
        // stroke. So 13 makes a closed, filled clipping path.
        const uint8_t flags = in.byte();
        sAIPath->SetPathClosed(art, flags & 1);
        if (flags & 2) sAIPath->SetPathGuide(art, 1);
        if (flags & 4) sAIArt->SetArtUserAttr(art, hostart::kClipMask, hostart::kClipMask);
        paint(art, flags >> 3);
        break;
      }
      case 2:
      case 3: {
        const int16_t type = kind % 5 == 2 ? hostart::kGroup : hostart::kCompoundPath;
        if (sAIArt->NewArt(type, order, inside, &art) != 0) continue;
        // The clip byte is read for groups alone; a compound path stops at the first test and
        // leaves it for what follows.
        if (type == hostart::kGroup && (in.byte() & 1)) sAIGroup->SetGroupClipped(art, 1);
        containers.push_back(art);
        break;
      }
      default: {
        // Text frames are made at the top level. If a parent was picked, the object is dropped
        // before its coordinates are read.
        if (inside != nullptr ||
            qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0,
                                                 {in.real(), in.real()}, &art) != 0)
          continue;
        break;
      }
    }
    // One bit each for locked, hidden and selected; bit 3 reads one more byte for mark().
    const uint8_t attrs = in.byte();
    if (attrs & 1) sAIArt->SetArtUserAttr(art, hostart::kLocked, hostart::kLocked);
    if (attrs & 2) sAIArt->SetArtUserAttr(art, hostart::kHidden, hostart::kHidden);
    if (attrs & 4) sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
    if (attrs & 8) mark(art, in.byte());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  auto& m = qxhost::doc::Model::current();
  // The model outlives the call, so drawings of the previous input are removed first.
  m.clear();
  const qxhost::doc::DocRef d = m.newDocument("fuzz", {0, 400, 400, 0});
  Bytes in{data, size};
  const bool selection = in.byte() & 1;
  const bool locked = in.byte() & 1;
  const std::array<double, 3> parameters = {in.real(), in.real(), in.real()};
  build(in);
  // Taken before any operation runs, as the reference for the count-only passes.
  const std::string before = qxhost::doc::svgText(m, d);
  for (int32_t op = 0; op < 22; ++op) {
    if (!pathmend::isOperationLinked(op)) continue;
    pathmend::IssueList issues;
    const auto count = pathmend::runCheckableOperation(
        op, parameters, pathmend::OperationRun{selection, locked, parameters[1]}, issues, true);
    // An operation that gives no count fails just like one with a negative count.
    if (!count || *count < 0) std::abort();
  }
  if (qxhost::doc::svgText(m, d) != before) std::abort();
  // These runs pass false for count-only and may edit the art, so they come after the comparison.
  // Each works on what the one before left.
  for (const int32_t op : pathmend::kPathTidyingOperations) {
    pathmend::IssueList issues;
    const auto count = pathmend::runCheckableOperation(
        op, parameters, pathmend::OperationRun{selection, locked, parameters[1]}, issues, false);
    if (!count || *count < 0) std::abort();
  }
  pathmend::RejoinRun rejoin;
  // The switches come from the input's length, as build() may have used up the bytes. A length of
  // 5 turns on the first flag and variableWidth but not the second.
  rejoin.options = {parameters[0], 1, (in.size & 1) != 0, (in.size & 2) != 0};
  rejoin.variableWidth = (in.size & 4) != 0;
  if (pathmend::runRejoinPaths(selection, locked, rejoin) < 0) std::abort();
  pathmend::removeDocumentActiveContent();
  // The first call does the removal; a second that still reports a change means something was left
  // behind.
  if (pathmend::removeDocumentActiveContent().changed) std::abort();
  for (HostArtHandle art : pathmend::allDocumentArt())
    if (hasMarkNote(art)) std::abort();
  // The host is shared by all inputs, so its log is emptied here instead of growing from run to
  // run.
  fixture.host.clearLog();
  return 0;
}
