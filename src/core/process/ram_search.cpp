#include "core/process/ram_search.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "core/console/main_ram.h"

namespace kaldor {
namespace {

constexpr std::uint64_t kAlignment = 16;
// Starts looked at per read: 16 MiB of memory.
constexpr std::uint64_t kStartsPerRead = (16u << 20) / kAlignment;
// More candidates than this are not told apart by reading each whole.
constexpr std::size_t kMostCandidates = 16;

struct Candidate {
  FoundRam ram;
  bool shared = false;  // in memory other regions may show too
  std::string view;     // backing:offset of a view of shared memory; empty for private memory
};

// The bytes of one read, kept from read to read: a search reads many
// stretches of up to 17 MiB, which need not be cleared first.
class ReadBuffer {
 public:
  std::span<std::uint8_t> Take(std::size_t size) {
    if (size > capacity_) {
      bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
      capacity_ = size;
    }
    return {bytes_.get(), size};
  }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t capacity_ = 0;
};

// Whether byte b lies in the range.
inline bool InRange(std::uint8_t b, const RamByte& range) {
  return static_cast<std::uint8_t>(b - range.min) <= static_cast<std::uint8_t>(range.max - range.min);
}

// Which of a region's pages (from the page of its start) are in use, where
// the system says; none where it does not.
using Pages = std::optional<std::vector<bool>>;

// Bytes from address, read where their pages are in use and zeros where
// not, as pages never touched hold: a read there would give the emulator
// pages of shared memory it never had. False when a read fails.
bool ReadInUse(ProcessMemory& memory, const MemoryRegion& region, const Pages& pages, std::uint64_t address,
               std::span<std::uint8_t> out) {
  if (!pages) return memory.Read(address, out);
  const std::uint64_t base = region.start / kPageSize * kPageSize;
  const auto inUse = [&](std::uint64_t at) {
    const std::uint64_t page = (at - base) / kPageSize;
    return page < pages->size() && (*pages)[page];
  };
  for (std::uint64_t at = address; at < address + out.size();) {
    const bool used = inUse(at);
    std::uint64_t end = at;
    while (end < address + out.size() && inUse(end) == used) end = (end / kPageSize + 1) * kPageSize;
    end = std::min<std::uint64_t>(end, address + out.size());
    const std::span<std::uint8_t> part = out.subspan(at - address, end - at);
    if (!used) {
      std::fill(part.begin(), part.end(), std::uint8_t{0});
    } else if (!memory.Read(at, part)) {
      return false;
    }
    at = end;
  }
  return true;
}

// Looks through the starts first..last (inclusive, aligned) of one region,
// adding those the check passes to candidates and counting those with only
// the vector. False when stopped.
bool LookThrough(ProcessMemory& memory, const MemoryRegion& region, const Pages& pages, std::uint64_t first,
                 std::uint64_t last, const RamCheck& check, LinkProgress& progress, std::uint64_t& looked,
                 std::uint64_t total, ReadBuffer& buffer, std::vector<Candidate>& candidates,
                 std::size_t& vectorsOnly) {
  // One read per stretch of starts holds both the vector and the check's
  // part of each: from the lower of the two to the higher.
  const std::uint64_t low = std::min<std::uint64_t>(kBootVectorOffset, check.from);
  const std::uint64_t high = std::max<std::uint64_t>(kBootVectorOffset + sizeof kBootVector, check.to);
  const std::uint64_t part = check.to - check.from;
  // At every start the first byte the check implies is tried, and the
  // vector's fourth byte (0x3C, which zeros never are); the rest only where
  // either passed.
  const RamByte quick = check.bytes.empty() ? RamByte{} : check.bytes.front();
  const std::span<const RamByte> others = check.bytes.empty() ? check.bytes : check.bytes.subspan(1);
  for (std::uint64_t start = first; start <= last; start += kStartsPerRead * kAlignment) {
    if (progress.StopAsked()) return false;
    const std::uint64_t starts = std::min(kStartsPerRead, (last - start) / kAlignment + 1);
    const std::span<std::uint8_t> bytes = buffer.Take((starts - 1) * kAlignment + high - low);
    // A stretch that cannot be read now holds nothing to find. Its game
    // parts lie in pages in use; its vectors need not.
    const bool read = ReadInUse(memory, region, pages, start + low, bytes);
    const std::uint8_t* const games = bytes.data() + (check.from - low);
    const std::uint8_t* const vectors = bytes.data() + (kBootVectorOffset - low);
    const std::uint8_t* const quickBytes = games + quick.offset;
    for (std::uint64_t i = 0; read && i < starts; ++i) {
      const std::size_t at = i * kAlignment;
      const bool maybeGame = InRange(quickBytes[at], quick);
      if (!maybeGame && vectors[at + 3] != kBootVector[3]) continue;
      const std::uint8_t* vector = vectors + at;
      const bool booted = std::memcmp(vector, kBootVector, sizeof kBootVector) == 0;
      const std::uint8_t* game = games + at;
      const bool empty = check.nonZero != ~0u && game[check.nonZero] == 0 && game[check.nonZero + 1] == 0;
      if (maybeGame && !empty &&
          std::all_of(others.begin(), others.end(), [game](const RamByte& b) { return InRange(game[b.offset], b); }) &&
          check.holds({game, part})) {
        const std::uint64_t host = start + at;
        Candidate candidate{{host, region.writable, booted}, region.shared, {}};
        if (!region.backing.empty()) {
          candidate.view = region.backing + ":" + std::to_string(region.offset + (host - region.start));
        }
        candidates.push_back(std::move(candidate));
      } else if (booted) {
        ++vectorsOnly;
      }
    }
    const std::uint64_t before = looked * 100 / std::max<std::uint64_t>(total, 1);
    looked += starts * kAlignment;
    for (std::uint64_t step = before; step < looked * 100 / std::max<std::uint64_t>(total, 1); ++step) progress.Step();
  }
  return true;
}

// Which pages of each memory that regions show (by backing) are in use, as
// the views in this process say: a page is when any view of it has it. None
// for a memory of which a view does not say.
using SharedPages = std::map<std::string, std::optional<std::vector<bool>>>;

SharedPages PagesOfSharedMemory(ProcessMemory& memory, std::span<const MemoryRegion> regions) {
  SharedPages shared;
  for (const MemoryRegion& region : regions) {
    if (region.backing.empty()) continue;
    auto [at, added] = shared.try_emplace(region.backing, std::vector<bool>());
    if (!at->second) continue;
    const std::optional<std::vector<bool>> view = memory.PagesInUse(region);
    if (!view || region.offset % kPageSize != 0 || region.start % kPageSize != 0) {
      at->second.reset();
      continue;
    }
    std::vector<bool>& pages = *at->second;
    const std::size_t first = region.offset / kPageSize;
    if (pages.size() < first + view->size()) pages.resize(first + view->size());
    for (std::size_t i = 0; i < view->size(); ++i) {
      if ((*view)[i]) pages[first + i] = true;
    }
  }
  return shared;
}

// Which of a region's pages are in use: private memory's own, or shared
// memory's as any view of it has them.
Pages RegionPages(ProcessMemory& memory, const MemoryRegion& region, const SharedPages& shared) {
  if (region.backing.empty()) return region.shared ? std::nullopt : memory.PagesInUse(region);
  const auto at = shared.find(region.backing);
  if (at == shared.end() || !at->second) return std::nullopt;
  const std::vector<bool>& pages = *at->second;
  std::vector<bool> mine((region.end - region.start + kPageSize - 1) / kPageSize);
  const std::size_t first = region.offset / kPageSize;
  for (std::size_t i = 0; i < mine.size() && first + i < pages.size(); ++i) mine[i] = pages[first + i];
  return mine;
}

// The stretches of a region's starts worth reading, as [first, last] pairs:
// every aligned start, or, where the system says which pages are in use,
// only the starts whose game part lies wholly in pages in use (RAM holding
// the game has had those pages written).
std::vector<std::pair<std::uint64_t, std::uint64_t>> StartsToRead(const MemoryRegion& region, const RamCheck& check,
                                                                  const Pages& pages) {
  const std::uint64_t first = (region.start + kAlignment - 1) / kAlignment * kAlignment;
  if (region.end < first + kMainRamSize) return {};
  const std::uint64_t last = region.end - kMainRamSize;
  if (!pages) return {{first, last}};
  std::vector<std::pair<std::uint64_t, std::uint64_t>> stretches;
  const std::uint64_t base = region.start / kPageSize * kPageSize;
  for (std::size_t page = 0; page < pages->size();) {
    if (!(*pages)[page]) {
      ++page;
      continue;
    }
    std::size_t end = page;
    while (end < pages->size() && (*pages)[end]) ++end;
    // Pages page..end-1 are in use: the starts s with s + from at or after
    // their first byte and s + to at or before their end.
    const std::uint64_t used = base + page * kPageSize;
    const std::uint64_t usedEnd = base + end * kPageSize;
    page = end;
    if (usedEnd < check.to) continue;
    const std::uint64_t lowest = used > check.from ? used - check.from : 0;
    const std::uint64_t from = std::max(first, (lowest + kAlignment - 1) / kAlignment * kAlignment);
    const std::uint64_t to = std::min(last, usedEnd - check.to);
    if (from <= to) stretches.emplace_back(from, to);
  }
  return stretches;
}

// One candidate per memory: of views of the same memory, a writable one.
std::vector<Candidate> OnePerMemory(std::vector<Candidate> candidates) {
  std::map<std::string, std::size_t> seen;
  std::vector<Candidate> kept;
  for (Candidate& candidate : candidates) {
    if (candidate.view.empty()) {
      kept.push_back(std::move(candidate));
      continue;
    }
    const auto [at, added] = seen.emplace(candidate.view, kept.size());
    if (added) {
      kept.push_back(std::move(candidate));
    } else if (candidate.ram.writable && !kept[at->second].ram.writable) {
      kept[at->second] = std::move(candidate);
    }
  }
  return kept;
}

}  // namespace

RamSearch FindConsoleRam(ProcessMemory& memory, const RamCheck& check, LinkProgress& progress,
                         std::chrono::milliseconds liveWait) {
  RamSearch search;
  std::vector<MemoryRegion> regions = memory.Regions();
  const SharedPages shared = PagesOfSharedMemory(memory, regions);
  std::erase_if(regions, [](const MemoryRegion& r) { return r.image || r.end - r.start < kMainRamSize; });
  std::uint64_t total = 0;
  for (const MemoryRegion& region : regions) total += region.end - region.start - kMainRamSize + kAlignment;
  progress.Reset(100);
  std::vector<Candidate> candidates;
  std::size_t vectorsOnly = 0;
  std::uint64_t looked = 0;
  ReadBuffer buffer;
  for (const MemoryRegion& region : regions) {
    const Pages pages = RegionPages(memory, region, shared);
    for (const auto& [first, last] : StartsToRead(region, check, pages)) {
      if (!LookThrough(memory, region, pages, first, last, check, progress, looked, total, buffer, candidates,
                       vectorsOnly)) {
        progress.Clear();
        search.end = SearchEnd::stopped;
        return search;
      }
    }
    search.bytesLooked += region.end - region.start - kMainRamSize + kAlignment;
    // Starts passed over unread count as looked at.
    const std::uint64_t before = looked * 100 / std::max<std::uint64_t>(total, 1);
    looked = search.bytesLooked;
    for (std::uint64_t step = before; step < looked * 100 / std::max<std::uint64_t>(total, 1); ++step) progress.Step();
  }
  progress.Clear();
  candidates = OnePerMemory(std::move(candidates));
  // Booted consoles first: the likelier live RAM.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.ram.booted && !b.ram.booted; });
  search.candidates = candidates.size();
  if (candidates.empty()) {
    search.end = vectorsOnly > 0 ? SearchEnd::consoleOnly : SearchEnd::notFound;
    return search;
  }
  if (candidates.size() == 1) {
    search.end = SearchEnd::found;
    search.ram = candidates.front().ram;
    return search;
  }
  // Two reads a few frames apart: the live RAM is the one that changed.
  candidates.resize(std::min(candidates.size(), kMostCandidates));
  std::vector<std::vector<std::uint8_t>> before(candidates.size(), std::vector<std::uint8_t>(kMainRamSize));
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!memory.Read(candidates[i].ram.host, before[i])) before[i].clear();
  }
  std::this_thread::sleep_for(liveWait);
  std::vector<std::uint8_t> after(kMainRamSize);
  std::vector<std::size_t> live;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!before[i].empty() && memory.Read(candidates[i].ram.host, after) && after != before[i]) live.push_back(i);
  }
  search.live = live.size();
  // Live places in shared memory that hold the same bytes are views of one
  // memory that the system does not name as such (Windows' mapped views):
  // one of them, writable if one is. Private copies are never views, however
  // alike (a run-ahead copy can be).
  if (live.size() > 1 && std::all_of(live.begin(), live.end(), [&](std::size_t i) { return candidates[i].shared; })) {
    // Read while the emulator is held still, so that a change between the
    // two reads does not tell them apart.
    Messages unsaid;
    std::vector<std::uint8_t> first(kMainRamSize);
    bool same = memory.Hold(unsaid).ok() && memory.Read(candidates[live.front()].ram.host, first);
    for (std::size_t i = 1; same && i < live.size(); ++i) {
      same = memory.Read(candidates[live[i]].ram.host, after) && after == first;
    }
    memory.Release();
    if (same) {
      const auto writable =
          std::find_if(live.begin(), live.end(), [&](std::size_t i) { return candidates[i].ram.writable; });
      live = {writable != live.end() ? *writable : live.front()};
    }
  }
  if (live.size() == 1) {
    search.end = SearchEnd::found;
    search.ram = candidates[live.front()].ram;
  } else {
    search.end = SearchEnd::undecided;
  }
  return search;
}

bool StillThere(ProcessMemory& memory, const RamCheck& check, std::uint64_t host) {
  std::vector<std::uint8_t> part(check.to - check.from);
  return memory.Read(host + check.from, part) && check.holds(part);
}

}  // namespace kaldor
