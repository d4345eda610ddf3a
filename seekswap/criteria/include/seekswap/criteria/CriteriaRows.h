// The attribute rows of a search: which attributes a kind admits, and the operations that
// edit the row list. Every operation keeps attribute_ids and row_slots of equal length;
// laying the panel's rows out again after an edit is the panel's business.
#pragma once

#include <cstdint>

#include "seekswap/Seekswap.h"

namespace seekswap {

bool isSubAttribute(int32_t id);
// Whether a top-level attribute (or a sub-attribute's parent) is allowed for the kind.
bool kindAdmitsAttribute(int32_t kind, int32_t id);

// Adds the id under the list's limits: no duplicates, three top-level rows, three sub-rows
// under a listed parent (inserted after the parent's block).
void addAttributeRow(SearchCriteria& c, int32_t id);
// Inserts the id after the row (appends for -1); a stroke or fill sub-attribute sets its
// parent's paint mode to the one that shows it.
void insertAttributeRow(SearchCriteria& c, int32_t rowIndex, int32_t id);
// Replaces a row's id, then removes the sub-rows it orphaned.
void setRowAttribute(SearchCriteria& c, int32_t rowIndex, int32_t id);
void removeRow(SearchCriteria& c, int32_t rowIndex);
// Both walk the rows from the last and answer whether they removed any.
bool removeOrphanSubRows(SearchCriteria& c);
bool removeRowsNotAllowedForKind(SearchCriteria& c);
// A sub-row is allowed when its parent is listed with a paint mode that shows it.
bool isSubRowAllowed(const SearchCriteria& c, int32_t id);
// Rows under the id; -1 when the id is no top-level row of the list.
int32_t countSubRows(const SearchCriteria& c, int32_t id);
void computeRowSlots(SearchCriteria& c);

}  // namespace seekswap
