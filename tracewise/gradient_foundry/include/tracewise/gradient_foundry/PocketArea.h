// The Gradient Foundry's pocket area: sixty pockets three to a row, two rows shown (four
// with the additional rows), scrolled by a pair of arrows. Where a point of the area falls,
// how the arrows and a stored pocket scroll it, when the insert button works, and what
// inserting a pocket's gradient does to the edited gradient.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "tracewise/gradient_foundry/StopCommands.h"
#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

inline constexpr int32_t kPocketAreaPockets = 60;

enum class PocketPart { None, Store, Insert, Thumbnail, Hover };

struct PocketHit {
  int32_t pocket = -1;  // -1 outside the grid band
  PocketPart part = PocketPart::None;
  bool up = false, down = false;  // the scroll arrows
};

// `rows` is 2 or 4; `scrollRow` the first grid row shown.
PocketHit hitPocketArea(int32_t x, int32_t y, uint32_t scrollRow, int32_t rows);
uint32_t maxPocketScrollRow(int32_t rows);

// The arrows' press: plain one row, Shift a page, Alt to the first (up) or last (down)
// filled pocket.
uint32_t scrollPocketsUp(uint32_t row, int32_t rows, bool shift, bool alt,
                         const std::array<bool, kPocketAreaPockets>& filled);
uint32_t scrollPocketsDown(uint32_t row, int32_t rows, bool shift, bool alt,
                           const std::array<bool, kPocketAreaPockets>& filled);
// The row that shows pocket k (the row kept when it is shown already).
uint32_t ensurePocketVisible(int32_t k, uint32_t row, int32_t rows);

// Whether the insert button is drawn enabled: a filled pocket, stops to insert into, and no
// selection, all stops selected, or a run of two or more rising from the first to the last.
bool pocketInsertEnabled(const GradientModel& edited, bool pocketFilled);

enum class PocketInsert { Done, Ignored, TooManyStops };
// Without a selection the pocket's stops and type replace the edited ones (the host gradient
// kept); into a run of two or more selected stops at a..b the pocket's stops are scaled into
// a..b and replace the inner ones (the first stays unless the pocket starts at 0, the last
// unless it ends at 1000). One selected stop, a scattered selection or a run at one point is
// ignored; a result above 32767 stops is refused.
PocketInsert insertPocketGradient(GradientModel& edited, const GradientModel& pocket,
                                  FoundrySelection& sel);
inline constexpr const char* kPocketInsertLimitAlert =
    "The gradient cannot be inserted, because doing so would cause the receiving gradient to "
    "exceed the maximum number of stops allowed.";

// The stops whose colour names a custom colour not yet linked take the colour of the first
// earlier stop naming one of the same name (keeping their own tint); then `resolve` links or
// makes it, so each new name is made once.
void shareNamedCustomColors(GradientModel& g, const std::function<void(ColorRecord&)>& resolve);

// Before a pocket's gradient is saved as a swatch: its process colours in the document's
// model (1 RGB: four-colour becomes three-colour; else three-colour becomes four-colour);
// custom colours and grey stay.
void bringPocketColorsToModel(GradientModel& g, int32_t documentColorModel);

}  // namespace tracewise
