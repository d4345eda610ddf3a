// The anchor and handle tidying operations on the document: the set's paths read, worked on
// in memory, the changed ones written back, the findings turned into the checkup's issue
// records, the undo step named. Distances are compared in real points: document distances
// times the document's scale.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "host/ArtSuites.h"
#include "pathmend/cleanup/CheckableOperations.h"
#include "pathmend/cleanup/PointCleanups.h"

namespace pathmend {

int32_t alignClosePoints(double tolerance, HostArtSet set, IssueList& issues, bool countOnly,
                         double documentScale);
int32_t axisAlignPaths(double angleTolerance, double coincidentDistance, HostArtSet set,
                       IssueList& issues, bool countOnly, double documentScale);
int32_t retractShortHandles(double tolerance, HostArtSet set, IssueList& issues, bool countOnly,
                            double documentScale);
int32_t removeUnnecessaryHandles(double angleTolerance, HostArtSet set, IssueList& issues,
                                 bool countOnly);
int32_t modifyPointTypes(double angleTolerance, HostArtSet set, IssueList& issues, bool countOnly);

// "(Tolerance %s)" with the tolerance in the ruler's unit and the unit's name: four decimals
// for inches, centimetres, feet and inches, metres, yards and feet, three for the others.
std::string toleranceProgressText(const char* lead, double tolerance, int32_t unitCode);

// The checkable operations above by number (14 Retract Short Handles, 17 Align Close Points,
// 18 Axis-Align Paths, 20 Modify Point Types, 21 Remove Unnecessary Handles), parameters held
// to the ranges the options allow; nullopt for other numbers.
std::optional<int32_t> runPathTidying(int32_t operation, const std::array<double, 3>& parameters,
                                      const OperationRun& run, HostArtSet set, IssueList& issues,
                                      bool countOnly);
inline constexpr std::array<int32_t, 5> kPathTidyingOperations = {14, 17, 18, 20, 21};

}  // namespace pathmend
