// The Tintwell panel ("Tintwell", dialog 16001): built in code, it shows which of the
// plug-in's live effects the targeted art (or, with nothing targeted, the current style)
// carries and the values of the eight adjusters it edits directly, and changes them: each
// slider, check box or button is one undo step, sliders preview while dragged. Its flyout
// menu hides sections; "Apply Overprint Rules to All Layers" keeps a Prepress Correct
// effect on every layer of the document.
#pragma once

#include <cstdint>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "host/ArtSuites.h"
#include "tintwell/panel/PanelLayout.h"
#include "tintwell/panel/PanelState.h"
#include "tintwell/shell/TintwellNeoPlugin.h"

namespace tintwell {

// What the panel keeps between refreshes: the targets' merged state and the values new
// effects take.
struct TintwellPanelState {
  PanelEffectState panelState;
  PanelMixedFlags mixed;
  bool shiftColorMixed = false;
  int32_t applyToFill = 1, applyToStroke = 1, applyToText = 1;
  bool applyToFillMixed = false, applyToStrokeMixed = false, applyToTextMixed = false;
  // The layer effects' Prepress Correct values (all-layers mode).
  PanelEffectState allLayersPrepressState;
  // The four Prepress Correct items' mixed flags in force (the layers' or the targets').
  bool prepressMixed[4] = {};
  bool tipBubbleVisible = false;
  // Selection notifications remembered, so that a properties change with the same data is
  // not read again.
  intptr_t lastSelectionStamp = 0;
  // The layer effects were taken off before the host expanded styles: put them back after.
  bool reapplyAfterExpand = false;
};

// Gives the plug-in the panel's builder and its notifier reactions.
void installTintwellPanel(TintwellNeoPlugin& plugin);
// The panel's state (for the panel's own code and tests).
TintwellPanelState& tintwellPanelState();
ADMDialogRef tintwellPanelDialog();
// The layout flags from the preferences.
PanelFlags tintwellPanelFlags(const TintwellNeoPlugin& plugin);

// Reads the targets and updates every data-dependent item; nothing without a panel.
void refreshTintwellPanel();
// Item 73 and the CMYK-only check boxes by the open document.
void updatePanelDocumentItems();
// Moves and shows the items for the current flags and sizes the panel.
void relayoutTintwellPanel();

// One style read into a record (null art: the current style).
PanelEffectState readArtPanelState(TintwellNeoPlugin& plugin, HostArtHandle art);
// A record for each art of the set, in set order. A style is a value the host gives one
// handle, so art sharing a style handle shares its record: each style is parsed once.
std::vector<PanelEffectState> readTargetsPanelStates(TintwellNeoPlugin& plugin, HostArtSet set,
                                                     size_t count);

// ---- Prepress Correct on every layer; the choice lives in the document's dictionary.
inline constexpr const char* kAllLayersKey = "TintwellPCAllLayers";
bool documentHasPCAllLayers();
void setPCAllLayersFlag();
void clearPCAllLayersFlag();
void applyPrepressCorrectToLayers(TintwellNeoPlugin& plugin);
void removePrepressCorrectFromLayers(TintwellNeoPlugin& plugin);
// The layers' group art, in layer order.
std::vector<HostArtHandle> layerGroups();

}  // namespace tintwell
