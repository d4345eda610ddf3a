/*
 * Carries out the edits of the Parameter Editor on the targeted art and reports each outcome
 * through the model. An edit takes the model's row and parameter, has instancesOf work out one
 * instance of the effect per art, writes the value to each through the shared effect setters and
 * counts the writes that succeeded. The two syncs work differently: they copy whole parameter
 * dictionaries through a parsed style. The edits end in finish, which leaves the status text and
 * undo name in the model. Rows are only read here, so the scanned values stay as they are until
 * the panel scans again.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/explorer/editor/ParameterEditorModel.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

using namespace paramtype;

// The effect whose size keys follow its own "absoluteness" choice, and where that choice
// stands among its parameters.
constexpr const char* kRoughenEffect = "Adobe Roughen";
// This is an index into the row's params, so it depends on the order in which the catalogue lists
// this effect's parameters.
constexpr size_t kRoughenAbsoluteness = 2;
constexpr double kAbsoluteSize = 1.0;
// The alternate key under which a shape's enumeration also keeps its chosen name.
constexpr const char* kDisplayStringKey = "DisplayString";
// How far the step buttons go while Shift is held.
constexpr double kShiftSteps = 5;

// One art's instance of the row's effect, by the copy rule.
struct Target {
  // Art, effect handle and copy index are exactly what the shared setters ask for; copy counts
  // from 0.
  HostArtHandle art;
  HostLiveEffectHandle effect;
  int32_t copy;
};

// Arts without the effect are left out, and an art with fewer copies than the selected one takes
// part with its last copy. With selectedCopy 2 and a count of 2, the copy is min(2, 1) = 1. The
// inner max keeps a count of 0 from giving copy -1.
std::vector<Target> instancesOf(const ParameterEditorModel& m, const EditorRow& row) {
  std::vector<Target> out;
  for (HostArtHandle art : m.targets) {
    const EffectInstanceRef* ref = row.instanceOf(art);
    if (!ref || !ref->effect) continue;
    out.push_back({art, ref->effect, std::min(m.selectedCopy, std::max(ref->count - 1, 0))});
  }
  return out;
}

// The format must hold a %d followed by a %s, in that order: the number and then the plural
// ending. 1 gives "1 instance changed", while 0 gives "0 instances changed".
std::string counted(const char* format, int32_t n) {
  char text[256];
  std::snprintf(text, sizeof text, format, n, n == 1 ? "" : "s");
  return text;
}

// The undo name is stored in the model first and the host is given a pointer to that stored
// string. Without the undo suite the status and the name are still kept.
void finish(ParameterEditorModel& m, std::string status, std::string undo) {
  m.status = std::move(status);
  m.undoName = std::move(undo);
  if (sAIUndo) pluginbase::setUndoRedoNames(m.undoName.c_str());
}

// The setters' results are summed into n, so a count of 0 is reported like any other and tells the
// user that nothing was written.
void changed(ParameterEditorModel& m, const EditorRow& row, int32_t n) {
  finish(m, counted("%d instance%s changed", n), "Change " + row.displayName + " Parameter");
}

// A real, and its alternate key's value when the entry has one.
bool writeReal(const Target& t, const EffectParamInfo& info, double value) {
  // The main key alone decides the result. The alternate key is written only after it succeeded,
  // as value times alternateFactor: 4 with a factor of 0.5 stores 2 there. When the alternate key
  // is "DisplayString" it holds a name, so no number may be written under it.
  const bool written =
      qxshared::setEffectRealParam(t.art, t.effect, t.copy, info.key.c_str(), value);
  if (written && !info.alternateKey.empty() && info.alternateKey != kDisplayStringKey)
    qxshared::setEffectRealParam(t.art, t.effect, t.copy, info.alternateKey.c_str(),
                                 value * info.alternateFactor);
  return written;
}

// The host string is a local that lives until the setter has returned; the setter gets only its
// handle.
bool writeText(const Target& t, const char* key, const std::string& text) {
  const pluginbase::HostString s = pluginbase::HostString::fromPlatform(text.c_str());
  return qxshared::setEffectStringParam(t.art, t.effect, t.copy, key, s.get());
}

// The art's value at its copy, from the scan.
template <class T>
bool valueAt(const EditorParam& p, const Target& t, std::vector<T> ArtParamValues::*list, T& out) {
  // The scan keeps one entry per art with a list of values per copy. An art that was not scanned,
  // or has no value of this type, gives false and leaves out untouched. A copy past the end reads
  // the last value, the same fallback instancesOf uses.
  const int32_t i = p.indexOfArtValues(t.art);
  if (i < 0) return false;
  const std::vector<T>& v = p.currentValues[static_cast<size_t>(i)].*list;
  if (v.empty()) return false;
  out = v[std::min<size_t>(static_cast<size_t>(t.copy), v.size() - 1)];
  return true;
}

// The value popup and field for whole numbers must use the same factor in both directions;
// showValueControls computes the same expression when it shows an integer.
double wholeFactor(const EffectParamInfo& info) {
  // A factor below 1 would truncate to 0: the value is taken as it is.
  return std::max(1.0, std::trunc(info.displayFactor));
}

}  // namespace

// Takes the number as the field shows it and turns it into the stored value for the parameter's
// type. Row and parameter indices must be valid, since they are used unchecked. The return value
// is the number of instances written, which the panel uses to notice a Roughen edit that fitted no
// art.
int32_t editFieldValue(ParameterEditorModel& m, size_t rowIndex, size_t param, double field) {
  EditorRow& row = m.rows[rowIndex];
  const EditorParam& p = row.params[param];
  const EffectParamInfo& info = p.info;
  int32_t n = 0;
  // Roughen has two size keys, "size" for relative and "asiz" for absolute, and an edit of either
  // one needs the special path below.
  const bool roughenSize =
      row.effectName == kRoughenEffect && (info.key == "size" || info.key == "asiz");
  for (const Target& t : instancesOf(m, row)) {
    switch (info.valueType) {
      case kBoolean:
        n += qxshared::setEffectBooleanParam(t.art, t.effect, t.copy, info.key.c_str(), field != 0);
        break;
      case kReal:
      case kRealChoice: {
        // storedValueOf undoes the display factor and document scale, and secondFactor is applied
        // on top for the value that goes into the dictionary.
        const double value = storedValueOf(info, field, m.documentScale) * info.secondFactor;
        if (!roughenSize) {
          n += writeReal(t, info, value);
          break;
        }
        // The roughen sizes follow each art's own choice of relative or absolute.
        double absoluteness = 0;
        // Without a readable choice it is unknown which key applies, so this art is skipped. The
        // break leaves the switch only; the loop goes on with the next art.
        if (row.params.size() <= kRoughenAbsoluteness ||
            !valueAt(row.params[kRoughenAbsoluteness], t, &ArtParamValues::reals, absoluteness))
          break;
        const bool absolute = absoluteness == kAbsoluteSize;
        // An edit of "asiz" reaches only arts set to absolute, and an edit of "size" only those
        // set to relative. In a mixed selection the others are neither written nor counted.
        if (absolute != (info.key == "asiz")) break;
        const bool written = writeReal(t, info, value);
        // For a relative art the same value is also put under "asiz". This second write does not
        // affect the count.
        if (written && !absolute)
          qxshared::setEffectRealParam(t.art, t.effect, t.copy, "asiz", value);
        n += written;
        break;
      }
      case kInteger:
      case kEnumeration: {
        // The fraction is dropped before and after the division: 57.8 with a factor of 10 becomes
        // 57, then 5.7, then 5.
        const auto value = static_cast<int32_t>(std::trunc(field) / wholeFactor(info));
        n += qxshared::setEffectIntegerParam(t.art, t.effect, t.copy, info.key.c_str(), value);
        break;
      }
      default: break;  // colours and texts have controls of their own
    }
  }
  changed(m, row, n);
  return n;
}

// Position is the 0-based place in the popup or radio pair, and text is used by text parameters
// alone. How a position becomes a stored value depends on the type and on whether the control is a
// radio pair.
int32_t editChoice(ParameterEditorModel& m, size_t rowIndex, size_t param, int32_t position,
                   const std::string& text) {
  EditorRow& row = m.rows[rowIndex];
  const EffectParamInfo& info = row.params[param].info;
  const bool radio = info.controlKind == paramcontrol::kRadioPair;
  int32_t n = 0;
  for (const Target& t : instancesOf(m, row)) {
    const char* key = info.key.c_str();
    bool written = false;
    int32_t stored = position;
    switch (info.valueType) {
      case kBoolean:
        // For a boolean the first choice means true, so position 0 stores true and position 1
        // false. showValueControls reads it back the same way.
        written = qxshared::setEffectBooleanParam(t.art, t.effect, t.copy, key, position == 0);
        break;
      case kRealChoice:
        // A radio pair stores 0 or secondFactor. A popup stores a multiple: position 3 with a
        // secondFactor of 0.5 gives 1.5, which the panel divides by 0.5 to find entry 3 again.
        written = qxshared::setEffectRealParam(t.art, t.effect, t.copy, key,
                                               radio ? (position == 0 ? 0.0 : info.secondFactor)
                                                     : position * info.secondFactor);
        break;
      case kEnumeration:
        // In a popup choiceValues2 translates the position into the stored number; a position
        // outside that table is stored unchanged. A radio pair does not consult the table.
        if (radio) stored = position == 0 ? 0 : static_cast<int32_t>(std::trunc(info.secondFactor));
        else if (!info.choiceValues2.empty() && position >= 0 &&
                 static_cast<size_t>(position) < info.choiceValues2.size())
          stored = info.choiceValues2[static_cast<size_t>(position)];
        written = qxshared::setEffectIntegerParam(t.art, t.effect, t.copy, key, stored);
        // The name kept beside the number is looked up by the stored value, not by the position,
        // and is skipped when that value has no name. It is written only once the number itself
        // went in.
        if (written && info.alternateKey == kDisplayStringKey && stored >= 0 &&
            static_cast<size_t>(stored) < info.choiceNames.size())
          writeText(t, kDisplayStringKey, info.choiceNames[static_cast<size_t>(stored)]);
        break;
      case kText: written = writeText(t, key, text); break;
      default: break;
    }
    n += written;
  }
  changed(m, row, n);
  return n;
}

// Moves each instance from its own scanned value, so differing values stay different instead of
// being made equal. Mode 0 changes by a percentage and any other mode by a fixed amount; types
// other than real and integer are left alone.
int32_t stepValue(ParameterEditorModel& m, size_t rowIndex, size_t param, bool up, bool shift) {
  EditorRow& row = m.rows[rowIndex];
  const EditorParam& p = row.params[param];
  const EffectParamInfo& info = p.info;
  const double g = shift ? kShiftSteps : 1;
  const bool byPercent = m.steps.mode == 0;
  // Shift multiplies the percentage itself and does not compound it: 10 percent gives a factor of
  // 1.5 up and 0.5 down. The max stops a large step down at 0, where 25 percent with Shift would
  // otherwise give -0.25 and flip the sign.
  const double factor =
      up ? 1 + m.steps.percent / 100 * g : std::max(0.0, 1 - m.steps.percent / 100 * g);
  const double sign = up ? 1 : -1;
  int32_t n = 0;
  for (const Target& t : instancesOf(m, row)) {
    if (info.valueType == kReal) {
      double v = 0;
      if (!valueAt(p, t, &ArtParamValues::reals, v)) continue;
      // The amount is in shown units and is divided by displayFactor to match the stored value.
      // With a factor of 100, an amount of 5 and Shift, the value moves by 5 / 100 * 5 = 0.25.
      v = byPercent ? v * factor : v + sign * m.steps.amount / info.displayFactor * g;
      n += writeReal(t, info, std::clamp(v, info.minimum, info.maximum));
    } else if (info.valueType == kInteger) {
      int32_t v = 0;
      if (!valueAt(p, t, &ArtParamValues::integers, v)) continue;
      // A percentage step rounds to the nearest whole number, while an amount step drops the
      // fraction: 7 raised by 10 percent is 7.7 and becomes 8, and 7 plus an amount of 0.5 stays
      // 7.
      const double next =
          byPercent ? std::round(v * factor) : std::trunc(v + sign * g * m.steps.amount);
      // The range is also cut to whole numbers and applied before the cast, so the result is
      // clamped while it is still a double.
      const double low = std::trunc(info.minimum), high = std::trunc(info.maximum);
      n += qxshared::setEffectIntegerParam(t.art, t.effect, t.copy, info.key.c_str(),
                                           static_cast<int32_t>(std::clamp(next, low, high)));
    }
  }
  changed(m, row, n);
  return n;
}

// Points run from 0 to 8, row by row from the top left, as trackPoint computes them. A parameter
// that is not an enumeration is not written, yet the count of 0 is still reported.
int32_t editReferencePoint(ParameterEditorModel& m, size_t rowIndex, size_t param, int32_t point) {
  EditorRow& row = m.rows[rowIndex];
  const EffectParamInfo& info = row.params[param].info;
  int32_t n = 0;
  // Only the instances whose point changed count.
  if (info.valueType == kEnumeration)
    for (const Target& t : instancesOf(m, row))
      n += qxshared::setEffectIntegerParam(t.art, t.effect, t.copy, info.key.c_str(), point);
  changed(m, row, n);
  return n;
}

// One colour goes to the chosen copy in each target. For a parameter of another type nothing is
// written and 0 is reported.
int32_t editColour(ParameterEditorModel& m, size_t rowIndex, size_t param,
                   const HostColor& colour) {
  EditorRow& row = m.rows[rowIndex];
  const EffectParamInfo& info = row.params[param].info;
  int32_t n = 0;
  if (info.valueType == kColour)
    for (const Target& t : instancesOf(m, row))
      n += qxshared::setEffectHostColorParam(t.art, t.effect, t.copy, info.key.c_str(), colour);
  changed(m, row, n);
  return n;
}

// Copies the complete parameter set of the key object's effect, not just the parameter on show, to
// the other objects in the row.
int32_t syncToKeyArt(ParameterEditorModel& m, size_t rowIndex) {
  EditorRow& row = m.rows[rowIndex];
  const EffectInstanceRef* key = m.keyArt ? row.instanceOf(m.keyArt) : nullptr;
  // With no key object, or one that lacks the effect, the function leaves before finish, so the
  // previous status and undo name stay.
  if (!key) return 0;
  const int32_t keyCopy = std::min(m.selectedCopy, std::max(key->count - 1, 0));
  HostDictionaryRef source = nullptr;
  {
    // The key's style is only read, so reparseCopy is not called here as it is for the styles that
    // get written. The inner scope ends the parsed style before the other arts are opened; the
    // dictionary reference in source is held beyond it and released after the loop.
    qxshared::ParsedStyle style(m.keyArt, qxshared::ParsedStyle::Of::ArtOnly);
    HostParserLiveEffect entry =
        style.parseable() ? qxshared::findEffectInstance(style.parser(), key->effect, keyCopy)
                          : nullptr;
    if (entry) sAIArtStyleParser->GetLiveEffectParams(entry, &source);
  }
  // Without the key's parameters there is nothing to copy: nothing is written.
  int32_t n = 0;
  if (source) {
    for (const EffectInstanceRef& other : row.instances) {
      // The key object is not copied onto itself. Leaving out counts of 0 also keeps the copy
      // index below from becoming -1.
      if (other.art == m.keyArt || other.count <= 0) continue;
      qxshared::ParsedStyle style(other.art, qxshared::ParsedStyle::Of::ArtOnly);
      if (!style.parseable() || !style.reparseCopy()) continue;
      const int32_t copy = std::min(m.selectedCopy, other.count - 1);
      HostParserLiveEffect entry = qxshared::findEffectInstance(style.parser(), other.effect, copy);
      HostDictionaryRef own = nullptr;
      // Each object gets a dictionary of its own, so that a later edit of one leaves the
      // others alone.
      if (!entry || sAIDictionary->CreateDictionary(&own) != 0 || !own) continue;
      // The order matters: the dictionary is filled, then set on the parsed entry, and apply
      // finally puts the style back on the art. An object counts only when all three steps
      // succeed.
      const bool written = sAIDictionary->Copy(own, source) == 0 &&
                           sAIArtStyleParser->SetLiveEffectParams(entry, own) == 0 && style.apply();
      // The reference from CreateDictionary is given back whether or not the write succeeded.
      sAICountedObject->Release(own);
      n += written;
    }
    sAICountedObject->Release(source);
  }
  char text[256];
  std::snprintf(text, sizeof text, "%d objects synced", n);
  finish(m, text, "Sync " + row.displayName + " Live Effect");
  return n;
}

// Makes the copies within one object alike. It works on the row's first instance only, which suits
// the flyout entry that refreshSyncButton enables for a single object. Source is the 0-based copy
// to take the parameters from.
int32_t syncEffectCopies(ParameterEditorModel& m, size_t rowIndex, int32_t source) {
  EditorRow& row = m.rows[rowIndex];
  if (row.instances.empty()) return 0;
  const EffectInstanceRef& e = row.instances.front();
  int32_t n = 0;
  qxshared::ParsedStyle style(e.art, qxshared::ParsedStyle::Of::ArtOnly);
  // One parsed style serves the source and the other copies, so their changes are collected in it
  // and reach the art together.
  HostParserLiveEffect from = style.parseable() && style.reparseCopy()
                                  ? qxshared::findEffectInstance(style.parser(), e.effect, source)
                                  : nullptr;
  HostDictionaryRef params = nullptr;
  if (from && sAIArtStyleParser->GetLiveEffectParams(from, &params) == 0 && params) {
    for (int32_t i = 0; i < e.count; ++i) {
      // The source copy already has these parameters, so an effect with 3 copies can report at
      // most 2 as synced.
      if (i == source) continue;
      HostParserLiveEffect to = qxshared::findEffectInstance(style.parser(), e.effect, i);
      HostDictionaryRef own = nullptr;
      if (!to || sAIDictionary->CreateDictionary(&own) != 0 || !own) continue;
      if (sAIDictionary->Copy(own, params) == 0 &&
          sAIArtStyleParser->SetLiveEffectParams(to, own) == 0)
        ++n;
      sAICountedObject->Release(own);
    }
    sAICountedObject->Release(params);
    // Applied once after the loop, and not at all when no copy took the parameters, which leaves
    // the art's style unchanged.
    if (n > 0) style.apply();
  }
  // The copies actually written are reported, none when nothing could be read.
  char text[256];
  std::snprintf(text, sizeof text, "%d copies synced", n);
  finish(m, text, "Sync " + row.displayName + " Live Effect");
  return n;
}

// Removes one copy per art, the selected one or the last where there are fewer. With the third
// copy selected, an art that has two loses its second.
int32_t removeEffectCopies(ParameterEditorModel& m, size_t rowIndex) {
  EditorRow& row = m.rows[rowIndex];
  int32_t n = 0;
  for (const Target& t : instancesOf(m, row)) {
    qxshared::removeEffectInstanceInStyleOrder(t.art, t.effect, t.copy);
    ++n;
  }
  finish(m, counted("%d instance%s removed", n), "Remove " + row.displayName);
  return n;
}

}  // namespace vestora
