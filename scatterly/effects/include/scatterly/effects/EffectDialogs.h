// What the seeded effects' modal dialogs share: item values by id, the index filter's
// count-or-chance field, the view's edge display, the saved position and the help area.
#pragma once

#include <cstdint>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"

namespace scatterly::effects::dialogparts {

ADMItemRef itemOf(ADMDialogRef d, int32_t id);
void setInt(ADMDialogRef d, int32_t id, int32_t v);
void setBool(ADMDialogRef d, int32_t id, bool v);
void enable(ADMDialogRef d, int32_t id, bool on);
void show(ADMDialogRef d, int32_t id, bool on);
void selectIndex(ADMItemRef popup, int32_t index);
// The chosen entry's index; -1 when none.
int32_t chosenIndex(ADMItemRef popup);

// The count or chance field as the mode has it: a whole count in the first two modes (the
// first or the last count), a percentage with three decimals otherwise.
void setUpIndexValue(ADMItemRef field, int32_t mode, int32_t firstCount, int32_t lastCount,
                     double chance);

void setEdges(bool on);
// The dialog's top-left corner under "Scatterly"; moving there when one is stored.
void saveDialogPosition(ADMDialogRef d, const char* preference);
void restoreDialogPosition(ADMDialogRef d, const char* preference);

// The information picture (103) and the help area (102, drawn by `draw`) below the
// parameters, `top` units down.
void createHelpArea(ADMDialogRef d, int32_t top, ADMItemDrawProc draw);
// Items that put their help into the area while the pointer is over them.
void trackHover(ADMDialogRef d, int32_t id, ADMItemTrackProc track);
// Whether the tracker says the pointer came in (1) or left (-1); 0 otherwise.
int32_t hoverChange(ADMTrackerRef tracker);

}  // namespace scatterly::effects::dialogparts
