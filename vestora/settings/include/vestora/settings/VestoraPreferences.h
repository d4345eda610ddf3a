// Vestora's settings and the last-used parameters of its own live effects, kept in the
// host's preference store (section "Vestora", and the suite's six host keys outside any
// section), through the shared tier's PreferenceTable.
//
// The plug-in object owns one VestoraPreferences. Start-up calls read() once, before the
// live effects and menus are registered; panels, editors, tools and the preferences
// dialog change the values while the host runs; shut-down calls write(). Every number
// read is clamped to its key's range; a key the store does not hold keeps the value the
// object had (the constructor's defaults).
//
// Lengths live in document units and are stored at document scale 1: a scaled key is
// written as value x scale and read as stored / scale.
#pragma once

#include <cstddef>
#include <cstdint>

#include "products/shared/PreferenceTable.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/helpers/GradientRamp.h"
#include "vestora/helpers/ItemUnits.h"  // kPreferenceSection

namespace vestora {

struct GeneralSettings {
  bool offsetByXY = true;
  int32_t customResolution1 = 72;
  int32_t customResolution2 = 300;
  bool lowerResolutionOnEdit = false;
  bool autoPad = true;
  int32_t annotationColor = 0;
  double slowDragDivider = 10;
  bool autoPadWarningDisabled = false;
  bool explorerCompact = true;
};

struct OffsetSettings {
  bool showReadout = true;
  int32_t annotationColor = 0;
  bool autoEasing = true;
  int32_t previewType = 0;
  bool selectedOnly = false;
  bool preEffectForComplex = false;
  bool cftTipDisabled = false;
  bool patternEditingWarningDisabled = false;
  bool editExistingMembers = false;  // read only
};

struct BlockShadowSettings {
  bool showTimeWarning = true;
  bool showReadout = true;
  int32_t previewType = 1;
  int32_t annotationColor = 0;
  bool wireframeOnExisting = true;
  bool autoSwitchPreview = true;
  int32_t autoSwitchThreshold = 1000;
  bool editExistingRelatively = true;
  bool linkVanishingPoints = true;
  int32_t arrowKeyStep = 1;
  bool showAdvancedParams = false;
  bool editExistingMembers = false;  // read only
  bool patternEditingWarningDisabled = false;
  int32_t timeWarningThreshold = 300;  // read only
};

struct SplatterSettings {
  bool showTimeWarning = true;
  double timeWarningThreshold = 100000;  // read only
};

struct ParameterEditorSettings {
  double changePercent = 5;
  double changeAbsolute = 1;
  int32_t changeMode = 0;
  bool syncEffectCopiesPreview = true;
};

struct VestoraPreferences {
  qxshared::SuitePreferences host;  // the suite's host keys, outside any section
  GeneralSettings general;
  OffsetParams offset;
  OffsetSettings offsetSettings;
  BlockShadowParams blockShadow;
  BlockShadowSettings blockShadowSettings;
  ArchitectParams architect;
  SplatterParams splatter;
  SplatterSettings splatterSettings;
  CurvatureVisualizerParams curvature;
  ParameterEditorSettings parameterEditor;

  // The defaults: the records after their resets, the settings as declared.
  VestoraPreferences();

  // Reads every key through "AI Preference Suite" (sAIPreference) in table order and
  // clamps what it read. Colours of a kind other than CMYK, RGB or custom become CMYK
  // black; custom colours are linked again by name; stale gradients are looked up by name
  // or cleared; the colour scheme is repaired.
  void read(double documentScale = 1.0);
  // Writes every key of the section except the read-only ones, in table order.
  void write(double documentScale = 1.0) const;

  // Number of keys (both host and section keys) and of keys written.
  static size_t keyCount();
  static size_t writtenKeyCount();
};

}  // namespace vestora
