/*
 * Joins KALDOR_VERSION_NUMBER with KALDOR_COMMIT in parentheses, leaving the parentheses out when
 * the commit is empty.
 */
#include "core/support/version.h"

#include "kaldor_commit.h"  // generated: KALDOR_COMMIT

namespace kaldor {

std::string ProgramVersion() {
  const std::string commit = KALDOR_COMMIT;
  return commit.empty() ? std::string(KALDOR_VERSION_NUMBER) : std::string(KALDOR_VERSION_NUMBER) + " (" + commit + ")";
}

}  // namespace kaldor
