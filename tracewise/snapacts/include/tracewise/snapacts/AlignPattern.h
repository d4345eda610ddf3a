// Align Pattern: the origin of the pattern fills (or strokes) of the targeted objects put on
// a clicked point, the pattern's turn and scale kept (or reset with Shift).
#pragma once

#include "host/DocumentTypes.h"

namespace tracewise::snapacts {

// The corner of the lattice of W x H tiles under the linear part of m that lies nearest to
// the hard origin p (the soft (0, 0) in hard coordinates); (0, 0) for a degenerate lattice
// or one that cannot be computed.
HostRealPoint nearestPatternLatticePoint(double w, double h, const HostRealMatrix& m,
                                         const HostRealPoint& p);
// The pattern matrix that puts the pattern's origin on `at`: the identity turn and scale when
// `reset`, else m's, moved so that its lattice corner q lands there.
HostRealMatrix alignedPatternMatrix(const HostRealMatrix& m, const HostRealPoint& at,
                                    const HostRealPoint& q, bool reset);

// Every targeted object's focus fill (or stroke) pattern aligned on `at`; the step is named.
void alignPattern(bool fills, bool reset, const HostRealPoint& at);

}  // namespace tracewise::snapacts
