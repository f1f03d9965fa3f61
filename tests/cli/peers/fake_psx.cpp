// A stand-in for an emulator's console for the gdbserver end-to-end test: a
// process whose memory holds the console's main RAM at the address the game
// sees it, 0x80000000, so that a GDB server attached to it serves console
// memory under console addresses.
//
//   kaldor_fake_psx IMAGE DUMP READY
//
// IMAGE is a 2 MiB RAM image; once the region holds it, the process id is
// written to READY. Every SIGUSR1 writes the region to DUMP (through a
// temporary file and a rename), and so does SIGTERM before the process ends.
// A traced process takes no signal while its tracer holds it stopped, so the
// test lets the GDB server go before asking for a dump.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#ifndef MAP_FIXED_NOREPLACE
#define MAP_FIXED_NOREPLACE 0x100000
#endif

namespace {

constexpr std::uintptr_t kRamAddress = 0x80000000;
constexpr std::size_t kRamSize = 2 * 1024 * 1024;

volatile std::sig_atomic_t dumpRequested = 0;
volatile std::sig_atomic_t endRequested = 0;

void OnSignal(int signal) {
  if (signal == SIGUSR1) dumpRequested = 1;
  if (signal == SIGTERM || signal == SIGINT) endRequested = 1;
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s IMAGE DUMP READY\n", argv[0]);
    return 2;
  }
  const std::string dumpPath = argv[2];

  void* want = reinterpret_cast<void*>(kRamAddress);
  void* ram = mmap(want, kRamSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (ram == MAP_FAILED || ram != want) {
    // A kernel without MAP_FIXED_NOREPLACE takes the address as a hint only.
    std::fprintf(stderr, "cannot map 2 MiB at 0x80000000: %s\n",
                 ram == MAP_FAILED ? std::strerror(errno) : "placed elsewhere");
    return 1;
  }

  std::ifstream image(argv[1], std::ios::binary);
  image.read(static_cast<char*>(ram), static_cast<std::streamsize>(kRamSize));
  if (image.gcount() != static_cast<std::streamsize>(kRamSize) || image.peek() != EOF) {
    std::fprintf(stderr, "%s is not a 2 MiB RAM image\n", argv[1]);
    return 1;
  }

  // Signals stay blocked except inside sigsuspend, so none slips in between
  // the check of the flags and the wait.
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigaddset(&blocked, SIGTERM);
  sigaddset(&blocked, SIGINT);
  sigset_t waiting;
  sigprocmask(SIG_BLOCK, &blocked, &waiting);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  const std::string pid = std::to_string(getpid()) + "\n";
  if (!WriteFileAtomically(argv[3], pid.data(), pid.size())) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }

  for (;;) {
    sigsuspend(&waiting);
    if (dumpRequested || endRequested) {
      dumpRequested = 0;
      if (!WriteFileAtomically(dumpPath, ram, kRamSize)) {
        std::fprintf(stderr, "cannot write %s\n", dumpPath.c_str());
        return 1;
      }
    }
    if (endRequested) return 0;
  }
}
