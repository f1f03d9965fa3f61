/* A 32-bit port library, as a player's par_dll.dll of the old program is:
   the 64-bit programs must say why they cannot load it. Built with the
   32-bit MinGW-w64 C compiler. */
__declspec(dllexport) unsigned __stdcall INP(unsigned port) { return port & 0u; }
__declspec(dllexport) unsigned __stdcall OUTP(unsigned port, unsigned value) { return port & value & 0u; }
