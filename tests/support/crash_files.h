#pragma once
// A file layer for crash tests, in the manner of LevelDB's and RocksDB's
// fault-injection environments. It passes every step on to the system's
// layer, keeps a model of what a power cut would leave of each file in one
// folder, and can cut the operation at any step:
//
// - kill: the process ends before that step; what it wrote so far is what
//   the disk holds (the system's cache survives a kill);
// - power cut: the machine stops before that step; each file holds what was
//   synced of it, and each name change since the folder was last synced
//   (a rename, a creation, a removal) may or may not have reached the disk.
//   Renames and creations are tried both ways; unsynced bytes are dropped
//   either way.
//
// After the cut every step fails and changes nothing, as if the program were
// gone. Syncs are only modelled, never sent to the device: the tests stay
// quick.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/support/file_system.h"

namespace kaldor::test {

enum class Cut { kill, powerCut };

inline const char* CutName(Cut cut) { return cut == Cut::kill ? "kill" : "powerCut"; }

// A folder's files by name, each with its bytes.
using FolderState = std::map<std::string, std::string>;

// Every regular file of folder but the lock files, which hold nothing.
inline FolderState ReadFolder(const std::filesystem::path& folder) {
  FolderState state;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".lock") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    state[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return state;
}

// Makes folder hold exactly state (lock files aside).
inline void WriteFolder(const std::filesystem::path& folder, const FolderState& state) {
  for (const auto& [name, bytes] : ReadFolder(folder)) std::filesystem::remove(folder / name);
  for (const auto& [name, bytes] : state) {
    std::ofstream out(folder / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

class CrashFiles final : public FileSystem {
 public:
  // Every file the operation writes lies in folder, which holds state
  // (all of it on the device) when the operation starts.
  explicit CrashFiles(std::filesystem::path folder) : folder_(std::move(folder)) {
    for (const auto& [name, bytes] : ReadFolder(folder_)) {
      const std::size_t inode = NewInode(bytes);
      names_[name] = inode;
    }
    durableNames_ = names_;
  }

  // Cuts before the step-th step (from 0); a step past the last one cuts
  // after the operation has ended. A kill and a power cut stop the same
  // way: what differs is what the disk is then found holding (the folder as
  // it is, or PowerCutStates).
  void CutAt(std::size_t step) { cutAt_ = step; }
  bool cut() const { return cut_; }
  // The steps taken before the cut, by name ("sync ram.bin.kaldor-tmp").
  const std::vector<std::string>& steps() const { return steps_; }

  // After a power cut: every state the folder may be found in. Each file
  // made or renamed since the folder was last synced is tried with and
  // without that change (a rename of a file whose making was lost is lost
  // too); each file holds what was synced of it.
  std::vector<FolderState> PowerCutStates() const {
    std::size_t choices = 0;
    for (const NameChange& change : pending_) choices += change.kind != NameChange::remove ? 1 : 0;
    std::vector<FolderState> states;
    for (std::size_t kept = 0; kept < (std::size_t{1} << choices); ++kept) {
      std::map<std::string, std::size_t> names = durableNames_;
      std::size_t choice = 0;
      for (const NameChange& change : pending_) {
        const bool keep = change.kind == NameChange::remove || (kept >> choice++ & 1) != 0;
        if (!keep) continue;
        switch (change.kind) {
          case NameChange::create:
            names.emplace(change.name, change.inode);
            break;
          case NameChange::remove:
            names.erase(change.name);
            break;
          case NameChange::rename:
            if (names.contains(change.name)) {
              names[change.to] = names[change.name];
              names.erase(change.name);
            }
            break;
        }
      }
      FolderState state;
      for (const auto& [name, inode] : names) state[name] = inodes_[inode].synced;
      states.push_back(std::move(state));
    }
    return states;
  }

  FileHandle OpenTemporary(const std::filesystem::path& path, std::chrono::milliseconds wait,
                           std::error_code& error) override {
    if (!Step("open", path, error)) return kNoFile;
    const FileHandle file = system_.OpenTemporary(path, wait, error);
    if (file != kNoFile) {
      const std::size_t inode = Opened(path);
      inodes_[inode].current.clear();
      open_[file] = inode;
    }
    return file;
  }

  FileHandle OpenForAppending(const std::filesystem::path& path, bool& created, std::error_code& error) override {
    if (!Step("open", path, error)) return kNoFile;
    const FileHandle file = system_.OpenForAppending(path, created, error);
    if (file != kNoFile) open_[file] = Opened(path);
    return file;
  }

  bool Write(FileHandle file, std::span<const std::uint8_t> bytes, std::error_code& error) override {
    if (!Step("write", NameOf(file), error)) return false;
    if (!system_.Write(file, bytes, error)) return false;
    inodes_[open_.at(file)].current.append(bytes.begin(), bytes.end());
    return true;
  }

  bool Sync(FileHandle file, std::error_code& error) override {
    if (!Step("sync", NameOf(file), error)) return false;
    Inode& inode = inodes_[open_.at(file)];
    inode.synced = inode.current;
    return true;
  }

  bool Close(FileHandle file, std::error_code& error) override {
    // Not a step: a process that ends closes its files all the same.
    open_.erase(file);
    return system_.Close(file, error);
  }

  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) override {
    if (!Step("rename", from, error, to)) return false;
    if (!system_.Rename(from, to, error)) return false;
    const std::string name = Name(from);
    names_[Name(to)] = names_.at(name);
    names_.erase(name);
    pending_.push_back({NameChange::rename, name, Name(to), 0});
    return true;
  }

  bool SyncFolder(const std::filesystem::path&, std::error_code& error) override {
    if (!Step("folder sync", {}, error)) return false;
    durableNames_ = names_;
    pending_.clear();
    return true;
  }

  bool Remove(const std::filesystem::path& path, std::error_code& error) override {
    if (!Step("remove", path, error)) return false;
    if (!system_.Remove(path, error)) return false;
    names_.erase(Name(path));
    pending_.push_back({NameChange::remove, Name(path), {}, 0});
    return true;
  }

 private:
  struct Inode {
    std::string current;
    std::string synced;
  };
  struct NameChange {
    enum Kind { create, rename, remove } kind;
    std::string name;
    std::string to;     // rename
    std::size_t inode;  // create
  };

  static std::string Name(const std::filesystem::path& path) { return path.filename().string(); }

  std::size_t NewInode(std::string bytes) {
    inodes_.push_back({bytes, bytes});
    return inodes_.size() - 1;
  }

  // The inode the name stands for, a new one when it did not exist.
  std::size_t Opened(const std::filesystem::path& path) {
    const std::string name = Name(path);
    if (const auto found = names_.find(name); found != names_.end()) return found->second;
    const std::size_t inode = NewInode({});
    names_[name] = inode;
    pending_.push_back({NameChange::create, name, {}, inode});
    return inode;
  }

  std::string NameOf(FileHandle file) const {
    for (const auto& [name, inode] : names_) {
      if (inode == open_.at(file)) return name;
    }
    return "(removed)";
  }

  // Counts the step; false, with an error, from the cut on.
  bool Step(const std::string& what, const std::filesystem::path& path, std::error_code& error,
            const std::filesystem::path& to = {}) {
    if (!cut_ && steps_.size() == cutAt_) cut_ = true;
    if (cut_) {
      error = std::make_error_code(std::errc::io_error);
      return false;
    }
    std::string step = what;
    if (!path.empty()) step += " " + Name(path);
    if (!to.empty()) step += " " + Name(to);
    steps_.push_back(step);
    return true;
  }

  std::filesystem::path folder_;
  FileSystem& system_ = Files();
  std::vector<Inode> inodes_;
  std::map<std::string, std::size_t> names_;         // as the folder holds them now
  std::map<std::string, std::size_t> durableNames_;  // as the device holds them
  std::vector<NameChange> pending_;                  // since the folder was last synced
  std::map<FileHandle, std::size_t> open_;
  std::vector<std::string> steps_;
  std::size_t cutAt_ = SIZE_MAX;
  bool cut_ = false;
};

}  // namespace kaldor::test
