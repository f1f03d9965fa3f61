/*
 * Reads the system's ptrace restriction and words the messages about a process, choosing the
 * refusal by what the user can still do about it.
 */
#include "core/process/process_memory.h"

#include <fstream>

namespace kaldor {

std::optional<int> YamaScope(const char* file) {
  std::ifstream in(file);
  int scope = 0;
  // A file that does not begin with a number gives none as well.
  if (!(in >> scope)) return std::nullopt;
  return scope;
}

Phrase PermissionRefusal(const RunningProcess& process, std::optional<int> yamaScope) {
  // OpenProcessMemory also passes none for a descendant of kaldor, where the advice to launch it
  // from kaldor would not help.
  if (!yamaScope || *yamaScope == 0) {
    return {KT("process", "%1のメモリを読む権限がありません。"), {ProcessName(process)}};
  }
  if (*yamaScope >= 3) {
    return {
        KT("process",
           "%1のメモリを読めません。このシステムは kernel.yama.ptrace_scope = 3 で、どのプロセスも他のプロセスを読めません。再起動するまで変えられません。"),
        {ProcessName(process)}};
  }
  return {
      KT("process",
         "%1のメモリを読めません。このシステムの kernel.yama.ptrace_scope = %2 では、kaldorが起動したプロセスしか読めません。\n次のどちらかで読めるようになります。\n・エミュレータをkaldorから起動する: kaldor-cli launch -- エミュレータのコマンド（ウィンドウでは「起動…」）\n・次の再起動まで制限をゆるめる: sudo sysctl kernel.yama.ptrace_scope=0"),
      {ProcessName(process), std::to_string(*yamaScope)}};
}

Phrase ProcessName(const RunningProcess& process) {
  return {KT("process", "%1（%2）"), {process.name, std::to_string(process.pid)}};
}

}  // namespace kaldor
