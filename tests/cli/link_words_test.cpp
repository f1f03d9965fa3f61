// kaldor-cli's command line held to the table of link words that the
// window's command line is held to as well.

#include <gtest/gtest.h>

#include <variant>

#include "cli/cli.h"
#include "support/link_word_cases.h"

namespace kaldor::test {
namespace {

TEST(CliLinkWords, FollowTheOneRule) {
  for (const LinkWordCase& c : LinkWordCases()) {
    EXPECT_EQ(Mismatch(c, cli::CommandLineLink(c.args, c.saved)), "");
  }
}

}  // namespace
}  // namespace kaldor::test
