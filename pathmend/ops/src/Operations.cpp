// The action, undo and result tables, and the replay's dispatch over them.
#include "pathmend/ops/Operations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace pathmend {

namespace {

// Pads the key list of an action with fewer than four keys. Rejoin Paths uses all four slots and
// has no end mark, so a reader of the list must stop at the array's end as well.
constexpr ActionKeySpec kEnd{nullptr, nullptr, nullptr, false};
constexpr ActionKeySpec kIgnoreBlends{"ignb", "bool", "Ignore Blend Art: ", true};
// For tolerances that are lengths in points. The angle tolerances use the same key and type but
// have rows of their own, because their labels differ.
constexpr ActionKeySpec kTolerance{"tolr", "utrl", "Tolerance: ", true};
constexpr ActionKeySpec kOutlines{"outl", "bool", "Get Text Bounds from Outlines: ", true};

}  // namespace

// The position in this table is neither the code nor the operation number: code 25 follows code
// 20, and Rejoin Paths is code 16 but operation 22. Look rows up through actionOfCode or
// codeOfOperation. The keys of a row have to agree with what readReplayOptions reads and
// recordedValuesOf writes for the same code, or a recorded value is lost on replay.
const std::array<ActionSpec, kActionCount> kActions = {{
    {"brivel_pmd_removestraypoints", "Remove Stray Points", 1, 0, {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeunneededpoints",
     "Remove Unneeded Points",
     2,
     1,
     {kIgnoreBlends, ActionKeySpec{"tolr", "real", "", false},
      ActionKeySpec{"stlr", "strn", "Tolerance: ", true}, kEnd}},
    {"brivel_pmd_removeredundantpoints",
     "Remove Redundant Points",
     3,
     2,
     {kTolerance, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeemptytextpaths", "Remove Empty Text Paths", 4, 3, {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeunnecessaryclips",
     "Remove Unnecessary Clipping Groups",
     5,
     4,
     {kOutlines, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeunnecessarygroups",
     "Remove Unnecessary Groups",
     6,
     5,
     {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeunnecessarycps",
     "Remove Unnecessary Compound Paths",
     7,
     6,
     {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeunpaintedpaths",
     "Remove Unpainted Paths",
     8,
     7,
     {kIgnoreBlends, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeduplicateart",
     "Remove Duplicate Art",
     9,
     8,
     {ActionKeySpec{"pgeo", "bool", "Path Geometry Only: ", true}, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeartnotonartboard",
     "Remove Off-Artboard Art",
     10,
     9,
     {kOutlines, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeunusedsymbols", "Remove Unused Symbols", 11, 10, {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeunusedswatches", "Remove Unused Swatches", 12, 11, {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeunusedgraphicstyles",
     "Remove Unused Graphic Styles",
     13,
     12,
     {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeunusedartboards",
     "Remove Unused Artboards",
     14,
     13,
     {kOutlines, ActionKeySpec{"incd", "bool", "Include Duplicates: ", true}, kEnd, kEnd}},
    {"brivel_pmd_retractshorthandles",
     "Retract Short Handles",
     15,
     14,
     {kTolerance, kEnd, kEnd, kEnd}},
    {"brivel_pmd_rejoinpaths",
     "Rejoin Paths",
     16,
     22,
     {kTolerance, ActionKeySpec{"dstl", "bool", "Rejoin Different Styles: ", true},
      ActionKeySpec{"ddir", "bool", "Rejoin Different Directions: ", true},
      ActionKeySpec{"jvsw", "bool", "Rejoin Variable Stroke Width Paths: ", true}}},
    {"brivel_pmd_closeopenpaths",
     "Close Barely-Open Paths",
     17,
     15,
     {kTolerance, kEnd, kEnd, kEnd}},
    {"brivel_pmd_closefilledunstrokedpaths",
     "Close Filled Unstroked Paths",
     18,
     16,
     {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_alignclosepoints", "Align Close Points", 19, 17, {kTolerance, kEnd, kEnd, kEnd}},
    {"brivel_pmd_axisalignpaths",
     "Axis Align Paths",
     20,
     18,
     {ActionKeySpec{"tolr", "utrl", "Angle Tolerance: ", true},
      ActionKeySpec{"cptl", "utrl", "Coincident Point Tolerance: ", true}, kEnd, kEnd}},
    {"brivel_pmd_removezeroopacities", "Remove Zero Opacities", 25, 19, {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_modifypointtypes",
     "Modify Point Types",
     26,
     20,
     {ActionKeySpec{"tolr", "utrl", "Smooth Point Angle Tolerance: ", true}, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeunnecessaryhandles",
     "Remove Unnecessary Handles",
     30,
     21,
     {ActionKeySpec{"tolr", "utrl", "Angle Tolerance: ", true}, kEnd, kEnd, kEnd}},
    {"brivel_pmd_combinepointtext",
     "Combine Point Text",
     21,
     24,
     {ActionKeySpec{"rspc", "bool", "Retain Spacing: ", true}, kEnd, kEnd, kEnd}},
    {"brivel_pmd_supersmartremove",
     "Super Smart Remove Points",
     22,
     23,
     {ActionKeySpec{"tolr", "real", "Tolerance: ", true},
      ActionKeySpec{"prsc", "bool", "Protect Sharp Corners: ", true}, kEnd, kEnd}},
    {"brivel_pmd_replacemissingfonts",
     "Replace All Missing Fonts",
     23,
     25,
     {ActionKeySpec{"rfnt", "rwdt", "Replacement Font: ", true}, kEnd, kEnd, kEnd}},
    {"brivel_pmd_converttomorphfigures",
     "Convert to Morph Figures",
     24,
     kNoOperation,
     {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_changetextalignment",
     "Change Point Text Alignment",
     27,
     26,
     {ActionKeySpec{"algn", "strn", "Alignment: ", true}, ActionKeySpec{"alnc", "long", "", false},
      kEnd, kEnd}},
    {"brivel_pmd_removetexttransforms",
     "Remove Text Transforms",
     29,
     28,
     {ActionKeySpec{"hscl", "strn", "Horizontal Scaling: ", true},
      ActionKeySpec{"hscc", "long", "", false}, kEnd, kEnd}},
    {"brivel_pmd_breaktext",
     "Break Text",
     28,
     27,
     {ActionKeySpec{"brkt", "strn", "Break Into: ", true}, ActionKeySpec{"brkc", "long", "", false},
      kEnd, kEnd}},
    {"brivel_pmd_completelyungroup",
     "Completely Ungroup",
     31,
     kNoOperation,
     {ActionKeySpec{"incc", "bool", "Include Clip Groups: ", true},
      ActionKeySpec{"rclp", "bool", "Remove Clipping Paths: ", true},
      ActionKeySpec{"warn", "bool", "Show Warning: ", true}, kEnd}},
    {"brivel_pmd_removeopacitymasks",
     "Remove Opacity Masks",
     32,
     kNoOperation,
     {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removelinebreaks",
     "Remove Line Breaks",
     33,
     kNoOperation,
     {kEnd, kEnd, kEnd, kEnd}},
    {"brivel_pmd_removeparagraphbreaks",
     "Remove Paragraph Breaks",
     34,
     kNoOperation,
     {ActionKeySpec{"rtdb", "bool", "Retain Double Breaks: ", true}, kEnd, kEnd, kEnd}},
    {"brivel_pmd_breaktextatinsertionpoint",
     "Break Text At Insertion Point",
     35,
     kNoOperation,
     {ActionKeySpec{"scut", "bool", "", false}, kEnd, kEnd, kEnd}},
}};

// Searches by the code field, since the rows are not sorted by it. The answer points into the
// constant table, so the caller neither frees it nor has to copy it.
const ActionSpec* actionOfCode(int32_t code) {
  const auto* it = std::find_if(kActions.begin(), kActions.end(),
                                [code](const ActionSpec& a) { return a.code == code; });
  return it == kActions.end() ? nullptr : &*it;
}

int32_t codeOfOperation(int32_t operation) {
  // kNoOperation is -1 and stands in several rows, so without this test -1 would match the first
  // of them and answer code 24.
  if (operation < 0) return -1;
  const auto* it = std::find_if(kActions.begin(), kActions.end(), [operation](const ActionSpec& a) {
    return a.operation == operation;
  });
  // Operation 29 has a result text but no row, so it ends up here with -1.
  return it == kActions.end() ? -1 : it->code;
}

// These names are kept apart from the titles in kActions because some differ: code 17 is titled
// "Close Barely-Open Paths" but undone as "Close Open Paths". replayAction copies the name into
// its outcome.
std::string_view undoNameOfCode(int32_t code) {
  switch (code) {
    case 1: return "Remove Stray Points";
    case 4: return "Remove Empty Text Paths";
    case 7: return "Remove Unnecessary Compound Paths";
    case 9: return "Remove Duplicate Art";
    case 10: return "Remove Off-Artboard Art";
    case 15: return "Retract Short Handles";
    case 17: return "Close Open Paths";
    case 18: return "Close Filled Unstroked Paths";
    case 19: return "Align Close Points";
    case 20: return "Axis-Align Paths";
    case 26: return "Modify Point Types";
    case 27: return "Change Point Text Alignment";
    case 28: return "Break Text Apart";
    case 29: return "Remove Text Transforms";
    case 33: return "Remove Line Breaks";
    case 34: return "Remove Paragraph Breaks";
    case 30: return "Remove Unnecessary Handles";
    // Covers codes that leave the naming to their operation, such as 2 and 16, as well as unknown
    // codes.
    default: return {};
  }
}

namespace {

// One row holds both outcomes of an operation. The "%s" of `done` takes a plural ending and that
// of `none` takes the scope, so the two are filled by different paths in formatOperationResult.
struct ResultTexts {
  const char* done;  // "%d <noun>%s <verb>"
  const char* none;  // "No ... found%s" (no %s: never " in selection")
};

// The index is the operation number, so a new text must go in at its number. A row left out would
// shift the later texts and leave a null pattern at the end, which fill would then read through.
constexpr std::array<ResultTexts, kOperationCount> kResultTexts = {{
    {"%d stray point%s removed", "No stray points found%s"},
    {"%d unneeded point%s removed", "No unneeded points found%s"},
    {"%d redundant point%s removed", "No redundant points found%s"},
    {"%d empty text path%s removed", "No empty text paths found%s"},
    {"%d unnecessary clip group%s removed", "No unnecessary clip groups found%s"},
    {"%d unnecessary group%s removed", "No unnecessary groups found%s"},
    {"%d unnecessary cpd. path%s removed", "No unnecessary cpd. paths found%s"},
    {"%d unpainted path%s removed", "No unpainted paths found%s"},
    {"%d duplicate art object%s removed", "No duplicate art found%s"},
    {"%d off-artboard object%s removed", "No off-artboard art found%s"},
    {"%d unused symbol%s removed", "No unused symbols found"},
    {"%d unused swatch%s removed", "No unused swatches found"},
    {"%d unused graphic style%s removed", "No unused graphic styles found"},
    {"%d unused artboard%s removed", "No unused artboards found"},
    {"%d short handle%s retracted", "No short handles found%s"},
    {"%d open path%s closed", "No closable open paths found%s"},
    {"%d filled unstroked path%s closed", "No closable paths found%s"},
    {"%d point%s aligned", "No alignable points found%s"},
    {"%d path%s axis-aligned", "No alignable paths found%s"},
    {"%d zero opacit%s removed", "No zero opacities found"},
    {"%d point type%s modified", "No inconsistent point types found"},
    {"%d unnecessary handle%s removed", "No unnecessary handles found"},
    {"%d path%s rejoined", "No rejoinable paths found%s"},
    {"%d point%s removed", "No points could be removed"},
    {"%d point text object%s combined", "No combinable text found%s"},
    {"%d font%s replaced", "No fonts were missing"},
    {"%d point text object%s changed", "No point text objects needed to be changed"},
    {"%d text object%s broken apart", "All text objects were already broken apart"},
    {"%d text object%s reset", "No text objects needed to be reset"},
    {"%d editable text object%s converted from paths",
     "No paths could be converted to editable text"},
}};

// Fills one "%s" (or none) of a constant pattern.
std::string fill(const char* pattern, const char* part) {
  std::string out;
  for (const char* p = pattern; *p != '\0'; ++p) {
    // Looking one character ahead stays inside the string, because a final '%' is still followed
    // by the terminator. Other characters, including a lone '%', are copied as they are.
    if (p[0] == '%' && p[1] == 's') {
      out += part;
      // Steps over the 's'; the loop's own increment then moves past the pair.
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

// Indexed by operation number like kResultTexts, but only for the checkable ones. The nouns are
// worded separately: operation 6 says "compound path" here and "cpd. path" in the result.
constexpr std::array<const char*, kCheckableCount> kCountTexts = {
    "%d stray point%s",
    "%d unneeded point%s",
    "%d redundant point%s",
    "%d empty text path%s",
    "%d unnecessary clip group%s",
    "%d unnecessary group%s",
    "%d unnecessary compound path%s",
    "%d unpainted path%s",
    "%d duplicate art object%s",
    "%d off-artboard art object%s",
    "%d unused symbol%s",
    "%d unused swatch%s",
    "%d unused graphic style%s",
    "%d unused artboard%s",
    "%d short handle%s",
    "%d barely open path%s",
    "%d filled unstroked open path%s",
    "%d close point%s",
    "%d axis-alignable path%s",
    "%d zero opacit%s",
    "%d inconsistent point type%s",
    "%d unnecessary handle%s",
};

// The order is that of the operation numbers and has to stay in step with kCountTexts.
constexpr std::array<const char*, kCheckableCount> kDescriptions = {
    "Remove single-point paths that cannot be stroked or filled, but affect the bounding box of the document, often inadvertently.",
    "Remove points which lie along a straight section of path and do not change its direction.",
    "Remove points which are adjacent to one another on a path but have the same position, and can therefore be replaced with a single point.",
    "Remove text paths which have no text or which consist solely of unpainted characters, like spaces or tabs (unless, for text-on-a-path or text-in-a-path, the associated path has a stroke or fill).",
    "Remove clip groups which a) clip nothing or clip art which is entirely outside the clip area; or b) clip art which is all completely inside the clip area; or c) clip objects which can be trivially edited to reproduce their clipped appearance.",
    "Remove groups which consist of only a single child, and no appearance at the group level. Also remove groups inside compound paths.",
    "Change compound paths which consist of only a single subpath to a regular path.",
    "Remove paths which have no stroke or fill, and in most instances do not contribute anything to the document marking. However, they may be used for defining brush bounds, blend spines, or text wraps.",
    "Remove art consisting of two objects with the same simple appearance that are directly adjacent in the stacking order, and can be replaced with a single object without affecting the look of the document (unless Consider Path Geometry Only is set).",
    "Remove objects from the outer canvas that don't touch any artboard. Does not affect objects grouped with other objects which do touch an artboard.",
    "Remove symbols not used in the document.",
    "Remove swatches not used in the document.",
    "Remove graphic styles not used in the document.",
    "Remove artboards which have no art on them.",
    "Remove bezier handles which are shorter than the tolerance value.",
    "Close open paths whose endpoints are closer than the tolerance value.",
    "Close open paths which are filled but unstroked.",
    "Align all sets of points which are closer together than the tolerance value so that they are exactly at the same spot.",
    "Adjust path segments to be exactly vertical or horizontal if they are close.",
    "Remove strokes, fills, or entire objects which are set to 0% opacity (i.e., completely transparent).",
    "Change the type of points to be consistent with their appearance; e.g. handleless and single-handle points should be corner points, and points with two opposed (within angle tolerance) handles should be smooth.",
    "Remove handles which lie directly on a straight section of path and do not change its direction.",
};

// "s", "es" for swatches, "ies"/"y" for opacities.
const char* pluralOf(int32_t operation, int32_t count) {
  // The patterns of operation 19 hold only the stem "opacit", so the singular needs an ending too:
  // 1 gives "opacity" and 3 gives "opacities".
  if (operation == 19) return count > 1 ? "ies" : "y";
  if (count <= 1) return "";
  // Operation 11 is the swatches, whose plural is "swatches".
  return operation == 11 ? "es" : "s";
}

std::string countFilled(const char* pattern, int32_t operation, int32_t count) {
  std::string text = pattern;
  // The pattern must contain "%d": if find came back empty-handed, replace would throw. The number
  // goes in first and fill then adds the ending, so operation 11 with 3 gives "3 unused swatches
  // removed".
  text.replace(text.find("%d"), 2, std::to_string(count));
  return fill(text.c_str(), pluralOf(operation, count));
}

}  // namespace

std::string formatOperationResult(int32_t operation, bool selection, int32_t count) {
  if (operation < 0 || operation >= kOperationCount) return {};
  const ResultTexts& t = kResultTexts[static_cast<size_t>(operation)];
  // A count of zero or below picks the "none" text. Operation 0 in a selection gives "No stray
  // points found in selection", while a pattern without "%s", such as the one for symbols, drops
  // the scope.
  if (count <= 0) return fill(t.none, selection ? " in selection" : "");
  // The scope plays no part once something was changed; the text then depends on the operation and
  // the count alone.
  return countFilled(t.done, operation, count);
}

std::string formatCheckupCount(int32_t operation, int32_t count) {
  // A count of zero gives no text at all here, unlike formatOperationResult, which has a sentence
  // for it.
  if (operation < 0 || operation >= kCheckableCount || count < 1) return {};
  return countFilled(kCountTexts[static_cast<size_t>(operation)], operation, count);
}

// The view refers to a string literal, so it stays valid for as long as the program runs.
std::string_view operationDescription(int32_t operation) {
  if (operation < 0 || operation >= kCheckableCount) return {};
  return kDescriptions[static_cast<size_t>(operation)];
}

// ---- replay

namespace {

// Multiplying turns degrees into radians on replay, and dividing turns them back when recording;
// both directions share this constant so that they agree.
constexpr double kDegrees = std::numbers::pi / 180.0;

// Infinities count as unusable along with NaN, so an infinite tolerance becomes the fallback and
// not the upper limit.
double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

double clampTo(double value, double lo, double hi, double fallback) {
  // The finite test has to come first: comparisons with NaN are false, so clamp alone would let it
  // through. With limits 0 and 1000, 1e9 becomes 1000 and -5 becomes 0.
  return std::clamp(finiteOr(value, fallback), lo, hi);
}

}  // namespace

// Starts from the defaults of ReplayOptions and overwrites just the fields whose keys belong to
// this code and are present. A Rejoin Paths block without "ddir" therefore keeps true. The result
// goes to replayAction, whose worker reads the fields it needs.
ReplayOptions readReplayOptions(int32_t code, const ParameterSource& source) {
  ReplayOptions o;
  const auto boolean = [&source](const char* key, bool& out) {
    // A source may leave a reader unset, and calling an empty std::function throws, so each reader
    // is tested before use.
    if (source.boolean) {
      // The condition tests whether the key is present, not what it holds, so a recorded false
      // still replaces a default of true.
      if (const auto v = source.boolean(key)) out = *v;
    }
  };
  const auto integer = [&source](const char* key, int32_t& out) {
    if (source.integer) {
      if (const auto v = source.integer(key)) out = *v;
    }
  };
  // A length in points, or an angle recorded in degrees and kept in radians.
  const auto length = [&source](const char* key, double& out, double fallback) {
    if (!source.real) return;
    // The fallback serves only a value that is present but not finite; an absent key leaves the
    // default in `out` untouched.
    if (const auto v = source.real(key)) out = clampTo(*v, 0.0, kMaxLengthTolerance, fallback);
  };
  const auto angle = [&source](const char* key, double& out) {
    if (!source.real) return;
    // The limit is applied in degrees, before the conversion: 120 is held to 90 and stored as
    // about 1.5708. Clamping after the conversion would compare radians with a limit in degrees.
    if (const auto v = source.real(key))
      out = clampTo(*v, 0.0, kMaxAngleToleranceDegrees, 0.0) * kDegrees;
  };
  // These cases are replay codes. optionsOfParameters has a similar switch over operation numbers,
  // and the two must not be mixed up: 20 is Axis Align Paths here and Modify Point Types there.
  switch (code) {
    case 2:
      boolean("ignb", o.ignoreBlends);
      // Reads the hidden real. The text under "stlr" is for display and is not read back, so its
      // rounding does not reach the replay.
      length("tolr", o.tolerance, 0.0);
      break;
    case 3:
    case 15:
    case 17:
    case 19: length("tolr", o.tolerance, 0.0); break;
    case 5:
    case 10: boolean("outl", o.textBoundsFromOutlines); break;
    case 8: boolean("ignb", o.ignoreBlends); break;
    case 9: boolean("pgeo", o.pathGeometryOnly); break;
    case 14:
      boolean("outl", o.textBoundsFromOutlines);
      boolean("incd", o.includeDuplicates);
      break;
    case 16:
      length("tolr", o.tolerance, 0.0);
      boolean("dstl", o.rejoinDifferentStyles);
      boolean("ddir", o.rejoinDifferentDirections);
      boolean("jvsw", o.rejoinVariableWidth);
      break;
    case 20:
      // This code mixes units: "tolr" is an angle and ends up in radians, while "cptl" is a length
      // in points.
      angle("tolr", o.tolerance);
      // The fallback repeats the field's default, so an unusable value and an absent key both give
      // 0.01. Change the two together.
      length("cptl", o.coincidentTolerance, 0.01);
      break;
    case 21: boolean("rspc", o.retainSpacing); break;
    case 22:
      if (source.real) {
        // Has a limit of its own, 200, in place of the 1000 for lengths: a recorded 250 runs as
        // 200.
        if (const auto v = source.real("tolr"))
          o.tolerance = clampTo(*v, 0.0, kMaxSuperSmartTolerance, 0.0);
      }
      boolean("prsc", o.protectCorners);
      break;
    case 23:
      if (source.text) {
        // `v` is not const, unlike in the other readers, so that the text can be moved out of it
        // and not copied.
        if (auto v = source.text("rfnt")) o.replacementFont = std::move(*v);
      }
      break;
    case 26:
    case 30: angle("tolr", o.tolerance); break;
    case 27: integer("alnc", o.alignment); break;
    case 28: integer("brkc", o.breakInto); break;
    case 29:
      integer("hscc", o.horizontalScaling);
      // Runs whether or not the key was present; the default 0 passes unchanged. The three values
      // left are the ones recordedValuesOf names "Retain", "Remove" and "Normalize".
      o.horizontalScaling = std::clamp(o.horizontalScaling, 0, 2);
      break;
    case 31:
      boolean("incc", o.includeClipGroups);
      boolean("rclp", o.removeClippingPaths);
      boolean("warn", o.showWarning);
      break;
    case 34: boolean("rtdb", o.retainDoubleBreaks); break;
    case 35: boolean("scut", o.shortcut); break;
    // Codes without further keys, such as 1 or 32, run with the plain defaults.
    default: break;
  }
  return o;
}

// Finds the action, runs its worker, then derives the undo name and the result text from the
// count. Each early return hands back an outcome with `ran` false and empty texts, by which the
// caller can tell that nothing was handled.
ReplayOutcome replayAction(int32_t code, const ReplayOptions& options, bool selection,
                           const WorkerTable& workers) {
  ReplayOutcome out;
  const ActionSpec* action = actionOfCode(code);
  // This also guards the index below: a code that has a row lies in 1 to 35, and the worker table
  // has 36 entries.
  if (action == nullptr) return out;
  const Worker& worker = workers[static_cast<size_t>(code)];
  // An unfilled entry is an empty function, and calling it would throw.
  if (!worker) return out;
  // The context holds a reference to the caller's options, so a worker may use it during the call
  // but must not keep it.
  const std::optional<int32_t> count = worker(ReplayContext{code, options, selection});
  // No value and zero differ: zero means the worker ran and found nothing, which still sets `ran`
  // and can yield a "No ... found" text.
  if (!count) return out;
  out.ran = true;
  out.count = *count;
  // The text operations name their step also when nothing changed.
  const bool namesAlways = code == 27 || code == 28 || code == 29 || code == 33 || code == 34;
  // With a count of 0, code 1 gets no undo name but code 27 does. A positive count is no guarantee
  // of a name either, as undoNameOfCode is empty for codes such as 2.
  if (out.count > 0 || namesAlways) out.undoName = std::string(undoNameOfCode(code));
  // Codes such as 31 to 35 have no operation number and hence no row in kResultTexts; their result
  // text stays empty.
  if (action->operation != kNoOperation) {
    // Remove Text Transforms reports in the selection's words whatever the flag says.
    out.resultText = formatOperationResult(action->operation, selection || code == 29, out.count);
  }
  return out;
}

// ---- recording

std::vector<RecordedValue> recordedValuesOf(int32_t code, const ReplayOptions& o) {
  // Base of the builders below: key and type are set, the rest is neutral, and each builder fills
  // in the one field its type uses.
  const auto value = [](const char* key, const char* type) {
    return RecordedValue{key, type, 0, false, {}, nullptr};
  };
  const auto flag = [value](const char* key, bool v) {
    RecordedValue r = value(key, "bool");
    r.flag = v;
    return r;
  };
  const auto real = [value](const char* key, double v, const char* type, const char* unit) {
    RecordedValue r = value(key, type);
    r.real = v;
    r.unit = unit;
    return r;
  };
  const auto points = [real](const char* key, double v) { return real(key, v, "utrl", "#Pxl"); };
  // Integers travel in the `real` field; a double holds every 32-bit integer exactly, so nothing
  // is lost.
  const auto integer = [value](const char* key, int32_t v) {
    RecordedValue r = value(key, "long");
    r.real = v;
    return r;
  };
  // Undoes the conversion of readReplayOptions, so an angle kept as about 0.7854 is recorded as
  // 45.
  const auto degrees = [real](const char* key, double radians) {
    return real(key, radians / kDegrees, "utrl", "#Ang");
  };
  switch (code) {
    case 2: {
      char shown[64];
      // Four decimals are for the reader only; the exact value goes out beside it as "tolr". The
      // size given to snprintf keeps a very long number within the buffer.
      std::snprintf(shown, sizeof shown, "%.4f", o.tolerance);
      RecordedValue text = value("stlr", "strn");
      text.text = shown;
      // The values follow the order of the keys in the action's row of kActions, as they do in the
      // other cases.
      return {flag("ignb", o.ignoreBlends), real("tolr", o.tolerance, "real", nullptr), text};
    }
    case 3:
    case 15:
    case 17:
    case 19: return {points("tolr", o.tolerance)};
    case 5:
    case 10: return {flag("outl", o.textBoundsFromOutlines)};
    case 8: return {flag("ignb", o.ignoreBlends)};
    case 9: return {flag("pgeo", o.pathGeometryOnly)};
    case 14: return {flag("outl", o.textBoundsFromOutlines), flag("incd", o.includeDuplicates)};
    case 16:
      return {points("tolr", o.tolerance), flag("dstl", o.rejoinDifferentStyles),
              flag("ddir", o.rejoinDifferentDirections), flag("jvsw", o.rejoinVariableWidth)};
    case 20: return {degrees("tolr", o.tolerance), points("cptl", o.coincidentTolerance)};
    case 21: return {flag("rspc", o.retainSpacing)};
    case 22: return {real("tolr", o.tolerance, "real", nullptr), flag("prsc", o.protectCorners)};
    case 23: {
      RecordedValue font = value("rfnt", "rwdt");
      // The name is stored as the raw bytes of its UTF-16 units, without a terminator: five units
      // give ten bytes. Passing the length is essential, since the zero bytes within such text
      // would otherwise end it early.
      font.text.assign(reinterpret_cast<const char*>(o.replacementFont.data()),
                       o.replacementFont.size() * sizeof(char16_t));
      return {font};
    }
    case 26:
    case 30: return {degrees("tolr", o.tolerance)};
    case 27: {
      RecordedValue shown = value("algn", "strn");
      shown.text = o.alignment == -1 ? "Left" : o.alignment == 0 ? "Center" : "Right";
      const bool known = o.alignment >= -1 && o.alignment <= 1;
      // An alignment outside -1 to 1 has no matching label, so the shown text is left out and the
      // code falls back to -1, the default.
      if (!known) return {integer("alnc", -1)};
      return {shown, integer("alnc", o.alignment)};
    }
    case 28: {
      static constexpr const char* kInto[] = {"Lines", "Words", "Glyphs", "Paragraphs"};
      RecordedValue shown = value("brkt", "strn");
      // The range test protects the index: 0, 1 and 2 pick their own names, and any other value,
      // negative ones included, shows as "Paragraphs". The number itself is recorded unchanged.
      shown.text = kInto[o.breakInto >= 0 && o.breakInto <= 2 ? o.breakInto : 3];
      return {shown, integer("brkc", o.breakInto)};
    }
    case 29: {
      RecordedValue shown = value("hscl", "strn");
      // Anything but 1 and 2 is shown as "Retain", in line with the default 0.
      shown.text = o.horizontalScaling == 1   ? "Remove"
                   : o.horizontalScaling == 2 ? "Normalize"
                                              : "Retain";
      return {shown, integer("hscc", o.horizontalScaling)};
    }
    case 34: return {flag("rtdb", o.retainDoubleBreaks)};
    case 35: return {flag("scut", o.shortcut)};
    default: return {};
  }
}

// Takes operation numbers, not codes, and neither clamps nor converts: angles have to arrive in
// radians. What a parameter means depends on the operation, and those without parameters get the
// plain defaults.
ReplayOptions optionsOfParameters(int32_t operation, const std::array<double, 3>& p) {
  ReplayOptions o;
  const auto on = [](double v) { return v != 0; };
  switch (operation) {
    case 1:
      // For this operation the flag comes first and the tolerance second, whereas the other
      // tolerances sit in the first slot.
      o.ignoreBlends = on(p[0]);
      o.tolerance = p[1];
      break;
    case 2:
    case 14:
    case 15:
    case 17:
    case 20:
    // The tolerances of 20 and 21 are angles and the others here are lengths; both kinds share one
    // field.
    case 21: o.tolerance = p[0]; break;
    case 4:
    case 9: o.textBoundsFromOutlines = on(p[0]); break;
    case 7: o.ignoreBlends = on(p[0]); break;
    case 8: o.pathGeometryOnly = on(p[0]); break;
    case 13:
      o.textBoundsFromOutlines = on(p[0]);
      o.includeDuplicates = on(p[1]);
      break;
    case 18:
      o.tolerance = p[0];
      o.coincidentTolerance = p[1];
      break;
    default: break;
  }
  return o;
}

// ---- the script command

void splitKeyValue(std::string_view text, std::string& key, std::string& value) {
  // The caller reuses both strings from pair to pair, so they are emptied first; otherwise a piece
  // without '=' would repeat the previous pair.
  key.clear();
  value.clear();
  // Later equal signs stay in the value: "a=b=c" gives "a" and "b=c".
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) return;
  for (char c : text.substr(0, eq))
    if (c != ' ') key += c;
  for (char c : text.substr(eq + 1))
    if (c != ' ') value += c;
}

SuperSmartRequest parseSuperSmartCommand(std::string_view command, std::string_view input,
                                         double preferenceTolerance, bool preferenceProtect) {
  SuperSmartRequest r;
  // The name has to match exactly, including case and spaces; otherwise `known` stays false and
  // the input is not read.
  if (command != "Super Smart Point Remove" && command != "SSPR") return r;
  r.known = true;
  // The preferences' values go in first, so a key that is missing or unusable leaves them in
  // force.
  r.tolerance = preferenceTolerance;
  r.protectCorners = preferenceProtect;
  std::string rest(input);
  // Closes the last pair, so the loop needs no special case for it. "tol=300&spc=t" splits into
  // two pairs, and an empty input into one empty piece that matches no key.
  rest += '&';
  std::string key, value;
  for (size_t amp = rest.find('&'); amp != std::string::npos; amp = rest.find('&')) {
    // The view points into `rest`, so the pair has to be copied into `key` and `value` before the
    // erase below. When a key occurs twice, the later usable value wins.
    splitKeyValue(std::string_view(rest).substr(0, amp), key, value);
    rest.erase(0, amp + 1);
    if (key == "tolerance" || key == "tol") {
      // A point is the decimal separator whatever the user's locale.
      double v = 0.0;
      // Reading stops at the first character that is not part of the number, so "12pt" gives 12.
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      if (ec != std::errc() || end == value.data() || !std::isfinite(v)) v = 0.0;
      // Zero stands for an unreadable number too, so it leaves the tolerance as it was. Other
      // values are held to the range: 300 becomes 200 and -5 becomes 0.
      if (v != 0.0) r.tolerance = std::clamp(v, 0.0, kMaxSuperSmartTolerance);
    } else if (key == "spc") {
      // Only these four spellings count, in lower case; any other value leaves the setting as it
      // was.
      if (value == "true" || value == "t") r.protectCorners = true;
      else if (value == "false" || value == "f") r.protectCorners = false;
    }
  }
  return r;
}

}  // namespace pathmend
