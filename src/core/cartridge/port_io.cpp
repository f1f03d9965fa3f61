/*
 * Turns a port binding's outcome into the phrase the user is told, pairing a text with the values
 * for its numbered placeholders. The values are positional: the data port is %1, the status port
 * %2, and a refusal by the system appends its reason as %3.
 */
#include "core/cartridge/port_io.h"

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

namespace kaldor {
namespace {

// Pads to at least three hex digits: 0x378 gives "$378", 0x60 gives "$060". The longest result,
// "$FFFF", takes six bytes with its terminator, so the buffer holds any port.
std::string PortText(std::uint16_t port) {
  char text[8];
  std::snprintf(text, sizeof text, "$%03X", port);
  return text;
}

// The system's answer to a request for ports, in our words where we know it.
Phrase SystemAnswer(int error) {
  switch (error) {
    case ENOSYS:
      return KT("cartridge", "このカーネルにはポートへのアクセスがありません");
    case EINVAL:
      return KT("cartridge", "ポート番号が使えません");
    default:
      return {KT("cartridge", "システムのエラー %1"), {std::to_string(error)}};
  }
}

}  // namespace

Phrase PortAccessMessage(PortAccess access, const PortPair& pair, int systemError) {
  std::vector<Phrase> ports{PortText(pair.dataPort), PortText(pair.statusPort)};
  switch (access) {
    case PortAccess::granted:
      return {""};
    case PortAccess::denied:
      return {
          KT("cartridge",
             "I/Oポート%1/%2へのアクセスが許可されていません。\nroot で起動するか、プログラムに CAP_SYS_RAWIO を与えてください:\n  sudo setcap cap_sys_rawio+ep <プログラムのパス>\nカーネルがロックダウン中のときは許可できません。"),
          std::move(ports)};
    case PortAccess::unsupported:
      return {
          KT("cartridge",
             "このシステムではI/Oポート%1/%2に直接アクセスできません。\nカートリッジはx86のLinuxかWindowsでお使いください。エミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。"),
          std::move(ports)};
    case PortAccess::systemRefused:
      // Must be appended before the vector is moved into the phrase, and after both ports, to land
      // on %3.
      ports.push_back(SystemAnswer(systemError));
      return {
          KT("cartridge",
             "I/Oポート%1/%2へのアクセスをシステムが認めませんでした（%3）。\nエミュレータやデモ（内蔵の模擬コンソール）はここでも使えます。"),
          std::move(ports)};
    case PortAccess::noLibrary:
      return {KT("cartridge", "ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。")};
    case PortAccess::otherBitness:
      // The width comes from this build's pointer size: 8 bytes give "64", which fills both uses
      // of %1.
      return {
          KT("cartridge",
             "ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。\nこのpar_dll.dllは別のビット数(32ビットなど)のプログラム用です。このkaldorは%1ビット版なので、%1ビット用のpar_dll.dllが必要です。"),
          {std::to_string(8 * sizeof(void*))}};
  }
  // Reached only by a value outside the enumerators, since the switch handles each of them.
  return {""};
}

}  // namespace kaldor
