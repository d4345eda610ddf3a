// Notifiers that parts of the host outside the art tree send when their data change: the
// colour model calls these after changing the document's swatches or gradients, and the
// document code after converting a document's scale. Each broadcasts at once, to every
// module including the one whose call caused it.
#pragma once

#include "host/DocumentNotices.h"
#include "qxhost/Document.h"

namespace qxhost::notices {

// "AI Swatch List Changed Notifier" (or the "Internally" one, for changes the host made
// itself, such as renaming), with the document handle as data.
void swatchListChanged(doc::DocRef d, bool internally = false);
// "AI Paint Style Gradient Stop Changed Notifier", with the document handle as data.
void gradientChanged(doc::DocRef d);
// "AI Document Scale Converted Notifier", with the document handle as data.
void documentScaleConverted(doc::DocRef d);
// Before a document is written to a file: "AI Document Write Preprocess Notifier"; before
// it closes: "AI Document About To Close Notifier"; each with the document handle as data.
void aboutToWrite(doc::DocRef d);
void aboutToClose(doc::DocRef d);

}  // namespace qxhost::notices
