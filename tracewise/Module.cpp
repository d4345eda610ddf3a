// The composition root of the module: what each part gives the plug-in object's rows and
// owner links. Adding a part to TracewiseNeo is one line in kParts; until an owner's part
// is listed, its tools, panels and operations answer "not handled".
#include "tracewise/conversions/RampwrightMenu.h"
#include "tracewise/gradient_from_art/ColorSelect.h"
#include "tracewise/gradient_from_art/ColorStamp.h"
#include "tracewise/gradient_from_art/SamplingLineTool.h"
#include "tracewise/gradient_foundry/FoundryPanel.h"
#include "tracewise/gradients/Pockets.h"
#include "tracewise/layer_comps/LayerCompsPanel.h"
#include "tracewise/rampwright/RampwrightPanel.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/snapacts/SnapActsPanel.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/PanelOperations.h"
#include "tracewise/tools/ArcByPoints.h"
#include "tracewise/tools/CircleByPoints.h"
#include "tracewise/tools/Connect.h"
#include "tracewise/tools/CurvatureCircle.h"
#include "tracewise/tools/LineTools.h"
#include "tracewise/tools/LockUnlock.h"
#include "tracewise/tools/Orient.h"
#include "tracewise/tools/OrientTransform.h"
#include "tracewise/tools/QuickOrient.h"
#include "tracewise/tools/Straighten.h"
#include "tracewise/tools/TangentCircle.h"
#include "tracewise/tools/VavArudivad.h"

namespace tracewise {

namespace {

using PartInstall = void (*)(TracewiseNeoPlugin&);

constexpr PartInstall kParts[] = {
    installViewRefresh,     installCircleByPoints, installCurvatureCircle, installTangentCircle,
    installLineTools,       installConnect,        installArcByPoints,     installStraighten,
    installLockUnlock,      installOrient,         installQuickOrient,     installOrientTransform,
    installVavArudivad,     installPanelImages,    installCompanion,       installPockets,
    installColorStamp,      installLayerComps,     installSnapActs,        installSamplingLineTool,
    installGradientFoundry, installConversions,    installColorSelect,     installRampwright};

}  // namespace

void installParts(TracewiseNeoPlugin& plugin) {
  for (PartInstall install : kParts)
    if (install != nullptr) install(plugin);
}

}  // namespace tracewise
