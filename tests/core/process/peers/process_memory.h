#pragma once
// Another process's memory through /proc/PID/maps and /proc/PID/mem, and a
// search of it for an emulated console's 2 MiB main RAM by what that RAM is
// known to hold. Nothing here stops or traces the process.

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kaldor::test {

// One line of /proc/PID/maps.
struct Mapping {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::string permissions;  // "rw-p" and the like
  std::string line;         // as the kernel wrote it, for messages
};

// Every mapping, in address order. Empty when the maps cannot be read.
std::vector<Mapping> Mappings(pid_t pid);

// The mappings both readable and writable ("rw" in the permissions), in
// address order. Empty when the maps cannot be read.
std::vector<Mapping> ReadWriteMappings(pid_t pid);

// The mapping holding address, or an empty one (start == end == 0).
Mapping MappingAt(pid_t pid, std::uint64_t address);

// All of bytes.size() bytes from address, or false.
bool ReadMemory(pid_t pid, std::uint64_t address, std::span<std::uint8_t> bytes);
bool WriteMemory(pid_t pid, std::uint64_t address, std::span<const std::uint8_t> bytes);

// Little-endian 32-bit words; ReadWord returns false when it cannot read.
bool ReadWord(pid_t pid, std::uint64_t address, std::uint32_t& value);
bool WriteWord(pid_t pid, std::uint64_t address, std::uint32_t value);

// Bytes a console's main RAM holds at an offset from its start.
struct Landmark {
  std::uint32_t offset = 0;
  std::vector<std::uint8_t> bytes;
};

// The host address of every 16-byte-aligned block of 2 MiB, lying wholly in
// readable and writable memory (adjoining mappings count as one), that holds
// every landmark. The first landmark is searched for, the others checked, so
// it should be one that is rare in memory.
std::vector<std::uint64_t> FindConsoleRam(pid_t pid, const std::vector<Landmark>& landmarks);

}  // namespace kaldor::test
