#include "core/cartridge/port_io.h"

#include <cstdio>

namespace kaldor {
namespace {

std::string PortText(std::uint16_t port) {
  char text[8];
  std::snprintf(text, sizeof text, "$%03X", port);
  return text;
}

}  // namespace

std::string PortAccessMessage(PortAccess access, const PortPair& pair) {
  const std::string ports = "I/Oポート" + PortText(pair.dataPort) + "/" + PortText(pair.statusPort);
  switch (access) {
    case PortAccess::granted:
      return {};
    case PortAccess::denied:
      return ports +
             "へのアクセスが許可されていません。\n"
             "root で起動するか、プログラムに CAP_SYS_RAWIO を与えてください:\n"
             "  sudo setcap cap_sys_rawio+ep <プログラムのパス>\n"
             "カーネルがロックダウン中のときは許可できません。";
    case PortAccess::unsupported:
      return "このシステムでは" + ports +
             "に直接アクセスできません。\n"
             "カートリッジはx86のLinuxかWindowsでお使いください。"
             "エミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。";
    case PortAccess::noLibrary:
      return "ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。";
    case PortAccess::otherBitness:
      return "ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。\n"
             "このpar_dll.dllは別のビット数(32ビットなど)のプログラム用です。"
             "このkaldorは" + std::to_string(8 * sizeof(void*)) + "ビット版なので、" +
             std::to_string(8 * sizeof(void*)) + "ビット用のpar_dll.dllが必要です。";
  }
  return {};
}

}  // namespace kaldor
