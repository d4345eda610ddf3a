// The model behind the Parameter Editor: every instance of every catalogued live effect in
// the targeted art's styles, the current value of each catalogued parameter of each
// instance, whether a parameter's values differ between the art and their description in
// words, and the edits that set, step, sync and remove across the targets.
//
// Copy rule: with copy k chosen, an art with c instances of the effect is read and edited
// at instance min(k, c - 1), and a list of values shorter than k + 1 gives its last value.
// Instances are numbered in style order: pre-effects, the paint fields' effects, then
// post-effects.
//
// Looking up an art among a row's instances or a parameter's values is hashed: a panel of
// thousands of targets stays quick.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/PaintRecords.h"
#include "vestora/explorer/catalogue/EffectCatalogue.h"
#include "vestora/explorer/editor/ArtIndex.h"

namespace vestora {

// The values of one parameter in the instances of one art, in style order; only the list
// of the parameter's value type is filled (reals for reals and choices stored as reals,
// integers for integers and enumerations).
struct ArtParamValues {
  HostArtHandle art = nullptr;
  std::vector<double> reals;
  std::vector<int32_t> integers;
  std::vector<int32_t> booleans;
  std::vector<HostColor> colours;
  std::vector<std::string> texts;  // UTF-8
};

struct EditorParam {
  EffectParamInfo info;
  std::vector<ArtParamValues> currentValues;  // in the order the art were scanned
  ArtIndex valuesOfArt;

  // Position of the art's record in currentValues; -1 when none.
  int32_t indexOfArtValues(HostArtHandle art) const;
  ArtParamValues& valuesFor(HostArtHandle art);
};

// A catalogue row with what the targets hold of its effect.
struct EditorRow {
  std::string effectName;
  std::string displayName;
  std::vector<EditorParam> params;
  std::vector<EffectInstanceRef> instances;  // one per art carrying the effect
  ArtIndex instanceOfArt;

  const EffectInstanceRef* instanceOf(HostArtHandle art) const;
  // The parameter's values at copy k differ between the art.
  bool isParamMixed(size_t param, int32_t copy) const;
};

// The step buttons' settings ("PEChangeValMode", "PEChangeValPercent", "PEChangeValAbsolute").
struct StepSettings {
  int32_t mode = 0;  // 0 by a percentage, 1 by an amount
  double percent = 5;
  double amount = 1;
};

// How numbers are written in the summaries: a length in the ruler units, and a plain
// number (both with four decimals, as the host's user suite writes them).
struct ValueFormat {
  std::function<std::string(double)> distance;
  std::function<std::string(double)> number;
};
// The host's formats, with trailing zeros (and a separator left at the end) removed from
// plain numbers.
ValueFormat hostValueFormat(char decimalSeparator);

struct ParameterEditorModel {
  std::vector<EditorRow> rows;
  std::unordered_map<std::string, size_t> rowOfEffect;
  // The targets in the panel's order (every art that was scanned).
  std::vector<HostArtHandle> targets;
  int32_t selectedCopy = 0;
  HostArtHandle keyArt = nullptr;
  double documentScale = 1;
  StepSettings steps;
  // The status line of the last edit and the undo name it set.
  std::string status;
  std::string undoName;

  void clear();
  // Adds the art's catalogued instances and their values (art whose style cannot be parsed
  // or holds no effects add nothing).
  void scanArt(HostArtHandle art, const std::vector<EffectCatalogueEntry>& catalogue);
  // The row of an effect by its registered name; -1 when none.
  int32_t findRow(const std::string& effectName) const;
  // The smallest and largest instance count of the row's art.
  std::pair<int32_t, int32_t> instanceCountRange(const EditorRow& row) const;
};

// Representative values: from the first art that has a value of the kind, its value at
// copy k by the copy rule; false when no art has one.
bool representativeReal(const EditorParam& p, int32_t copy, double& out);
bool representativeInteger(const EditorParam& p, int32_t copy, int32_t& out);
bool representativeBoolean(const EditorParam& p, int32_t copy, bool& out);
bool representativeColour(const EditorParam& p, int32_t copy, HostColor& out);
bool representativeText(const EditorParam& p, int32_t copy, std::string& out);

// The summary of a parameter whose values differ at the chosen copy ("Current values:
// ..."); empty when they agree.
std::string summariseParameterValues(const ParameterEditorModel& model, const EditorRow& row,
                                     size_t param, const ValueFormat& format);

// ---- Edits: each walks the targets, writes each art's instance by the copy rule, sets
// the status line ("%d instance%s changed" and the like) and the undo name, and answers
// how many instances it changed.

// The value field: `field` as the field shows it (a number, or 0 / 1 for a boolean).
int32_t editFieldValue(ParameterEditorModel& model, size_t row, size_t param, double field);
// A choice: entry `position` of the popup (or of the radio pair, 0 the first); `text` for a
// text parameter.
int32_t editChoice(ParameterEditorModel& model, size_t row, size_t param, int32_t position,
                   const std::string& text = {});
// The step buttons ("+" when `up`); Shift steps five times as far.
int32_t stepValue(ParameterEditorModel& model, size_t row, size_t param, bool up, bool shift);
// The reference point picker's point (0..8) and the colour picker's colour.
int32_t editReferencePoint(ParameterEditorModel& model, size_t row, size_t param, int32_t point);
int32_t editColour(ParameterEditorModel& model, size_t row, size_t param, const HostColor& colour);
// The key art's chosen instance's parameters copied into every other art's instance;
// answers the number of objects written (0 when the key art has no such instance).
int32_t syncToKeyArt(ParameterEditorModel& model, size_t row);
// Every other copy of the row's effect in its first (only) art gets copy `source`'s
// parameters (a dictionary of its own each); answers how many copies were written.
int32_t syncEffectCopies(ParameterEditorModel& model, size_t row, int32_t source);
// Removes each target's instance of the row's effect by the copy rule.
int32_t removeEffectCopies(ParameterEditorModel& model, size_t row);

}  // namespace vestora
