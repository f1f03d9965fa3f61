/*
 * Turns the global options and the settings file into what a command works with: a bound console,
 * a horse's address and a place for messages. ValidateLinkOptions has to pass before OpenConsole,
 * which parses the same option texts again and uses the results unchecked. The settings fill in
 * what the options leave open. The Context owns the link, the verifying console over it and the
 * trace file, so the Console pointer it hands out is good only while the Context lives.
 */
#include "cli/cli_context.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace kaldor::cli {
namespace {

std::string ExecutablePath() {
#ifdef _WIN32
  // Long paths are allowed, so grow the buffer until the whole name fits.
  std::wstring wide(MAX_PATH, L'\0');
  for (;;) {
    // When the name is cut short the call returns the full buffer size, so only a smaller length
    // means a whole name; 0 is a failure. The buffer goes from 260 characters to 520, 1040 and so
    // on.
    const DWORD length = GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
    if (length == 0) return "kaldor-cli";
    if (length < wide.size()) {
      wide.resize(length);
      break;
    }
    wide.resize(wide.size() * 2);
  }
  // The first call has no buffer and only asks for the size in bytes. With the length given
  // explicitly, no terminating null is counted.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  if (size <= 0) return "kaldor-cli";
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
#else
  std::error_code ec;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("kaldor-cli") : path.string();
#endif
}

}  // namespace

void CliNotifier::Notify(std::string_view text, std::string_view, MessageKind kind) {
  if (kind == MessageKind::information) {
    // A string_view need not end in a null, so the length is passed to the format.
    if (informationToStdout) std::fprintf(stdout, "%.*s\n", static_cast<int>(text.size()), text.data());
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

Context::~Context() {
  // The link goes first, while the file its trace callback writes to is still open. ownsTrace_
  // keeps stderr from being closed.
  if (link_) link_->Release();
  if (ownsTrace_ && trace_ != nullptr) std::fclose(trace_);
}

std::string Context::IniPath() const {
  return options_.ini.empty() ? SettingsPathFor(ExecutablePath()) : options_.ini;
}

const StartSettings& Context::Settings() {
  // Loaded once and kept: a later change of the file is not seen through this Context.
  if (!settings_) settings_ = LoadSettings(IniPath());
  return *settings_;
}

bool Context::ValidateLinkOptions(std::string& usageError) const {
  // Either word implies the sim link, so --link may be left out beside it.
  const bool simWords = options_.demo || !options_.ram.empty();
  if (simWords && !options_.link.empty() && options_.link != "sim") {
    usageError = "--demo and --ram need the sim link";
    return false;
  }
  if (options_.demo && !options_.ram.empty()) {
    usageError = "--demo and --ram exclude each other";
    return false;
  }
  if (options_.link == "sim" && !simWords) {
    usageError = "the sim link needs --ram FILE or --demo";
    return false;
  }
  if (!options_.simFault.empty() && !ParseSimFault(options_.simFault)) {
    usageError = "--sim-fault must be busy=N, greet, greet-fail, magic, checksum or no-ok";
    return false;
  }
  return true;
}

Console* Context::OpenConsole() {
  LinkOptions link;
  const bool simWords = options_.demo || !options_.ram.empty();
  // Without --link: the sim words choose the simulation, else the settings
  // file's link (a sim link named there runs the demo game).
  const LinkChoice& saved = Settings().linkChoice;
  link.kind = !options_.link.empty() ? *ParseLinkKind(options_.link)
              : simWords             ? LinkKind::sim
                                     : saved.kind;
  link.ramPath = options_.ram;
  link.demo = options_.demo;
  link.simPolls = options_.simPolls;
  if (!options_.simFault.empty()) link.simFault = *ParseSimFault(options_.simFault);
  link.gdbAddress = options_.gdb.empty() ? saved.gdbAddress : options_.gdb;

  std::string error;
  link_ = LinkSetup::Create(link, Settings().link, progress_, notifier_, error);
  if (!link_) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return nullptr;
  }
  if (!options_.trace.empty()) {
    if (options_.trace == "-") {
      trace_ = stderr;
    } else {
      trace_ = std::fopen(options_.trace.c_str(), "a");
      ownsTrace_ = trace_ != nullptr;
      if (trace_ == nullptr) {
        std::fprintf(stderr, "cannot open the trace file %s\n", options_.trace.c_str());
        return nullptr;
      }
    }
    std::FILE* file = trace_;
    // Set before Bind, so that bytes exchanged while binding are traced too. A byte without an
    // answer is written as "5A --".
    link_->SetTrace([file](std::uint8_t sent, std::optional<std::uint8_t> received) {
      if (received) {
        std::fprintf(file, "%02X %02X\n", sent, *received);
      } else {
        std::fprintf(file, "%02X --\n", sent);
      }
    });
  }
  std::string failure;
  if (!link_->Bind(failure)) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return nullptr;
  }
  if (options_.verify || Settings().linkChoice.verify) {
    verifying_ = std::make_unique<VerifyingConsole>(link_->console(), notifier_);
    return verifying_.get();
  }
  return &link_->console();
}

std::optional<std::uint32_t> Context::HorseAddress(std::uint32_t number) {
  const auto base = ParseBaseAddress(options_.base);
  if (!base) {
    notifier_.Notify(BadBaseAddressMessage(options_.base), "ERROR", MessageKind::error);
    return std::nullopt;
  }
  // Any text but "up" counts as down; the parser lets only the two words through.
  return HorseRecordAddress(*base, number, options_.stride == "up" ? Stride::up : Stride::down);
}

}  // namespace kaldor::cli
