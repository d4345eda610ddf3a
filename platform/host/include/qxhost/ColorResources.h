// A document's colour resources: custom colours (process or spot, CMYK, RGB or Lab) that
// every art referring to them shares, handles of the document's gradients, patterns and
// symbols holding copies of art, the swatch list and the swatches selected in the panel,
// and the colour picker's answer. Handles
// carry a generation and the document they belong to: once the colour is deleted or its
// document closed, the handle is stale and answered with hosterr::kBadParameter.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/Notifiers.h"
#include "host/PaintSuites.h"
#include "qxhost/Document.h"

namespace qxhost {
class Scenario;
}

namespace qxhost::color {

using CustomColorRef = doc::Ref<struct CustomColorTag>;
using GradientRef = doc::Ref<struct GradientTag>;
using SymbolRef = doc::Ref<struct SymbolTag>;
// Patterns and symbols share one pool, as they share one kind of handle in the suites.
using PatternRef = SymbolRef;
using SwatchRef = doc::Ref<struct SwatchTag>;
using SwatchGroupRef = doc::Ref<struct SwatchGroupTag>;

// What a swatch holds, for the question whether a swatch group takes it.
namespace swatchkind {
inline constexpr int32_t kProcess = 1;  // grey, four-colour, three-colour
inline constexpr int32_t kCustomProcess = 2;  // a custom colour without the spot flag
inline constexpr int32_t kSpot = 3;  // a custom colour with the spot flag
inline constexpr int32_t kPattern = 4;
inline constexpr int32_t kGradient = 5;
inline constexpr int32_t kNone = 6;
}  // namespace swatchkind
// A swatch group's kind: a general group takes every swatch, a colour group only
// colours (process, custom and spot).
namespace swatchgroupkind {
inline constexpr int32_t kGeneral = 0;
inline constexpr int32_t kColor = 1;
}  // namespace swatchgroupkind

// Model references packed into the suites' pointer-sized handles, and back.
template <class H, class R>
H handleOf(R r) {
  return reinterpret_cast<H>(static_cast<uintptr_t>(r.bits()));
}
template <class R>
R refOf(const void* handle) {
  return R::fromBits(reinterpret_cast<uintptr_t>(handle));
}

// The scenario commands on colour resources (custom-color, gradient, swatch,
// select-swatch, picker, paint, paint-focus; see src/scenario/ColorCommands.cpp).
void addColorCommands(Scenario& scenario);

// The paint style's focus: whether the fill or the stroke box of the colour controls is in
// front, so what a colour applied from a panel (the Paint Style suite's SetActiveColor)
// paints. An application state, the fill at start; a change is told through notifyChange
// (below) as "AI Paint Style Fill Stroke Changed Notifier" with the current document.
// Scenario: paint-focus fill|stroke.
enum class PaintFocus { Fill, Stroke };
PaintFocus paintFocus();
void setPaintFocus(PaintFocus focus);

// Changes of the swatch list, custom colours, symbols and the swatch selection are told
// through this hook with the notifier's name and the document. By default it broadcasts
// the notifier to every module of the current host; setChangeHook replaces it (null puts
// the broadcast back).
using ChangeHook = std::function<void(const char* notifier, doc::DocRef d)>;
void setChangeHook(ChangeHook hook);
void notifyChange(const char* notifier, doc::DocRef d);
inline constexpr const char* kSwatchListChanged = ::host::notifier::kSwatchListChanged;
inline constexpr const char* kSwatchListChangedInternally =
    ::host::notifier::kSwatchListChangedInternally;
inline constexpr const char* kCustomColorChanged = ::host::notifier::kArtCustomColorChanged;
inline constexpr const char* kSymbolSetChanged = ::host::notifier::kArtSymbolSetChanged;
inline constexpr const char* kSwatchSelectionChanged =
    ::host::notifier::kDocSwatchesSelectionChanged;

struct CustomColor {
  enum class Kind : int32_t { CMYK = 0, RGB = 1, Lab = 2 };
  Kind kind = Kind::CMYK;
  double c[4] = {0, 0, 0, 0};  // CMYK 0..1; RGB 0..1; Lab L 0..100, a, b
  uint32_t flags = 0;  // kSpot, kRegistration
  static constexpr uint32_t kSpot = 0x1, kRegistration = 0x2;
  bool operator==(const CustomColor&) const = default;
};

// The custom colours and gradient handles of every document of the current model.
class Resources {
 public:
  static Resources& current();
  void clear();

  // Names are unique within a document; a new colour with a taken name answers
  // hostCode("NAME") (see kNameTaken).
  HostErr newCustomColor(doc::DocRef d, const std::string& name, const CustomColor& c,
                         CustomColorRef& out);
  HostErr deleteCustomColor(CustomColorRef c);
  HostErr customColor(CustomColorRef c, CustomColor& out) const;
  HostErr setCustomColor(CustomColorRef c, const CustomColor& value);
  HostErr customColorName(CustomColorRef c, std::string& out) const;
  HostErr setCustomColorName(CustomColorRef c, const std::string& name);
  CustomColorRef customColorByName(doc::DocRef d, const std::string& name) const;
  std::vector<CustomColorRef> customColors(doc::DocRef d) const;  // in making order
  bool valid(CustomColorRef c) const;
  // True only for a live colour of the model's current document.
  bool isCurrentDocumentColor(CustomColorRef c) const;
  // The colour's appearance at `tint` (0 full colour, 1 paper) in RGB 0..1: CMYK and Lab
  // definitions through the host's colour profiles.
  HostErr customColorRGB(CustomColorRef c, double tint, double rgb[3]) const;

  // A handle of the document's gradient at `index` (the same handle each time).
  HostErr gradientHandle(doc::DocRef d, int index, GradientRef& out);
  // The gradient a live handle names; null when stale.
  const doc::Gradient* gradient(GradientRef g) const;
  HostErr gradientIndex(GradientRef g, doc::DocRef& d, int& index) const;
  bool valid(GradientRef g) const;
  bool isCurrentDocumentGradient(GradientRef g) const;
  // A new gradient at the end of the document's list: linear, white to black, named
  // "Gradient N" with N free.
  HostErr newGradient(doc::DocRef d, GradientRef& out);
  // Refused while art paints with it; the gradients after it move up one place (and the
  // art painting with them follows).
  HostErr deleteGradient(GradientRef g);
  doc::Gradient* editGradient(GradientRef g);
  std::vector<GradientRef> gradientHandles(doc::DocRef d);
  GradientRef gradientByName(doc::DocRef d, const std::string& name);
  // "Gradient N", the smallest N that names no gradient of the document.
  std::string nextGradientName(doc::DocRef d);
  // Puts the document's gradients in a new order: `oldIndexes[i]` is the index that the
  // gradient now at i had. Art paints, handles and swatches follow their gradient; a
  // gradient left out is dropped (its handles go stale).
  void reorderGradients(doc::DocRef d, const std::vector<int>& oldIndexes);

  // Dictionary entries naming a gradient or custom colour (doc::ColorObject): the live
  // object the entry names (its handle while that is live, else the object of its kept
  // name in `d`), 0 when there is none; and the name to save it under.
  uint64_t liveColorObject(const doc::ColorObject& o, doc::DocRef d);
  std::string colorObjectName(const doc::ColorObject& o) const;

  // Symbols: a definition (a copy of the given art, kept outside the tree) that
  // instances draw under their own matrix. An instance is symbol art whose record names
  // the symbol and carries the definition's bounds as its extent, so its bounds,
  // rasterizing and hit tests follow the instance matrix.
  HostErr newSymbol(doc::DocRef d, const std::string& name, doc::ArtRef definitionArt,
                    SymbolRef& out);
  HostErr deleteSymbol(SymbolRef s);  // kBadParameter while instances remain
  doc::ArtRef symbolDefinition(SymbolRef s) const;
  // A copy of `art` becomes the definition; the instances' extents follow its bounds.
  HostErr setSymbolDefinition(SymbolRef s, doc::ArtRef art);
  HostErr symbolName(SymbolRef s, std::string& out) const;
  SymbolRef symbolByName(doc::DocRef d, const std::string& name) const;
  std::vector<SymbolRef> symbols(doc::DocRef d) const;
  bool valid(SymbolRef s) const;
  HostErr placeSymbol(SymbolRef s, const doc::Matrix& m, doc::ArtRef& instance,
                      doc::PaintOrder order = doc::PaintOrder::AboveAll, doc::ArtRef prep = {});
  SymbolRef symbolOf(doc::ArtRef instance) const;
  // Replaces the instance with a copy of the definition under its matrix.
  HostErr breakLink(doc::ArtRef instance, doc::ArtRef& out);
  // Renames a symbol or pattern (a symbol's instances follow).
  HostErr setArtResourceName(SymbolRef s, const std::string& name);
  bool isSymbol(SymbolRef s) const;
  // Whether the symbol's instances show their centre point while selected.
  HostErr symbolCenterPointVisible(SymbolRef s, bool& out) const;
  HostErr setSymbolCenterPointVisible(SymbolRef s, bool on);

  // Patterns: a copy of the given art; the tile is that art's bounds.
  HostErr newPattern(doc::DocRef d, const std::string& name, doc::ArtRef art, PatternRef& out);
  HostErr deletePattern(PatternRef p);
  std::vector<PatternRef> patterns(doc::DocRef d) const;
  PatternRef patternByName(doc::DocRef d, const std::string& name) const;
  doc::ArtRef patternArt(PatternRef p) const;
  HostErr setPatternArt(PatternRef p, doc::ArtRef art);  // a copy of `art` replaces it
  HostErr patternName(PatternRef p, std::string& out) const { return symbolName(p, out); }
  // A symbol or pattern that takes `detachedArt` itself as its art (a drawing being read).
  HostErr adoptArtResource(doc::DocRef d, const std::string& name, doc::ArtRef detachedArt,
                           bool symbol, SymbolRef& out) {
    return newArtResource(d, name, detachedArt, symbol, true, out);
  }

  // The document's swatch list, in order. A swatch's colour names custom colours,
  // gradients and patterns by handle; they must be of the same document.
  std::vector<SwatchRef> swatches(doc::DocRef d) const;
  // The list's length and its n-th swatch (a null one out of range or for a closed
  // document), without copying the list.
  int swatchCount(doc::DocRef d) const;
  SwatchRef nthSwatch(doc::DocRef d, int n) const;
  HostErr insertSwatch(doc::DocRef d, int n, SwatchRef& out);  // n -1 or the count: append
  HostErr removeSwatch(doc::DocRef d, int n);
  HostErr swatchName(SwatchRef s, std::string& out) const;
  HostErr setSwatchName(SwatchRef s, const std::string& name);
  HostErr swatchColor(SwatchRef s, HostColor& out) const;
  HostErr setSwatchColor(SwatchRef s, const HostColor& c);
  SwatchRef swatchByName(doc::DocRef d, const std::string& name) const;
  bool valid(SwatchRef s) const;
  // The swatches selected in the panel, in list order.
  HostErr selectSwatch(SwatchRef s, bool extend);
  void deselectSwatches(doc::DocRef d);
  std::vector<SwatchRef> selectedSwatches(doc::DocRef d) const;

  // Swatch groups of the document's swatch list, in order. A group's swatches are swatches
  // of the list too (a swatch lies in at most one group); removing a swatch from the list
  // takes it out of its group. Changes send "AI Swatch List Changed Notifier".
  std::vector<SwatchGroupRef> swatchGroups(doc::DocRef d) const;
  HostErr newSwatchGroup(doc::DocRef d, const std::string& name, SwatchGroupRef& out);
  // The group goes; its swatches stay in the list unless `deleteSwatches`.
  HostErr removeSwatchGroup(SwatchGroupRef g, bool deleteSwatches);
  bool valid(SwatchGroupRef g) const;
  HostErr swatchGroupName(SwatchGroupRef g, std::string& out) const;
  HostErr setSwatchGroupName(SwatchGroupRef g, const std::string& name);
  HostErr swatchGroupKind(SwatchGroupRef g, int32_t& out) const;
  HostErr setSwatchGroupKind(SwatchGroupRef g, int32_t kind);  // 'PARM' when members disagree
  // Whether the group takes swatches of a swatchkind:: (false for a stale group).
  bool groupTakes(SwatchGroupRef g, int32_t swatchKind) const;
  std::vector<SwatchRef> groupSwatches(SwatchGroupRef g) const;
  // A new swatch of `color` at n (-1 appends) of the group; in the list it follows the
  // group's last swatch (or ends the list). 'PARM' when the group does not take the colour.
  HostErr insertGroupSwatch(SwatchGroupRef g, int n, const HostColor& color, SwatchRef& out);
  // A swatch of the list (in no group) joins the end of the group.
  HostErr addToGroup(SwatchGroupRef g, SwatchRef s);
  // The n-th swatch leaves the group (and the list too with `deleteSwatch`).
  HostErr removeGroupSwatch(SwatchGroupRef g, int n, bool deleteSwatch);
  // The group of a swatch and its place there; a null group when it is in none.
  SwatchGroupRef groupOf(SwatchRef s, int& index) const;
  // The swatch groups selected in the panel, in group order.
  HostErr selectSwatchGroup(SwatchGroupRef g, bool extend);
  std::vector<SwatchGroupRef> selectedSwatchGroups(doc::DocRef d) const;
  static int32_t swatchKindOf(const HostColor& c);

  // Checks that a colour's kind is known and that what it names lives in `d`.
  HostErr checkColor(doc::DocRef d, const HostColor& c) const;
  // The colour as the renderer paints it (RGB 0..1 through the profiles, or a gradient
  // index); 'PARM' for a stale handle, kUnimplemented for patterns.
  HostErr paintOf(const HostColor& c, doc::Paint& out) const;

  // The colour picker's next answers: each call takes the first; none left cancels.
  void setPickerAnswers(std::vector<HostColor> answers) { picker_ = std::move(answers); }
  std::optional<HostColor> takePickerAnswer();

  static constexpr HostErr kNameTaken = hostCode("NAME");

  // The resources as they are now, and back (undo and redo): resources that lived then
  // come back with their handles; what was made since dies. Symbols' and patterns' art and
  // the gradients themselves live in the model and come back with its snapshots.
  struct Saved;
  std::shared_ptr<const Saved> save() const;
  void restore(const Saved& s);
  bool differs(const Saved& s) const;  // something changed since `s`

 private:
  // The last resources saved: saving again while nothing changed gives them again.
  mutable std::shared_ptr<const Saved> lastSaved_;
  // The last list of a document's symbols or patterns (artResources), kept while neither
  // the slots (symbolsVersion_, moved by every change to them) nor the model's handles
  // (Model::handleDeaths) changed.
  uint64_t symbolsVersion_ = 0;
  struct ListKept {
    bool kept = false;
    uint64_t version = 0, deaths = 0;
    doc::DocRef doc;
    bool symbol = false;
    std::vector<SymbolRef> list;
  };
  mutable ListKept listKept_;
  struct ColorSlot {
    uint32_t gen = 1;
    bool live = false;
    doc::DocRef doc;
    std::string name;
    CustomColor value;
    bool operator==(const ColorSlot&) const = default;
  };
  struct GradientSlot {
    uint32_t gen = 1;
    bool live = false;
    doc::DocRef doc;
    int index = 0;
    bool operator==(const GradientSlot&) const = default;
  };
  struct SymbolSlot {
    uint32_t gen = 1;
    bool live = false;
    doc::DocRef doc;
    std::string name;
    doc::ArtRef definition;
    bool symbol = true;  // false: a pattern
    bool centerPointVisible = false;
    bool operator==(const SymbolSlot&) const = default;
  };
  struct SwatchSlot {
    uint32_t gen = 1;
    bool live = false;
    doc::DocRef doc;
    std::string name;
    HostColor color{colorkind::kNone, {}};
    bool selected = false;
    bool operator==(const SwatchSlot& o) const;  // colours compare byte by byte
  };
  struct GroupSlot {
    uint32_t gen = 1;
    bool live = false;
    doc::DocRef doc;
    std::string name;
    int32_t kind = swatchgroupkind::kGeneral;
    std::vector<SwatchRef> members;
    bool selected = false;
    bool operator==(const GroupSlot&) const = default;
  };
  const SymbolSlot* slot(SymbolRef s) const;
  const SwatchSlot* slot(SwatchRef s) const;
  const GroupSlot* slot(SwatchGroupRef g) const;
  std::vector<SwatchGroupRef>& groupList(doc::DocRef d);
  HostErr newArtResource(doc::DocRef d, const std::string& name, doc::ArtRef art, bool symbol,
                         bool adopt, SymbolRef& out);
  SymbolRef artResourceByName(doc::DocRef d, const std::string& name, bool symbol) const;
  std::vector<SymbolRef> artResources(doc::DocRef d, bool symbol) const;
  std::vector<SwatchRef>& swatchList(doc::DocRef d);
  const std::vector<SwatchRef>* openSwatchList(doc::DocRef d) const;  // null: closed
  void pruneSwatchLists();  // drops swatches whose slots are gone
  ColorSlot* slot(CustomColorRef c);
  const ColorSlot* slot(CustomColorRef c) const;
  const GradientSlot* slot(GradientRef g) const;

  std::vector<ColorSlot> colors_ = std::vector<ColorSlot>(1);  // slot 0 is "none"
  std::vector<GradientSlot> gradients_ = std::vector<GradientSlot>(1);
  // The highest generation each slot of a pool has handed out. Undo brings a slot back with
  // the generation it had then, lower than handles given out since; a slot taken again
  // starts past all of them, so none of those handles comes back naming something else.
  // Kept through clear() and restore(), so generations only grow.
  std::vector<uint32_t> colorGenerations_, gradientGenerations_, symbolGenerations_,
      swatchGenerations_, groupGenerations_;
  // Which slot holds a document's gradient index. A key, once there, is never dropped
  // while its document is open: a live slot's key is always present, though it may name
  // another slot after undo (then the slots are indexed again). A key that is absent has
  // no live slot.
  struct GradientKey {
    uint64_t doc;
    int index;
    bool operator==(const GradientKey&) const = default;
  };
  struct GradientKeyHash {
    size_t operator()(const GradientKey& k) const {
      return std::hash<uint64_t>()(k.doc * 0x9e3779b97f4a7c15ull ^
                                   static_cast<uint64_t>(static_cast<uint32_t>(k.index)));
    }
  };
  std::unordered_map<GradientKey, size_t, GradientKeyHash> gradientSlotOf_;
  void indexGradientSlots();
  // Gradient slots known free (checked again when taken), and the pool size at the last
  // sweep for slots freed elsewhere (undo, closed documents).
  std::vector<size_t> freeGradientSlots_;
  size_t gradientsSweptAt_ = 0;
  size_t takeGradientSlot(doc::DocRef d);
  std::vector<SymbolSlot> symbols_ = std::vector<SymbolSlot>(1);
  std::vector<SwatchSlot> swatches_ = std::vector<SwatchSlot>(1);
  std::vector<std::pair<doc::DocRef, std::vector<SwatchRef>>> lists_;
  std::vector<GroupSlot> groups_ = std::vector<GroupSlot>(1);
  std::vector<std::pair<doc::DocRef, std::vector<SwatchGroupRef>>> groupLists_;
  std::vector<HostColor> picker_;
};

}  // namespace qxhost::color
