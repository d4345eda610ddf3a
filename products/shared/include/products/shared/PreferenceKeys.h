// The rows of a product's preference key table (PreferenceTable.h), for the one source that
// writes the table: it defines QX_PREFERENCE_RECORD as its record's type, then includes this
// header. A row names its field by the member's path in the record:
//   QX_KEY(name, kind, member)                      unclamped
//   QX_RANGED(name, kind, member, low, high)        clamped to low..high
//   QX_KEYF(name, kind, flags, low, high, member)   with flags of its own
//   QX_BLOCK(name, member)                          the member's bytes as a block
#pragma once

#include <cstddef>
#include <span>

#include "products/shared/PreferenceTable.h"

#ifndef QX_PREFERENCE_RECORD
#error "define QX_PREFERENCE_RECORD as the preference record's type before this header"
#endif

#define QX_PREFERENCE_FIELD(member)        \
  +[](QX_PREFERENCE_RECORD & p) -> auto& { \
    return p.member;                       \
  }
#define QX_KEYF(name, kind, flags, low, high, member)                                   \
  qxshared::PreferenceKey<QX_PREFERENCE_RECORD> {                                       \
    name, qxshared::PreferenceKind::kind, flags, low, high, QX_PREFERENCE_FIELD(member) \
  }
#define QX_KEY(name, kind, member) QX_KEYF(name, kind, 0, 0, 0, member)
#define QX_RANGED(name, kind, member, low, high) \
  QX_KEYF(name, kind, qxshared::preferenceflag::kClamped, low, high, member)
#define QX_BLOCK(name, member)                                                                   \
  qxshared::PreferenceKey<QX_PREFERENCE_RECORD> {                                                \
    name, qxshared::PreferenceKind::Block, 0, 0, 0,                                              \
        +[](QX_PREFERENCE_RECORD& p) { return std::as_writable_bytes(std::span(&p.member, 1)); } \
  }
