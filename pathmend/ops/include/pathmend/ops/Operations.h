// Pathmend's operations: the thirty-five recorded actions with their keys, the three
// numberings that meet in them (registration order, replay code, operation number), the
// result texts, the options a replay reads and the replay's dispatch over one worker table
// indexed by replay code. Nothing here calls the host: the shell reads the recorded block
// through a ParameterSource and the workers do the work.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pathmend {

inline constexpr int32_t kNoOperation = -1;
inline constexpr int32_t kOperationCount = 30;  // operation numbers 0..29
inline constexpr int32_t kCheckableCount = 22;  // 0..21 are the checkup's issue kinds
inline constexpr int32_t kActionCount = 35;  // replay codes 1..35

// One further key of a recorded action (after 'cmnd' and 'code').
struct ActionKeySpec {
  const char* key;  // four characters; null ends the list
  const char* type;  // "bool", "real", "utrl", "strn", "long", "rwdt"
  const char* label;  // "" for a hidden key
  bool shown;
};

struct ActionSpec {
  const char* event;
  const char* title;  // the label of 'cmnd'
  int32_t code;
  int32_t operation;  // kNoOperation: the replay writes no result text
  std::array<ActionKeySpec, 4> keys;
};

// In registration order.
extern const std::array<ActionSpec, kActionCount> kActions;

// The action of a replay code, or null outside 1..35.
const ActionSpec* actionOfCode(int32_t code);
// The action code of an operation number, -1 for 29 (no action) and numbers outside 0..29.
int32_t codeOfOperation(int32_t operation);

// "Undo "/"Redo " names of the replayed operations that name their step here; empty when
// the operation names it itself.
std::string_view undoNameOfCode(int32_t code);

// The result text of an operation (13 cases of plural rules; " in selection" where the
// table allows it). Numbers outside 0..29 give the empty text.
std::string formatOperationResult(int32_t operation, bool selection, int32_t count);

// The checkup's text for `count` issues of a checkable operation (0..21), with the result
// texts' plural rules; empty for other numbers and for a count below 1.
std::string formatCheckupCount(int32_t operation, int32_t count);

// What a checkable operation (0..21) looks for, as the results list explains it; empty
// for other numbers.
std::string_view operationDescription(int32_t operation);

// ---- replay

// The values a replay reads from the recorded block. Defaults are the replay's own (they
// differ from the preferences': 'ddir' and 'jvsw' are true when absent).
struct ReplayOptions {
  bool ignoreBlends = false;  // 'ignb'
  double tolerance = 0.0;  // 'tolr' (points; radians for angle tolerances)
  bool textBoundsFromOutlines = true;  // 'outl'
  bool pathGeometryOnly = false;  // 'pgeo'
  bool includeDuplicates = false;  // 'incd'
  bool rejoinDifferentStyles = false;  // 'dstl'
  bool rejoinDifferentDirections = true;  // 'ddir'
  bool rejoinVariableWidth = true;  // 'jvsw'
  double coincidentTolerance = 0.01;  // 'cptl'
  bool retainSpacing = true;  // 'rspc'
  bool protectCorners = false;  // 'prsc'
  std::u16string replacementFont;  // 'rfnt'
  int32_t alignment = -1;  // 'alnc': -1 left, 0 centre, 1 right
  int32_t horizontalScaling = 0;  // 'hscc'
  int32_t breakInto = 0;  // 'brkc'
  bool includeClipGroups = false;  // 'incc'
  bool removeClippingPaths = true;  // 'rclp'
  bool showWarning = true;  // 'warn'
  bool retainDoubleBreaks = false;  // 'rtdb'
  bool shortcut = false;  // 'scut'
};

// What the recorded block holds; an absent key answers nullopt.
struct ParameterSource {
  std::function<std::optional<int32_t>(const char* key)> integer;
  std::function<std::optional<double>(const char* key)> real;  // real and unit real alike
  std::function<std::optional<bool>(const char* key)> boolean;
  std::function<std::optional<std::u16string>(const char* key)> text;
};

// The ranges replayed values are held to: an action file is outside input, and a value no
// dialog lets the user type (1e9, NaN) is pulled back to the nearest one it allows.
inline constexpr double kMaxLengthTolerance = 1000.0;  // points
inline constexpr double kMaxAngleToleranceDegrees = 90.0;
inline constexpr double kMaxSuperSmartTolerance = 200.0;

// The options of one code with the table's defaults, angles converted to radians.
ReplayOptions readReplayOptions(int32_t code, const ParameterSource& source);

// A worker runs one code with its options and answers the count of objects changed, or
// nullopt for "not handled" (a worker another part links later): then the replay writes
// no result text and names no undo step.
struct ReplayContext {
  int32_t code;
  const ReplayOptions& options;
  bool selection;  // the document has selected art: scope and wording
};
using Worker = std::function<std::optional<int32_t>(const ReplayContext&)>;
using WorkerTable = std::array<Worker, kActionCount + 1>;  // indexed by code, 0 unused

struct ReplayOutcome {
  bool ran = false;  // a worker handled the code
  int32_t count = 0;
  std::string resultText;  // empty when no result text is written
  std::string undoName;  // empty when the replay names no undo step
};

ReplayOutcome replayAction(int32_t code, const ReplayOptions& options, bool selection,
                           const WorkerTable& workers);

// ---- recording

// One value a recorded action carries after 'cmnd' and 'code', as the host is given it.
struct RecordedValue {
  const char* key;
  const char* type;  // "bool", "real", "utrl", "strn", "rwdt", "long"
  double real = 0;  // "real", "utrl" (angles in degrees) and "long"
  bool flag = false;  // "bool"
  std::string text;  // "strn"; "rwdt" holds the bytes
  const char* unit = nullptr;  // "utrl": "#Pxl" or "#Ang"
};
// The values a code's action records from the options it runs with: the keys a replay
// reads back (and the shown text beside a hidden real), angles turned into degrees. Codes
// without further keys record none.
std::vector<RecordedValue> recordedValuesOf(int32_t code, const ReplayOptions& options);

// The options the code of a checkable operation (0..21) replays with that carry the
// operation's parameters p1..p3 (a flag when its real is not 0; angles in radians).
ReplayOptions optionsOfParameters(int32_t operation, const std::array<double, 3>& parameters);

// ---- the script command

// "key=value" split at the first '=', every space removed from both sides; both empty
// without '='.
void splitKeyValue(std::string_view text, std::string& key, std::string& value);

struct SuperSmartRequest {
  bool known = false;  // the command name was "Super Smart Point Remove" or "SSPR"
  double tolerance = 0.0;
  bool protectCorners = false;
};
// Parses "tol=300&spc=t" starting from the preferences' values.
SuperSmartRequest parseSuperSmartCommand(std::string_view command, std::string_view input,
                                         double preferenceTolerance, bool preferenceProtect);

}  // namespace pathmend
