// The three numberings of the operations, the result texts, the options a replay reads
// (against a recording worker table) and the script command's parser.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "pathmend/ops/Operations.h"

namespace {

using namespace pathmend;

TEST(PathmendNumbering, RegistrationOrderCodesAndOperationNumbersAgree) {
  // Positions 21..30 carry codes out of order; everywhere else position = code.
  const int32_t expected[kActionCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                          13, 14, 15, 16, 17, 18, 19, 20, 25, 26, 30, 21,
                                          22, 23, 24, 27, 29, 28, 31, 32, 33, 34, 35};
  // Positions count from 0 here, so position 20 is the first to depart from its code: it holds 25.
  std::set<int32_t> ops;
  for (size_t i = 0; i < kActions.size(); ++i) {
    EXPECT_EQ(kActions[i].code, expected[i]) << i;
    // Compares addresses: the lookup has to return the entry inside kActions, not a copy or
    // another entry with equal contents.
    EXPECT_EQ(actionOfCode(kActions[i].code), &kActions[i]);
    // Entries without an operation share kNoOperation, which would otherwise join the set as one
    // more number and spoil the count below.
    if (kActions[i].operation != kNoOperation) ops.insert(kActions[i].operation);
  }
  EXPECT_EQ(ops.size(), 29u) << "0..28 each once; 29 has no action";
  EXPECT_EQ(actionOfCode(0), nullptr);
  EXPECT_EQ(actionOfCode(36), nullptr);
  struct Case {
    int32_t operation, code;
  };
  // Operation 14 has code 15 but 15 has 17, because code 16 belongs to operation 22. Operation 29
  // and numbers outside the table give -1.
  for (const Case& c :
       {Case{0, 1}, Case{14, 15}, Case{15, 17}, Case{18, 20}, Case{19, 25}, Case{21, 30},
        Case{22, 16}, Case{23, 22}, Case{28, 29}, Case{29, -1}, Case{-1, -1}, Case{30, -1}})
    EXPECT_EQ(codeOfOperation(c.operation), c.code) << c.operation;
}

TEST(PathmendResults, TextsFollowThePluralAndSelectionRules) {
  struct Case {
    int32_t operation;
    bool selection;
    int32_t count;
    const char* text;
  };
  // With a count of zero the text says that nothing was found, and "in selection" is added for
  // operations 0 but not for 10 or 23, whose texts stay the same. A positive count drops the
  // selection wording. Operation 29 has a text although no action carries it; 30 and -1 give an
  // empty one.
  const Case cases[] = {
      {0, false, 1, "1 stray point removed"},
      {0, false, 2, "2 stray points removed"},
      {0, true, 0, "No stray points found in selection"},
      {0, false, 0, "No stray points found"},
      {3, true, 3, "3 empty text paths removed"},
      {11, false, 1, "1 unused swatch removed"},
      {11, false, 4, "4 unused swatches removed"},
      {19, false, 1, "1 zero opacity removed"},
      {19, false, 2, "2 zero opacities removed"},
      {10, true, 0, "No unused symbols found"},
      {23, true, 0, "No points could be removed"},
      {29, false, 2, "2 editable text objects converted from paths"},
      {30, false, 2, ""},
      {-1, false, 2, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatOperationResult(c.operation, c.selection, c.count), c.text) << c.operation;
}

TEST(PathmendResults, CheckupCountTexts) {
  struct Case {
    int32_t operation, count;
    const char* text;
  };
  // Unlike the result texts, these name the objects without saying what was done, and a count of
  // zero gives empty text instead of a "No ... found" sentence.
  const Case cases[] = {
      {0, 1, "1 stray point"},
      {1, 12, "12 unneeded points"},
      {11, 2, "2 unused swatches"},
      {15, 1, "1 barely open path"},
      {16, 3, "3 filled unstroked open paths"},
      {19, 1, "1 zero opacity"},
      {19, 5, "5 zero opacities"},
      {21, 2, "2 unnecessary handles"},
      {7, 0, ""},
      {22, 4, ""},  // not a checkable operation
      {-1, 4, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatCheckupCount(c.operation, c.count), c.text) << c.operation;
}

// A block of recorded values by key.
struct Block {
  // One map for each type, so a key stored as a real is not found when it is asked for as an
  // integer or a boolean.
  std::map<std::string, int32_t> ints;
  std::map<std::string, double> reals;
  std::map<std::string, bool> bools;
  ParameterSource source() const {
    ParameterSource s;
    // The three readers capture `this`, so the block must outlive the source. An absent key
    // answers nullopt rather than 0, which lets the reader tell "not recorded" from a recorded
    // zero and apply its default.
    s.integer = [this](const char* k) -> std::optional<int32_t> {
      auto it = ints.find(k);
      return it == ints.end() ? std::nullopt : std::optional<int32_t>(it->second);
    };
    s.real = [this](const char* k) -> std::optional<double> {
      auto it = reals.find(k);
      return it == reals.end() ? std::nullopt : std::optional<double>(it->second);
    };
    s.boolean = [this](const char* k) -> std::optional<bool> {
      auto it = bools.find(k);
      return it == bools.end() ? std::nullopt : std::optional<bool>(it->second);
    };
    return s;
  }
};

TEST(PathmendReplay, OptionsAreReadWithTheTableDefaultsAndHeldToTheDialogRanges) {
  // With nothing recorded, each lookup answers nullopt and the values read below are the defaults
  // themselves.
  const Block empty;
  const ReplayOptions rejoin = readReplayOptions(16, empty.source());
  EXPECT_TRUE(rejoin.rejoinDifferentDirections);
  EXPECT_TRUE(rejoin.rejoinVariableWidth) << "'jvsw' true when absent";
  EXPECT_FALSE(rejoin.rejoinDifferentStyles);
  EXPECT_EQ(readReplayOptions(20, empty.source()).coincidentTolerance, 0.01);
  EXPECT_TRUE(readReplayOptions(5, empty.source()).textBoundsFromOutlines);
  EXPECT_EQ(readReplayOptions(27, empty.source()).alignment, -1);

  // Degrees in the block, radians out: 2 degrees and half a degree.
  struct Angle {
    int32_t code;
    double degrees, radians;
  };
  for (const Angle& a :
       {Angle{20, 2, 0.0349066}, Angle{30, 0.5, 0.0087266}, Angle{26, 3, 0.0523599}}) {
    Block b;
    b.reals["tolr"] = a.degrees;
    // The literals in the table are rounded to seven decimals, hence the 5e-8 here. The next check
    // computes the radians from atan(1) * 4, which is pi, and can be far stricter.
    EXPECT_NEAR(readReplayOptions(a.code, b.source()).tolerance, a.radians, 5e-8) << a.code;
    EXPECT_NEAR(readReplayOptions(a.code, b.source()).tolerance,
                std::atan(1.0) * 4 * a.degrees / 180, 1e-15);
  }
  // Values no dialog allows: pulled back into range, a NaN keeps the default.
  struct Clamp {
    int32_t code;
    const char* key;
    double stored, read;
  };
  // 1e9 is pulled down to the upper limit of its code (200 for code 22) and -4 up to 0. The NaN
  // and the infinity are not clamped to an upper limit: the first leaves 0.01 and the second gives
  // 0.
  for (const Clamp& c : {Clamp{3, "tolr", 1e9, kMaxLengthTolerance}, Clamp{3, "tolr", -4, 0},
                         Clamp{22, "tolr", 1e9, 200}, Clamp{20, "cptl", NAN, 0.01},
                         Clamp{17, "tolr", INFINITY, 0}}) {
    Block b;
    b.reals[c.key] = c.stored;
    const ReplayOptions o = readReplayOptions(c.code, b.source());
    // The key decides which field is compared, because "cptl" feeds coincidentTolerance and "tolr"
    // feeds tolerance.
    EXPECT_EQ(std::string(c.key) == "cptl" ? o.coincidentTolerance : o.tolerance, c.read)
        << c.code << " " << c.stored;
  }
  Block align;
  for (int32_t v : {-1, 0, 1}) {
    align.ints["alnc"] = v;
    EXPECT_EQ(readReplayOptions(27, align.source()).alignment, v);
  }
}

TEST(PathmendReplay, EveryCodeReachesItsOwnWorkerOnce) {
  std::map<int32_t, int32_t> calls;
  WorkerTable workers;
  // The table is indexed by the code itself, not by code - 1, so slot 0 stays empty here.
  for (int32_t code = 1; code <= kActionCount; ++code)
    workers[static_cast<size_t>(code)] =
        [&calls](const ReplayContext& c) -> std::optional<int32_t> {
      // Counted under the code in the context, not the slot, so this also checks that replayAction
      // hands its code on to the worker.
      ++calls[c.code];
      return 2;
    };
  for (int32_t code = 1; code <= kActionCount; ++code) {
    const ReplayOutcome out = replayAction(code, ReplayOptions{}, false, workers);
    EXPECT_TRUE(out.ran) << code;
    const ActionSpec* a = actionOfCode(code);
    ASSERT_NE(a, nullptr);
    // The worker answers 2, so an action with an operation number must produce a count text; one
    // with kNoOperation has no text to look up.
    EXPECT_EQ(out.resultText.empty(), a->operation == kNoOperation) << code;
  }
  ASSERT_EQ(calls.size(), 35u);
  for (const auto& [code, n] : calls) EXPECT_EQ(n, 1) << code;
  // Outside 1..35 nothing runs.
  for (int32_t code : {0, 36, -3}) EXPECT_FALSE(replayAction(code, {}, false, workers).ran);
}

TEST(PathmendReplay, UndoNamesAndTextsFollowTheCountAndAnUnlinkedWorkerAnswersNothing) {
  WorkerTable workers;
  int32_t count = 0;
  // The workers hold `count` by reference: setting it between replays changes what the same table
  // answers.
  for (int32_t code : {1, 27, 2})
    workers[static_cast<size_t>(code)] = [&count](const ReplayContext&) -> std::optional<int32_t> {
      return count;
    };
  count = 3;
  ReplayOutcome stray = replayAction(1, {}, true, workers);
  EXPECT_EQ(stray.resultText, "3 stray points removed");
  EXPECT_EQ(stray.undoName, "Remove Stray Points");
  // For code 1 a zero count still gives a text, but the undo name is empty. Code 27 below keeps
  // its name with the same count.
  count = 0;
  stray = replayAction(1, {}, true, workers);
  EXPECT_EQ(stray.resultText, "No stray points found in selection");
  EXPECT_EQ(stray.undoName, "");
  EXPECT_EQ(replayAction(27, {}, false, workers).undoName, "Change Point Text Alignment")
      << "named also when nothing changed";
  EXPECT_EQ(replayAction(2, {}, false, workers).undoName, "") << "the operation names its own";
  // Slot 4 was never filled. The replay must report that nothing ran instead of calling an empty
  // worker.
  const ReplayOutcome unlinked = replayAction(4, {}, false, workers);
  EXPECT_FALSE(unlinked.ran);
  EXPECT_EQ(unlinked.resultText, "");
  // A worker may also be present and answer nullopt. That is different from 0, which for code 1
  // gave a "No stray points found" text; here the text stays empty.
  workers[9] = [](const ReplayContext&) -> std::optional<int32_t> { return std::nullopt; };
  EXPECT_EQ(replayAction(9, {}, false, workers).resultText, "");
}

TEST(PathmendScript, SuperSmartCommandParsesItsText) {
  struct Case {
    const char* command;
    const char* input;
    bool known;
    double tolerance;
    bool protect;
  };
  // The defaults passed below are 20 and false. 300 is cut to 200 and -5 raised to 0, but 0 itself
  // and "abc" fall back to 20. Keys and command names are case-sensitive: "Tol" is ignored and
  // "sspr" is unknown. Spaces around keys and values do no harm.
  const Case cases[] = {
      {"SSPR", "tol=300&spc=t", true, 200, true},
      {"SSPR", "tol=0", true, 20, false},
      {"SSPR", "tol=-5", true, 0, false},
      {"Super Smart Point Remove", " tolerance = 12.5 & spc = false", true, 12.5, false},
      {"SSPR", "spc=maybe&Tol=50", true, 20, false},
      {"SSPR", "tol=abc", true, 20, false},
      {"sspr", "tol=50", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " | " + c.input);
    const SuperSmartRequest r = parseSuperSmartCommand(c.command, c.input, 20, false);
    EXPECT_EQ(r.known, c.known);
    // For an unknown command nothing but `known` is checked, so callers should test it before they
    // use the other fields.
    if (!c.known) continue;
    EXPECT_EQ(r.tolerance, c.tolerance);
    EXPECT_EQ(r.protectCorners, c.protect);
  }
  std::string key, value;
  // The split is at the first '=', so the value keeps the second one, and spaces are removed
  // inside the key as well as around it.
  splitKeyValue(" a b = c=d ", key, value);
  EXPECT_EQ(key, "ab");
  EXPECT_EQ(value, "c=d");
  // Both strings still hold the results of the call above, so this also shows that text without
  // '=' clears them rather than leaving old values behind.
  splitKeyValue("novalue", key, value);
  EXPECT_TRUE(key.empty() && value.empty());
}

}  // namespace

namespace pathmend {
namespace {

// What a recorded block answers for its values, as the host's action manager reads them
// back (a unit real reads as a real).
ParameterSource sourceOf(const std::vector<RecordedValue>& values) {
  // Captures the values by copy, so the returned source stays usable after the caller's vector is
  // gone, and the pointer found refers to that copy. Key and type must both match.
  const auto find = [values](const char* key, const char* type) -> const RecordedValue* {
    for (const RecordedValue& v : values)
      if (std::string_view(v.key) == key && std::string_view(v.type) == type) return &v;
    return nullptr;
  };
  ParameterSource s;
  s.real = [find](const char* key) -> std::optional<double> {
    // Tries the plain real first, then the unit real: angles and distances are recorded with a
    // unit, and without the second lookup they would read as absent and replay with defaults.
    if (const RecordedValue* v = find(key, "real")) return v->real;
    if (const RecordedValue* v = find(key, "utrl")) return v->real;
    return std::nullopt;
  };
  s.boolean = [find](const char* key) -> std::optional<bool> {
    if (const RecordedValue* v = find(key, "bool")) return v->flag;
    return std::nullopt;
  };
  return s;
}

TEST(PathmendRecording, RecordedParametersReplayAsTheyWereRun) {
  struct Case {
    int32_t operation;
    // The meaning of a slot depends on the operation: for 1 the first is the flag and the second
    // the tolerance, while for 2, 15, 18 and 21 the first is already the tolerance.
    std::array<double, 3> p;
    double tolerance;  // what the replay runs with
    bool flag;  // ignore blends, text bounds or path geometry as the operation takes it
  };
  const double twoDegrees = 2 * 3.14159265358979323846 / 180;
  const Case cases[] = {
      {1, {1, 0.004, 0}, 0.004, true},
      {2, {0.25, 0, 0}, 0.25, false},
      {7, {1, 0, 0}, 0, true},
      {8, {1, 0, 0}, 0, true},
      {9, {0, 0, 0}, 0, false},
      {15, {3.5, 0, 0}, 3.5, false},
      {18, {twoDegrees, 0.05, 0}, twoDegrees, false},
      {21, {twoDegrees, 0, 0}, twoDegrees, false},
  };
  for (const Case& c : cases) {
    const int32_t code = codeOfOperation(c.operation);
    // The round trip goes from parameters to options, from options to recorded values, and back to
    // options through the source. A key or unit that differs between the writing and the reading
    // side shows up here.
    const std::vector<RecordedValue> values =
        recordedValuesOf(code, optionsOfParameters(c.operation, c.p));
    const ReplayOptions back = readReplayOptions(code, sourceOf(values));
    // Not compared exactly, because operations 18 and 21 go from radians to degrees and back,
    // which can change the last digits.
    EXPECT_NEAR(back.tolerance, c.tolerance, 1e-12) << c.operation;
    // Operations 1 and 7 read the flag from ignoreBlends and 8 from pathGeometryOnly. The others
    // take the expected value itself, so the check below says nothing about them.
    const bool flag = c.operation == 1 || c.operation == 7 ? back.ignoreBlends
                      : c.operation == 8                   ? back.pathGeometryOnly
                                                           : c.flag;
    EXPECT_EQ(flag, c.flag) << c.operation;
    if (c.operation == 18) EXPECT_EQ(back.coincidentTolerance, 0.05);
  }
  // Angles are recorded in degrees; the shown tolerance of Remove Unneeded Points beside
  // its hidden real.
  const std::vector<RecordedValue> axis =
      recordedValuesOf(codeOfOperation(18), optionsOfParameters(18, {twoDegrees, 0.05, 0}));
  ASSERT_EQ(axis.size(), 2u);
  EXPECT_NEAR(axis[0].real, 2.0, 1e-12);
  EXPECT_STREQ(axis[0].unit, "#Ang");
  EXPECT_STREQ(axis[1].unit, "#Pxl");
  const std::vector<RecordedValue> unneeded =
      recordedValuesOf(codeOfOperation(1), optionsOfParameters(1, {0, 0.004, 0}));
  // The third value is the tolerance as text with four decimals, 0.004 becoming "0.0040".
  ASSERT_EQ(unneeded.size(), 3u);
  EXPECT_EQ(unneeded[2].text, "0.0040");
  // This 1 is a code, not an operation number: it stands for operation 0, the stray points, which
  // records no values.
  EXPECT_TRUE(recordedValuesOf(1, {}).empty());
}

}  // namespace
}  // namespace pathmend

namespace pathmend {
namespace {

TEST(PathmendTextActions, RecordTheirChoicesAsTextAndCode) {
  struct Case {
    int32_t code;
    ReplayOptions options;
    std::vector<std::pair<std::string, std::string>> values;  // key, shown text or number
  };
  // Starts from default options and changes one field, so a row shows what that field alone
  // records. The parameter is generic because each lambda has a type of its own.
  const auto with = [](auto set) {
    ReplayOptions o;
    set(o);
    return o;
  };
  // The order counts, since the loop compares by position: the shown text comes before its code.
  // An alignment of 7 matches no choice, so it records no text and its code falls back to -1.
  const Case cases[] = {
      {27, with([](ReplayOptions& o) { o.alignment = -1; }), {{"algn", "Left"}, {"alnc", "-1"}}},
      {27, with([](ReplayOptions& o) { o.alignment = 0; }), {{"algn", "Center"}, {"alnc", "0"}}},
      {27, with([](ReplayOptions& o) { o.alignment = 1; }), {{"algn", "Right"}, {"alnc", "1"}}},
      {27, with([](ReplayOptions& o) { o.alignment = 7; }), {{"alnc", "-1"}}},
      {28, with([](ReplayOptions& o) { o.breakInto = 0; }), {{"brkt", "Lines"}, {"brkc", "0"}}},
      {28, with([](ReplayOptions& o) { o.breakInto = 2; }), {{"brkt", "Glyphs"}, {"brkc", "2"}}},
      {28,
       with([](ReplayOptions& o) { o.breakInto = 3; }),
       {{"brkt", "Paragraphs"}, {"brkc", "3"}}},
      {29,
       with([](ReplayOptions& o) { o.horizontalScaling = 1; }),
       {{"hscl", "Remove"}, {"hscc", "1"}}},
      {29,
       with([](ReplayOptions& o) { o.horizontalScaling = 2; }),
       {{"hscl", "Normalize"}, {"hscc", "2"}}},
      {29, ReplayOptions{}, {{"hscl", "Retain"}, {"hscc", "0"}}},
      {34, with([](ReplayOptions& o) { o.retainDoubleBreaks = true; }), {{"rtdb", "true"}}},
      {35, with([](ReplayOptions& o) { o.shortcut = true; }), {{"scut", "true"}}},
      {33, ReplayOptions{}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<RecordedValue> got = recordedValuesOf(c.code, c.options);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the size of
    // the first.
    ASSERT_EQ(got.size(), c.values.size()) << c.code;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].key, c.values[i].first) << c.code;
      // Whatever is neither text nor boolean is taken from `real`. The cast to int makes it "-1",
      // where std::to_string on the double would give "-1.000000".
      const std::string shown = std::string(got[i].type) == "strn" ? got[i].text
                                : std::string(got[i].type) == "bool"
                                    ? (got[i].flag ? "true" : "false")
                                    : std::to_string(static_cast<int>(got[i].real));
      EXPECT_EQ(shown, c.values[i].second) << c.code << " " << got[i].key;
    }
  }
  // Their undo steps are named also when nothing changed.
  WorkerTable workers;
  // Zero from each worker means that nothing changed, the case in which code 1 above leaves its
  // undo name empty.
  for (int32_t code : {27, 28, 29, 33, 34})
    workers[static_cast<size_t>(code)] = [](const ReplayContext&) {
      return std::optional<int32_t>(0);
    };
  EXPECT_EQ(replayAction(28, {}, true, workers).undoName, "Break Text Apart");
  // Code 28 has a zero text of its own, without the "No ... found" form, and the selection flag
  // adds nothing to it.
  EXPECT_EQ(replayAction(28, {}, true, workers).resultText,
            "All text objects were already broken apart");
  EXPECT_EQ(replayAction(33, {}, true, workers).undoName, "Remove Line Breaks");
  EXPECT_EQ(replayAction(34, {}, true, workers).undoName, "Remove Paragraph Breaks");
  // A named undo step does not imply a text: with the same zero count, code 34 gives a name but an
  // empty result.
  EXPECT_EQ(replayAction(34, {}, true, workers).resultText, "");
}

}  // namespace
}  // namespace pathmend
