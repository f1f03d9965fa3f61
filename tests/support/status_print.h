#pragma once
// Failed expectations on a Status name the error instead of dumping bytes.

#include <ostream>

#include "core/support/status.h"

namespace kaldor {

inline void PrintTo(const Status& status, std::ostream* os) { *os << ErrorName(status.error()); }

}  // namespace kaldor
