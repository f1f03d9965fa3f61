#pragma once
// Which kaldor this is: the project's version, and the git commit it was
// built from when it was built from a git work tree.

#include <string>

namespace kaldor {

// "1.0.0 (abc1234)", or "1.0.0" without a commit.
std::string ProgramVersion();

}  // namespace kaldor
