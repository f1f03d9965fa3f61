// A port library that lacks OUTP: the program must refuse it at start as if
// there were none, instead of failing on the first byte it sends.

#include <cstdint>

extern "C" std::uint32_t __stdcall INP(std::uint32_t) { return 0xFF; }
