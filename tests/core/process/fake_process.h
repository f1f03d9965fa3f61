#pragma once
// A process's memory made up by a test: regions of bytes at host addresses
// of the test's choosing, some of them views of one memory, some of them
// live (a byte changes each time anything reads them, as a running
// emulator's RAM changes between two reads), and a process that can end.

#include <algorithm>
#include <deque>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/console/main_ram.h"
#include "core/process/process_memory.h"

namespace kaldor::test {

struct FakeRegion {
  std::uint64_t start = 0;
  std::shared_ptr<std::vector<std::uint8_t>> bytes;  // shared between views of one memory
  bool writable = true;
  std::string backing;           // views of one memory share it
  std::uint64_t liveAt = 0;      // a host address whose byte changes at every read; 0: none
  std::vector<bool> pagesInUse;  // what the system says of its pages; empty: nothing
  bool image = false;            // a file's read-only image
};

class FakeProcess {
 public:
  std::deque<FakeRegion> regions;  // a deque: references to its regions stay good
  bool alive = true;
  int holds = 0;  // holds taken
  int held = 0;   // holds now in force
  bool refuseHold = false;
  std::vector<std::string> log;  // "hold", "release", "write <host>"
  std::uint64_t bytesRead = 0;
  int untouchedReads = 0;  // reads that took in a page no view of its memory has touched

  // A region of size bytes at start, zero.
  FakeRegion& Add(std::uint64_t start, std::size_t size, bool writable = true, std::string backing = {}) {
    regions.push_back({start, std::make_shared<std::vector<std::uint8_t>>(size), writable, std::move(backing), 0, {}});
    return regions.back();
  }
  // A view of region's memory at start.
  FakeRegion& View(const FakeRegion& region, std::uint64_t start, bool writable) {
    FakeRegion view{start, region.bytes, writable, region.backing, 0, {}};
    regions.push_back(std::move(view));
    return regions.back();
  }
  static void Put(FakeRegion& region, std::uint64_t host, std::span<const std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), region.bytes->begin() + static_cast<long>(host - region.start));
  }

  FakeRegion* Holding(std::uint64_t address, std::size_t size) {
    for (FakeRegion& r : regions) {
      if (address >= r.start && address + size <= r.start + r.bytes->size()) return &r;
    }
    return nullptr;
  }
};

class FakeMemory final : public ProcessMemory {
 public:
  explicit FakeMemory(FakeProcess& process) : process_(process) {}
  ~FakeMemory() override { Release(); }

  std::vector<MemoryRegion> Regions() override {
    std::vector<MemoryRegion> regions;
    for (const FakeRegion& r : process_.regions) {
      regions.push_back(
          {r.start, r.start + r.bytes->size(), r.writable, r.backing, 0, {}, !r.backing.empty(), r.image});
    }
    std::sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return regions;
  }
  std::optional<std::vector<bool>> PagesInUse(const MemoryRegion& region) override {
    for (const FakeRegion& r : process_.regions) {
      if (r.start == region.start && !r.pagesInUse.empty()) return r.pagesInUse;
    }
    return std::nullopt;
  }
  bool Read(std::uint64_t address, std::span<std::uint8_t> out) override {
    FakeRegion* r = process_.alive ? process_.Holding(address, out.size()) : nullptr;
    if (r == nullptr) return false;
    process_.bytesRead += out.size();
    const auto touched = [&](std::uint64_t page) {
      return std::any_of(process_.regions.begin(), process_.regions.end(), [&](const FakeRegion& view) {
        return view.bytes == r->bytes &&
               (view.pagesInUse.empty() || (page < view.pagesInUse.size() && view.pagesInUse[page]));
      });
    };
    for (std::uint64_t page = (address - r->start) / kPageSize; page * kPageSize < address + out.size() - r->start;
         ++page) {
      if (!touched(page)) {
        ++process_.untouchedReads;
        break;
      }
    }
    if (r->liveAt != 0 && process_.held == 0) ++(*r->bytes)[r->liveAt - r->start];
    std::copy_n(r->bytes->begin() + static_cast<long>(address - r->start), out.size(), out.begin());
    return true;
  }
  bool Write(std::uint64_t address, std::span<const std::uint8_t> data) override {
    FakeRegion* r = process_.alive ? process_.Holding(address, data.size()) : nullptr;
    if (r == nullptr || !r->writable) return false;
    process_.log.push_back("write " + std::to_string(address));
    std::copy(data.begin(), data.end(), r->bytes->begin() + static_cast<long>(address - r->start));
    return true;
  }
  Status Hold(Messages& messages) override {
    if (process_.refuseHold) {
      messages.Add(ErrorMessage(KT("process", "エミュレータ"), Phrase("no hold")));
      return Error::linkUnavailable;
    }
    ++process_.holds;
    ++process_.held;
    held_ = true;
    process_.log.push_back("hold");
    return {};
  }
  void Release() override {
    if (!held_) return;
    held_ = false;
    --process_.held;
    process_.log.push_back("release");
  }
  bool Alive() override { return process_.alive; }

 private:
  FakeProcess& process_;
  bool held_ = false;
};

}  // namespace kaldor::test
