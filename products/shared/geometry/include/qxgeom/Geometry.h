// The whole path geometry library.
#pragma once

#include "qxgeom/ArcLength.h"
#include "qxgeom/BezierClip.h"
#include "qxgeom/CommonNormals.h"
#include "qxgeom/Containment.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/Plane.h"
#include "qxgeom/Polynomial.h"
#include "qxgeom/SegmentIntersection.h"
#include "qxgeom/SegmentPairs.h"
#include "qxgeom/SharedRandom.h"
#include "qxgeom/Subpath.h"
#include "qxgeom/Types.h"
