/*
 * Checks the complete Japanese text built from a port access result, the port pair and the
 * system's error number, row by row against a table. A refusal's wording depends on that number:
 * ENOSYS and EINVAL have phrases of their own, while EIO is shown as a number. The text must match
 * to the last line break.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/cartridge/port_io.h"

namespace kaldor {
namespace {

// What the user reads when the pair is not granted: the system's own answer
// where it gave one, never a guess at the processor.
TEST(PortAccessMessage, SaysWhatTheSystemAnswered) {
  const PortPair pair{0x320, 0x322};
  const struct {
    PortAccess access;
    int error;
    std::string text;
  } cases[] = {
      {PortAccess::denied, EPERM,
       "I/Oポート$320/$322へのアクセスが許可されていません。\n"
       "root で起動するか、プログラムに CAP_SYS_RAWIO を与えてください:\n"
       "  sudo setcap cap_sys_rawio+ep <プログラムのパス>\n"
       "カーネルがロックダウン中のときは許可できません。"},
      {PortAccess::systemRefused, ENOSYS,
       "I/Oポート$320/$322へのアクセスをシステムが認めませんでした（このカーネルにはポートへのアクセスがありません）。\n"
       "エミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。"},
      {PortAccess::systemRefused, EINVAL,
       "I/Oポート$320/$322へのアクセスをシステムが認めませんでした（ポート番号が使えません）。\n"
       "エミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。"},
      {PortAccess::systemRefused, EIO,
       "I/Oポート$320/$322へのアクセスをシステムが認めませんでした（システムのエラー " + std::to_string(EIO) +
           "）。\nエミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。"},
      {PortAccess::unsupported, 0,
       "このシステムではI/Oポート$320/$322に直接アクセスできません。\n"
       "カートリッジはx86のLinuxかWindowsでお使いください。エミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。"},
      {PortAccess::noLibrary, 0, "ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。"},
  };
  for (const auto& c : cases) {
    // Three rows share systemRefused, so the number printed here does not tell them apart; the
    // differing text in the failure does.
    EXPECT_EQ(PortAccessMessage(c.access, pair, c.error).Render(), c.text) << static_cast<int>(c.access);
  }
}

}  // namespace
}  // namespace kaldor
