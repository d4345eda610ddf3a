#include "tracewise/tools/ToolDialogs.h"

#include "QXDM/ADMSuites.h"

namespace tracewise {

void closeItemGap(ADMDialogRef dialog, int32_t hidden, int32_t below,
                  std::initializer_list<int32_t> moved) {
  ADMItemRef gone = admDialogSuite->GetItem(dialog, hidden);
  ADMItemRef next = admDialogSuite->GetItem(dialog, below);
  if (gone == nullptr || next == nullptr) return;
  ADMRect a{}, b{};
  admItemSuite->GetBoundsRect(gone, &a);
  admItemSuite->GetBoundsRect(next, &b);
  const int32_t shift = b.top - a.top;
  admItemSuite->Show(gone, false);
  for (int32_t id : moved) {
    ADMItemRef it = admDialogSuite->GetItem(dialog, id);
    if (it == nullptr) continue;
    ADMRect r{};
    admItemSuite->GetBoundsRect(it, &r);
    r.top -= shift;
    r.bottom -= shift;
    admItemSuite->SetBoundsRect(it, &r);
  }
  ADMRect local{};
  admDialogSuite->GetLocalRect(dialog, &local);
  local.bottom -= shift;
  admDialogSuite->SetLocalRect(dialog, &local);
}

}  // namespace tracewise
