#pragma once
// What the window tests share: a window on the simulated console with its
// settings file in a temporary folder, message boxes recorded instead of
// opened, and console memory to look at.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "app/message_box.h"
#include "core/link/link_words.h"

namespace kaldor::test {

// Runs step every few milliseconds while the window's thread waits for the
// link (an event loop of its own), until step says it is done.
class WhileWorking {
 public:
  explicit WhileWorking(std::function<bool()> step) : step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (step_()) {
        timer_.stop();
        done_ = true;
      }
    });
    timer_.start(5);
  }
  bool done() const { return done_; }

 private:
  std::function<bool()> step_;
  QTimer timer_;
  bool done_ = false;
};

// The link words of a window's command line:
// --demo: the demo game on the simulated console.
LinkWords DemoLink();
// --link port: the cartridge on the port pair. The window tests never touch
// the machine's ports: their cartridge is the simulated one, holding the demo
// game.
LinkWords PortLink();
// --ram FILE: the simulated console over a RAM image file.
LinkWords RamFileLink(const QString& path);
// None: the settings file's link.
LinkWords SavedLinkWords();

// Whether the system grants the cartridge's ports (granted unless a test
// says otherwise; the next window's start and the settings button ask again).
void SetPortsGranted(bool granted);
// The threads the cartridge was bound, released and used on since the last
// call, in order.
std::vector<std::thread::id> TakePortThreads();

// A zero RAM image of the console's full size.
std::vector<std::uint8_t> ZeroRam();
// Puts bytes at a console address of a RAM image.
void Poke(std::vector<std::uint8_t>& ram, std::uint32_t address, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> Peek(std::span<const std::uint8_t> ram, std::uint32_t address, std::size_t count);
void WriteFile(const QString& path, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> ReadFile(const QString& path);

// The console's memory as the window's link now holds it.
std::vector<std::uint8_t> Ram(const TForm1& window);

// The names of the spinners that do not show their expected value, with
// what they show; empty when all do.
QString SpinnersDiffering(std::initializer_list<std::pair<QSpinBox*, int>> expected);

// Every box shown since the last call, in order.
QList<MessageBoxes::Shown> TakeMessages();

class WindowRun;
// The run's settings file, line ends as "\n" ("<no file>" when there is
// none); and a settings file written before the window starts.
QString IniText(const WindowRun& run);
void WriteIni(const WindowRun& run, const QByteArray& text);

// One window per test: settings file (absent unless written) and any files
// in a folder of its own.
class WindowRun {
 public:
  WindowRun();
  // Creates and shows the window on the link the words choose against the
  // run's settings file, as the program's start does; in Japanese unless
  // another language (or none: the settings file's) is asked for.
  TForm1& Start(const LinkWords& words = DemoLink(), std::optional<LanguageChoice> language = LanguageChoice::ja);

  QString path(const QString& name) const { return dir_.filePath(name); }
  std::string iniPath() const { return path(QStringLiteral("kaldor.ini")).toStdString(); }
  TForm1& window() { return *window_; }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<TForm1> window_;
};

// Runs all test objects of a program under the editor's application object,
// the Japanese locale, and recorded message boxes.
int RunWindowTests(int argc, char** argv, QObject& tests);

}  // namespace kaldor::test

Q_DECLARE_METATYPE(kaldor::LanguageChoice)
