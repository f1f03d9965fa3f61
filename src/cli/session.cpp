/*
 * Carries out what commands share: finding the settings file, routing messages and output, tracing
 * the link and rendering cheats. Editor results pass through Told, which sends their messages to
 * Tell before the command looks at the value. Output is flushed as it is written, so it keeps its
 * order with messages on the other stream.
 */
#include "cli/session.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "core/settings/port_settings.h"
#include "core/settings/settings_file.h"
#include "core/support/file_replacement.h"

namespace kaldor::cli {
namespace {

// Falls back to the bare program name when the system cannot tell the path, so callers get a
// non-empty string.
std::string ExecutablePath() {
#ifdef _WIN32
  // Long paths are allowed, so grow the buffer until the whole name fits.
  std::wstring wide(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
    if (length == 0) return "kaldor-cli";
    // A truncated name returns the full buffer size, so only a smaller length proves the name is
    // whole. Otherwise the buffer doubles: 260, 520, 1040.
    if (length < wide.size()) {
      wide.resize(length);
      break;
    }
    wide.resize(wide.size() * 2);
  }
  // Passing the length explicitly leaves the terminator out of size, so the string needs no
  // trimming.
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return "kaldor-cli";
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
#else
  std::error_code ec;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("kaldor-cli") : path.string();
#endif
}

}  // namespace

std::string SettingsInForce() { return ChooseSettingsFile(ExecutablePath()); }

std::string UnusedSettingsFile(const std::string& inForce) { return UnusedSettingsBeside(ExecutablePath(), inForce); }

void Session::Tell(const std::vector<Message>& messages) {
  for (const Message& message : messages) {
    const std::string text = message.Render();
    if (message.kind != MessageKind::information) {
      err_ << text << '\n' << std::flush;
    } else if (informationToStdout_) {
      out_ << text << '\n' << std::flush;
    }
  }
}

Session::Session(GlobalOptions options, std::string iniPath, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), editor_(std::move(iniPath), progress_), out_(out), err_(err) {}

// Closes the link while traceFile_ still exists; it is declared after editor_ and so destroyed
// before it, yet the trace callback points to it.
Session::~Session() { editor_.CloseLink(); }

bool Session::StartTrace() {
  if (options_.trace.empty()) return true;
  std::ostream* trace = &err_;
  if (options_.trace != "-") {
    traceFile_.open(PathFromUtf8(options_.trace), std::ios::app | std::ios::binary);
    if (!traceFile_) {
      Tell({ErrorMessage(KT("support", "ERROR"),
                         {KT("cli", "トレースファイル「%1」を開けません。"), {ShownPath(options_.trace)}})});
      return false;
    }
    trace = &traceFile_;
  }
  // A line at a time on its way: a trace is read most when a run went wrong.
  editor_.SetTrace([trace](std::string_view line) { *trace << line << '\n' << std::flush; });
  return true;
}

bool Session::MayCreate(const std::string& path, bool force) {
  std::error_code ec;
  // An error while looking for the file counts as absent, leaving the later write to report the
  // trouble.
  if (force || !std::filesystem::exists(PathFromUtf8(path), ec)) return true;
  Tell({ErrorMessage(
      KT("support", "ERROR"),
      {KT("cli", "「%1」はすでにあります。置き換えるには --force を付けてください。何も書き込んでいません。"),
       {ShownPath(path)}})});
  return false;
}

std::optional<HorseSlot> Session::HorseAt(std::uint32_t number) {
  return Told(editor_.HorseAt(options_.base, number, options_.stride));
}

// Call only when options_.cheat is set, since it is dereferenced unchecked.
int Session::WriteCheats() {
  const CheatFormat format = *options_.cheat;
  if (!options_.cheatOut.empty()) return Exit(editor_.SaveCheats(options_.cheatOut, format, options_.cheatMode));
  std::string text;
  if (!Told(editor_.RenderKeptCheats(format, options_.cheatMode, text))) return kExitFailed;
  Print(text);
  return kExitOk;
}

void Session::Print(const std::string& text) { out_ << text << std::flush; }

// Compact, on a single line, with non-ASCII text kept as UTF-8 rather than escaped.
void Session::PrintJson(const nlohmann::ordered_json& json) { out_ << json.dump(-1, ' ', false) << '\n' << std::flush; }

}  // namespace kaldor::cli
