// The whole path geometry library.
#pragma once

#include "qxgeom/arc_length.h"
#include "qxgeom/bezier_clip.h"
#include "qxgeom/common_normals.h"
#include "qxgeom/containment.h"
#include "qxgeom/cubic_bezier.h"
#include "qxgeom/path_intersection.h"
#include "qxgeom/plane.h"
#include "qxgeom/polynomial.h"
#include "qxgeom/segment_intersection.h"
#include "qxgeom/segment_pairs.h"
#include "qxgeom/shared_random.h"
#include "qxgeom/subpath.h"
#include "qxgeom/types.h"
