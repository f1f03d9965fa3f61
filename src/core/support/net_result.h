#pragma once
// What a call on a network stream or socket came to.

namespace kaldor {

enum class NetResult {
  ok,
  timeout,      // nothing happened before the deadline
  closed,       // the peer closed or reset the connection
  refused,      // Connect: nothing listens on that port
  unresolved,   // Connect: the host name is not known
  unreachable,  // Connect: no route to the host
  failed,       // any other failure of the system call (systemError() says which)
};

}  // namespace kaldor
