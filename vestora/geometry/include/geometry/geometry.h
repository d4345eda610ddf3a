// The whole path geometry library.
#pragma once

#include "geometry/arc_length.h"
#include "geometry/bezier_clip.h"
#include "geometry/common_normals.h"
#include "geometry/containment.h"
#include "geometry/cubic_bezier.h"
#include "geometry/path_intersection.h"
#include "geometry/plane.h"
#include "geometry/polynomial.h"
#include "geometry/segment_intersection.h"
#include "geometry/segment_pairs.h"
#include "geometry/shared_random.h"
#include "geometry/subpath.h"
#include "geometry/types.h"
