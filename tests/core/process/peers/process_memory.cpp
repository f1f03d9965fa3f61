/*
 * Turns the kernel's maps text into Mapping records and moves bytes with pread and pwrite, using
 * host addresses as file offsets. The one-shot calls open the target's mem file anew each time,
 * while the RAM search keeps one descriptor for its whole run. That search joins neighbouring
 * read-write mappings into runs, slides over them in pieces comparing the start of the first
 * landmark, and reads every landmark in full at each hit. No state is kept between calls, so a
 * result describes the process only as it was when read.
 */
#include "core/process/peers/process_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/console/main_ram.h"
#include "core/support/little_endian.h"

namespace kaldor::test {
namespace {

constexpr std::uint64_t kAlignment = 16;
// The search reads memory in pieces of this size (plus what a match at the
// end of a piece needs).
constexpr std::uint64_t kPieceSize = 4 * 1024 * 1024;

std::string ProcFile(pid_t pid, const char* name) { return "/proc/" + std::to_string(pid) + "/" + name; }

// The file descriptor of /proc/PID/mem, closed with the object.
class MemFile {
 public:
  // A failed open leaves fd_ at -1, which Read and Write report as false.
  MemFile(pid_t pid, int flags) : fd_(open(ProcFile(pid, "mem").c_str(), flags | O_CLOEXEC)) {}
  ~MemFile() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor twice.
  MemFile(const MemFile&) = delete;
  MemFile& operator=(const MemFile&) = delete;

  bool Read(std::uint64_t address, std::span<std::uint8_t> bytes) const {
    std::size_t done = 0;
    // A transfer may be short, so the loop goes on from the bytes already done. An empty span
    // skips the loop and tells only whether the file opened.
    while (fd_ >= 0 && done < bytes.size()) {
      const ssize_t got = pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(address + done));
      if (got <= 0) return false;
      done += static_cast<std::size_t>(got);
    }
    return fd_ >= 0;
  }

  bool Write(std::uint64_t address, std::span<const std::uint8_t> bytes) const {
    std::size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
      const ssize_t put = pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(address + done));
      // False can follow a partial write: bytes put by earlier rounds stay in the process.
      if (put <= 0) return false;
      done += static_cast<std::size_t>(put);
    }
    return fd_ >= 0;
  }

 private:
  int fd_;
};

std::vector<Mapping> ReadMappings(pid_t pid, bool readWriteOnly) {
  std::ifstream maps(ProcFile(pid, "maps"));
  std::vector<Mapping> mappings;
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, permissions;
    fields >> range >> permissions;
    const std::size_t dash = range.find('-');
    // Lines without a range are skipped before stoull, which throws on text that is not a number.
    if (dash == std::string::npos || permissions.size() < 2) continue;
    if (readWriteOnly && (permissions[0] != 'r' || permissions[1] != 'w')) continue;
    Mapping mapping;
    mapping.start = std::stoull(range.substr(0, dash), nullptr, 16);
    mapping.end = std::stoull(range.substr(dash + 1), nullptr, 16);
    mapping.permissions = permissions;
    mapping.line = line;
    mappings.push_back(std::move(mapping));
  }
  return mappings;
}

}  // namespace

std::vector<Mapping> Mappings(pid_t pid) { return ReadMappings(pid, false); }

std::vector<Mapping> ReadWriteMappings(pid_t pid) { return ReadMappings(pid, true); }

Mapping MappingAt(pid_t pid, std::uint64_t address) {
  for (const Mapping& mapping : Mappings(pid)) {
    // The end is exclusive: an address equal to it belongs to the next mapping, if one starts
    // there.
    if (mapping.start <= address && address < mapping.end) return mapping;
  }
  return {};
}

bool ReadMemory(pid_t pid, std::uint64_t address, std::span<std::uint8_t> bytes) {
  return MemFile(pid, O_RDONLY).Read(address, bytes);
}

bool WriteMemory(pid_t pid, std::uint64_t address, std::span<const std::uint8_t> bytes) {
  return MemFile(pid, O_RDWR).Write(address, bytes);
}

bool ReadWord(pid_t pid, std::uint64_t address, std::uint32_t& value) {
  std::array<std::uint8_t, 4> bytes{};
  // On failure value keeps what the caller had in it.
  if (!ReadMemory(pid, address, bytes)) return false;
  value = LoadLe32(bytes);
  return true;
}

bool WriteWord(pid_t pid, std::uint64_t address, std::uint32_t value) {
  return WriteMemory(pid, address, Le32Bytes(value));
}

std::vector<std::uint64_t> FindConsoleRam(pid_t pid, const std::vector<Landmark>& landmarks) {
  std::vector<std::uint64_t> found;
  if (landmarks.empty() || landmarks[0].bytes.empty()) return found;
  for (const Landmark& landmark : landmarks) {
    // Keeps every later read inside the 2 MiB block being tried.
    if (landmark.offset + landmark.bytes.size() > kMainRamSize) return found;
  }
  const Landmark& first = landmarks[0];
  // At most 16 bytes are compared at each step; the full landmark is checked only on a hit.
  const std::size_t probe = std::min<std::size_t>(first.bytes.size(), kAlignment);

  // Runs of adjoining readable and writable mappings: an anonymous mapping
  // may be merged with, or split from, its neighbours.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> runs;
  for (const Mapping& mapping : ReadWriteMappings(pid)) {
    // Relies on the maps being in address order: 1000-2000 followed by 2000-3000 becomes the run
    // 1000-3000.
    if (!runs.empty() && runs.back().second == mapping.start) {
      runs.back().second = mapping.end;
    } else {
      runs.emplace_back(mapping.start, mapping.end);
    }
  }

  const MemFile mem(pid, O_RDONLY);
  std::vector<std::uint8_t> piece;
  std::vector<std::uint8_t> check;
  for (const auto& [runStart, runEnd] : runs) {
    // Also keeps the subtraction for lastBase from wrapping below zero.
    if (runEnd - runStart < kMainRamSize) continue;
    // Blocks start at 16-byte boundaries; the first landmark then lies at
    // its offset from one.
    std::uint64_t base = (runStart + kAlignment - 1) / kAlignment * kAlignment;
    const std::uint64_t lastBase = runEnd - kMainRamSize;
    while (base <= lastBase) {
      // Counts the byte addresses from base to lastBase inclusive. An aligned run of exactly 2 MiB
      // gives 1, hence a piece of just probe bytes and a single comparison.
      const std::uint64_t basesInPiece = std::min<std::uint64_t>(kPieceSize, lastBase - base + 1);
      const std::uint64_t from = base + first.offset;
      // The last possible start, at basesInPiece - 1, still needs probe bytes after it.
      piece.resize(static_cast<std::size_t>(basesInPiece - 1 + probe));
      if (mem.Read(from, piece)) {
        for (std::uint64_t at = 0; at < basesInPiece; at += kAlignment) {
          if (std::memcmp(piece.data() + at, first.bytes.data(), probe) != 0) continue;
          const std::uint64_t candidate = base + at;
          bool all = true;
          for (const Landmark& landmark : landmarks) {
            check.resize(landmark.bytes.size());
            // The first landmark is read again too, since the probe may have covered only its
            // beginning. After one miss, all stays false and no more memory is read for this
            // candidate.
            all = all && mem.Read(candidate + landmark.offset, check) && check == landmark.bytes;
          }
          if (all) found.push_back(candidate);
        }
      }
      // A piece that cannot be read (a device mapping, a mapping gone since
      // the maps were read) is passed over.
      base += (basesInPiece + kAlignment - 1) / kAlignment * kAlignment;
    }
  }
  return found;
}

}  // namespace kaldor::test
