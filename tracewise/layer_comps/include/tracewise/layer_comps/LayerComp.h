// Layer comps: named snapshots of which layers a document shows, with the view's centre
// and zoom, kept in the plug-in object and in the document's own dictionary (so that they
// travel with the file and follow undo and redo).
//
// Sections: the record; the document's copy; layer identifiers and layer states; the state
// the plug-in object holds.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "plugin_base/TextHelpers.h"

namespace tracewise {

// ---------------------------------------------------------------- the record

// Up to eight characters of codes 48 to 122 and a terminator.
using LayerId = std::array<char, 9>;
inline constexpr size_t kLayerCompNameUnits = 63, kLayerCompDescriptionUnits = 255;

struct LayerComp {
  std::array<char16_t, kLayerCompNameUnits + 2> name{};
  std::array<char16_t, kLayerCompDescriptionUnits + 2> description{};
  int32_t isCurrent = 0;
  int32_t isBroken = 0;
  int32_t capturesCenter = 0;
  double centerX = 0, centerY = 0;  // recorded whether or not they are restored
  int32_t capturesZoom = 0;
  double zoom = 1.0;
  std::vector<LayerId> layerIds;  // the shown layers, in preorder

  // Appends the identifiers of the effectively visible layers, giving every layer with a
  // group art an identifier on the way.
  void captureLayerStates();
  // Zoom (beyond 0.0001), then centre (beyond 0.001), then every layer's visibility.
  void apply() const;
  void applyView() const;
  // A layer of the comp is gone, or lies below a layer the comp does not show.
  bool checkBroken() const;
  // Drops, last to first, what cannot be applied any more; `isBroken` is left alone.
  void removeBrokenIds();
};

// Names (unit for unit), marks, identifiers, and centre and zoom where they are captured;
// descriptions are not compared.
bool layerCompRecordsEqual(const LayerComp& a, const LayerComp& b);
bool layerCompsEqual(const std::vector<LayerComp>& a, const std::vector<LayerComp>& b);

// ---------------------------------------------------------------- the document's copy

// The document dictionary key and the comp arrays' format.
inline constexpr const char* kLayerCompsKey = "BrivelLC";
inline constexpr int32_t kLayerCompFormat = 1;

// The suites the comps reach beyond the plug-in base's shared pointers (the module holds
// these in its own table), and the generator new identifiers come from (the plug-in
// state's `layerIdGenerator`).
struct LayerCompSuites {
  const HostLayerSuite* layers = nullptr;
  const HostArraySuite* arrays = nullptr;
  std::mt19937* idGenerator = nullptr;
};
LayerCompSuites& layerCompSuites();

// One comp array into a default record: false (record unused) under 5 entries or when
// entry 0 is not the integer 1; a failed entry read keeps its default.
bool readLayerComp(LayerComp& comp, HostArrayRef array);
// Fills an empty array with 10 entries and one per identifier.
void writeLayerComp(const LayerComp& comp, HostArrayRef array);
// Appends the active document's comps; unreadable ones are skipped.
void loadLayerCompsFromDocument(std::vector<LayerComp>& out);
// Rewrites the whole list; an empty list removes the key.
void storeLayerCompsInDocument(const std::vector<LayerComp>& comps);

// ---------------------------------------------------------------- layers and identifiers

inline constexpr const char* kLayerIdKey = "BrivelLCID";
inline constexpr char kLayerIdFirst = 48, kLayerIdLast = 122;

// An identifier from the first 8 of `length` stored units: plain characters, anything else
// as '?' (which no identifier made here holds).
LayerId layerIdFromUnits(const char16_t* units, size_t length);
// The identifier's text as a host string entry's value.
pluginbase::HostString layerIdText(const LayerId& id);

std::vector<HostLayerHandle> listLayersPreorder();
bool readLayerId(HostLayerHandle layer, LayerId& id);
void writeLayerId(HostLayerHandle layer, const LayerId& id);
LayerId generateLayerId(std::mt19937& generator);
// The layer's identifier, made and written when it has none.
LayerId ensureLayerId(HostLayerHandle layer);
bool hasHiddenAncestor(HostLayerHandle layer);
// Each comp's broken test, the layers listed and identified once for all of them.
std::vector<bool> brokenComps(const std::vector<LayerComp>& comps);

// ---------------------------------------------------------------- the plug-in's state

struct LayerCompsState {
  std::vector<LayerComp> layerComps;
  // The last document state of each open document (memory only).
  std::map<HostDocumentHandle, LayerComp> lastDocumentStates;
  // Seeded with the standard default at construction; reseeded from the plug-in's KISS
  // words at New Layer Comp and at each repair.
  std::mt19937 layerIdGenerator{5489u};
  std::function<uint32_t()> kissDraw{};
  // The panel's side of a reload: whether it exists, and what follows a changed list
  // (the list rebuilt and redrawn, the cycle list emptied, buttons and menu updated).
  std::function<bool()> panelExists{};
  std::function<void()> listChanged{};

  // Stepping through comps with Previous and Next.
  std::vector<size_t> cycleList;
  size_t cycleSelectionCount = 0, cycleSingleSelection = 0, cyclePosition = 0;
  // The next layer-options notice only clears this (the comps' own visibility changes).
  bool ignoreNextLayerOptions = false;
  // The panel's selected comp rows, ascending (the last document state row never counts).
  std::vector<size_t> selection;
};

// The active document's comps into the state and the panel; nothing is written back.
void reloadLayerComps(LayerCompsState& state);
void pruneLastDocumentStates(LayerCompsState& state);
// Gives fresh identifiers to every layer but the last (in preorder) of those sharing one,
// and to layers without one; nothing without comps. Its writes join whatever undo step is
// open (the user's change that moved the layers).
void repairDuplicateLayerIds(LayerCompsState& state);

}  // namespace tracewise
