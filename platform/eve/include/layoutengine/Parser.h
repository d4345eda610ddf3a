// The layout-language parser.
//
//   layout   := "layout" identifier "{" "view" view "}"
//   view     := keyword "(" [argument {"," argument}] ")" (";" | "{" {view} "}")
//   argument := name ":" value
//   value    := number | string | identifier | "true" | "false" | "empty"
//
// Numbers are decimal with an optional sign and fraction (-9, 0.1, 360.0); strings are in
// double or single quotes, and adjacent strings join; identifiers are looked up through
// the caller's lookup. Comments (// and /* */) and whitespace between tokens are ignored.
#pragma once

#include "layoutengine/Value.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eve {

struct LinePosition {
  std::string name;  // the name the caller gave the text
  int line = 0;  // 1-based
};

// A text that is not a layout; carries where it went wrong.
class StreamError : public std::runtime_error {
 public:
  StreamError(const std::string& message, std::vector<LinePosition> positions)
      : std::runtime_error(message), positions_(std::move(positions)) {}
  const std::vector<LinePosition>& positions() const { return positions_; }

 private:
  std::vector<LinePosition> positions_;
};

inline constexpr const char* kLayoutSpecifierRequired = "layout specifier required";

// A view's place in the caller's tree; `valid` false is the empty position.
struct ViewPosition {
  int32_t index = -1;
  bool valid = false;
};

struct ViewEvent {
  ViewPosition parent;  // empty for the root and for views under a view that made nothing
  int depth = 0;  // 0 for the root view
  std::string keyword;
  Dictionary arguments;
  int line = 0;
};

using LookupProc = std::function<Value(std::string_view name)>;
using AddViewProc = std::function<ViewPosition(const ViewEvent&)>;

// Parses the layout text, handing each view to `addView`, parents before children. Throws
// StreamError on a malformed text; exceptions of the callbacks pass through.
void parseLayout(std::string_view text, const std::string& positionName, const LookupProc& lookup,
                 const AddViewProc& addView);

// The message of a StreamError followed by one "Line: N" line per position, each line
// ended by a line break.
std::string describe(const StreamError& e);

}  // namespace eve
