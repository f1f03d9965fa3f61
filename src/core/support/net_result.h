#pragma once
// What a call on a network stream or socket came to.

#include <chrono>
#include <functional>

namespace kaldor {

enum class NetResult {
  ok,
  timeout,      // nothing happened before the deadline
  closed,       // the peer closed or reset the connection
  refused,      // Connect: nothing listens on that port
  unresolved,   // Connect: the host name is not known
  unreachable,  // Connect: no route to the host
  failed,       // any other failure of the system call (systemError() says which)
  stopped,      // the one waiting gave up before the deadline (see KeepWaiting)
};

// Asked at least every kWatchInterval while a stream or socket waits for its
// peer: false stops the wait. Empty: every wait lasts until its deadline.
using KeepWaiting = std::function<bool()>;
inline constexpr std::chrono::milliseconds kWatchInterval{50};

}  // namespace kaldor
