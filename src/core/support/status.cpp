/*
 * Maps each Error to a fixed English text; the views point at string literals, so they stay valid
 * for the whole run.
 */
#include "core/support/status.h"

namespace kaldor {

std::string_view ErrorName(Error error) {
  // Without a default case, compilers that check enum switches can warn when a new Error has no
  // name here.
  switch (error) {
    case Error::none:
      return "none";
    case Error::linkTimeout:
      return "link timeout";
    case Error::greeting:
      return "greeting failed";
    case Error::badMagic:
      return "bad magic";
    case Error::badChecksum:
      return "bad checksum";
    case Error::noOk:
      return "no OK";
    case Error::linkUnavailable:
      return "link unavailable";
    case Error::linkProtocol:
      return "link protocol";
    case Error::refused:
      return "refused";
    case Error::fileOpen:
      return "file open error";
    case Error::file:
      return "file error";
    case Error::mismatch:
      return "mismatch";
    case Error::busy:
      return "file busy";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "unknown";
}

}  // namespace kaldor
