#pragma once
// The firmware the guest boots: `b .` and the nop in its delay slot, at the
// reset vector. The CPU spins there forever in kernel mode with Status.ERL
// still set from reset, leaves RAM alone, and gives the GDB stub a live CPU
// to stop and resume.

#include <cstdint>
#include <vector>

namespace kaldor::test {

// Where a MIPS CPU starts after reset; Malta maps its flash, and so the
// -bios file, there.
inline constexpr std::uint32_t kResetVector = 0xBFC00000;

// The two instructions as the CPU fetches them.
inline constexpr std::uint32_t kBranchToSelf = 0x1000FFFF;  // beq $zero, $zero, -1
inline constexpr std::uint32_t kNop = 0x00000000;

// Status right after reset: BEV (exception vectors in ROM) and ERL. ERL is
// what leaves kuseg unmapped, so that 0x00000000+k reaches RAM like kseg0.
inline constexpr std::uint32_t kResetStatus = 0x00400004;
inline constexpr std::uint32_t kStatusErl = 0x00000004;

// The -bios file for a little-endian Malta. QEMU swaps the bytes of every
// 32-bit word of that file when the guest is little-endian (so that one
// flash image serves both byte orders), so the words are written here most
// significant byte first. Written least significant byte first, the CPU
// would fetch 0xFFFF0010, fault, and wander through the exception vector.
std::vector<std::uint8_t> IdleLoopBios();

}  // namespace kaldor::test
