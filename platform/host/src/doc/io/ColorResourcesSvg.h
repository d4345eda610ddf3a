// The colour resources of a document in its saved drawing: custom colours, every gradient
// with its name and midpoints, patterns and symbols with their art, and the swatch list
// with its selection, as one <qx:colors> element of our metadata.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "qxhost/Document.h"

namespace qxhost::color {

std::string resourcesXml(doc::Model& m, doc::DocRef d);
// Reads the <qx:colors> child of our document element (if any) into `d`, after its art
// and gradients were read: the gradients the drawing brought are matched to the saved ones
// by type and stops, named, and put in the saved order.
void readResourcesXml(doc::Model& m, doc::DocRef d, xmlNode* document);

}  // namespace qxhost::color
