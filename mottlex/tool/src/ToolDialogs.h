// The Texture tool's value dialogs, opened by a second click on a handle: they take and
// give two values and answer whether OK closed them.
#pragma once

namespace mottlex {

enum class ValueDialog { CentreOffset, Centre, Opacity, Scale, Rotation };

struct ValueDialogValues {
  double value1 = 0, value2 = 0;
  // The centre dialog's limits (the canvas in ruler coordinates).
  double min1 = -16384, max1 = 16384, min2 = -16384, max2 = 16384;
};

bool runValueDialog(ValueDialog which, ValueDialogValues& values);

}  // namespace mottlex
