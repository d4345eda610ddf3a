// Compound paths for the operation tests, made of the subpaths given.
#pragma once

#include <initializer_list>

#include "qxgeom/Subpath.h"

namespace qxgeom {

inline CompoundPath pathOf(std::initializer_list<BezierSubpath> subs,
                           FillRule fillRule = FillRule::evenOdd) {
  CompoundPath p;
  p.fillRule = fillRule;
  for (const auto& s : subs) p.subpaths.push_back(s);
  return p;
}

}  // namespace qxgeom
