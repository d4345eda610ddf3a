/*
 * Hides the edges of document view 0 while an object lives, and shows them again on destruction
 * only if the constructor found them shown and managed to hide them.
 */
#include "tintwell/shell/ViewEdges.h"

#include "plugin_base/ProductSuites.h"

namespace tintwell {

HiddenViewEdges::HiddenViewEdges(bool redraw) {
  if (sAIDocumentView == nullptr || sAIDocumentView->GetNthDocumentView(0, &view_) != 0 ||
      view_ == nullptr)
    return;
  HostBool shown = 0;
  if (sAIDocumentView->GetShowEdges(view_, &shown) != 0 || shown == 0) return;
  hidden_ = sAIDocumentView->SetShowEdges(view_, 0) == 0;
  if (hidden_ && redraw && sAIDocument != nullptr) sAIDocument->RedrawDocument();
}

HiddenViewEdges::~HiddenViewEdges() {
  if (hidden_) sAIDocumentView->SetShowEdges(view_, 1);
}

}  // namespace tintwell
