/*
 * Runs the editor's window against a simulated console and lets tests prepare and inspect it.
 * RunWindowTests installs one link factory; when the editor asks for a port link, the factory
 * answers with a link that refuses, or with a simulated one wrapped to record thread ids.
 * Constructing a WindowRun resets the granted flag and the recorded boxes, so a test changes these
 * after that and before Start, which resolves the words and shows the window. The free functions
 * handle RAM images and the settings file.
 */
#include "window_fixture.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <mutex>
#include <utility>
#include <variant>

#include "app/application.h"
#include "core/console/main_ram.h"
#include "core/cartridge/port_io.h"
#include "core/console/unavailable_console.h"
#include "core/link/console_link.h"

namespace kaldor::test {

LinkWords DemoLink() {
  LinkWords words;
  words.demo = true;
  return words;
}

LinkWords PortLink() {
  LinkWords words;
  words.link = "port";
  return words;
}

LinkWords RamFileLink(const QString& path) {
  LinkWords words;
  words.ram = path.toStdString();
  return words;
}

LinkWords SavedLinkWords() { return {}; }

namespace {

bool portsGranted = true;

// The cartridge on a machine that refuses its ports, as a user without the
// permission meets it.
class RefusedPortLink final : public ConsoleLink {
 public:
  RefusedPortLink(const PortSettings& ports, Messages& messages) : ports_(ports), messages_(messages) {}
  Status Bind() override {
    const Phrase reason = PortAccessMessage(PortAccess::denied, ports_.pair());
    messages_.Add(PlainMessage(reason));
    // console() dereferences this pointer, so Bind has to run first, even though it reports
    // failure.
    unavailable_ = std::make_unique<UnavailableConsole>(reason, messages_);
    return Error::linkUnavailable;
  }
  void Release() override {}
  bool bound() const override { return false; }
  Console& console() override { return *unavailable_; }
  void SetTrace(LinkTrace) override {}
  std::vector<std::uint8_t> RamSnapshot() const override { return {}; }

 private:
  const PortSettings& ports_;
  Messages& messages_;
  std::unique_ptr<UnavailableConsole> unavailable_;
};

std::mutex portThreadsMutex;
std::vector<std::thread::id> portThreads;

// The lock lets the link's calls and TakePortThreads come from different threads.
void NotePortThread() {
  const std::lock_guard lock(portThreadsMutex);
  portThreads.push_back(std::this_thread::get_id());
}

// The cartridge as the window uses it, noting the thread of each binding,
// release and operation.
class ThreadNotingLink final : public ConsoleLink {
 public:
  explicit ThreadNotingLink(std::unique_ptr<ConsoleLink> link) : link_(std::move(link)) {}
  Status Bind() override {
    NotePortThread();
    return link_->Bind();
  }
  void Release() override {
    NotePortThread();
    link_->Release();
  }
  bool bound() const override { return link_->bound(); }
  Console& console() override {
    // Fetching the console counts as an operation, so one thread id is noted per call of
    // console(), whatever is then done with it.
    NotePortThread();
    return link_->console();
  }
  void SetTrace(LinkTrace trace) override { link_->SetTrace(std::move(trace)); }
  std::vector<std::uint8_t> RamSnapshot() const override { return link_->RamSnapshot(); }

 private:
  std::unique_ptr<ConsoleLink> link_;
};

}  // namespace

void SetPortsGranted(bool granted) { portsGranted = granted; }

std::vector<std::thread::id> TakePortThreads() {
  const std::lock_guard lock(portThreadsMutex);
  return std::exchange(portThreads, {});
}

std::vector<std::uint8_t> ZeroRam() { return std::vector<std::uint8_t>(kMainRamSize, 0); }

void Poke(std::vector<std::uint8_t>& ram, std::uint32_t address, std::span<const std::uint8_t> bytes) {
  // A RAM image starts at console address 0x80000000, so 0x800F1370 lands at offset 0xF1370. The
  // caller keeps the whole range inside the image; nothing is checked here.
  std::copy(bytes.begin(), bytes.end(), ram.begin() + (address - 0x80000000u));
}

std::vector<std::uint8_t> Peek(std::span<const std::uint8_t> ram, std::uint32_t address, std::size_t count) {
  const auto first = ram.begin() + (address - 0x80000000u);
  return {first, first + static_cast<std::ptrdiff_t>(count)};
}

void WriteFile(const QString& path, std::span<const std::uint8_t> bytes) {
  QFile file(path);
  // A failed QVERIFY leaves this function alone: the test is marked as failed, but its caller
  // carries on without the file.
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

std::vector<std::uint8_t> ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  const QByteArray data = file.readAll();
  return {data.begin(), data.end()};
}

std::vector<std::uint8_t> Ram(const TForm1& window) {
  const ConsoleLink* link = window.editor().consoleLink();
  return link != nullptr ? link->RamSnapshot() : std::vector<std::uint8_t>();
}

QString SpinnersDiffering(std::initializer_list<std::pair<QSpinBox*, int>> expected) {
  QStringList differing;
  for (const auto& [spinner, value] : expected) {
    if (spinner->value() != value) {
      differing.append(
          QStringLiteral("%1 shows %2, not %3").arg(spinner->objectName()).arg(spinner->value()).arg(value));
    }
  }
  return differing.join(QStringLiteral("; "));
}

QList<MessageBoxes::Shown> TakeMessages() {
  QList<MessageBoxes::Shown> shown = MessageBoxes::shown();
  MessageBoxes::clearShown();
  return shown;
}

QString IniText(const WindowRun& run) {
  QFile file(run.path(QStringLiteral("kaldor.ini")));
  if (!file.open(QIODevice::ReadOnly)) {
    return QStringLiteral("<no file>");
  }
  // Dropping the carriage returns lets one expected text serve for files with either kind of line
  // end.
  return QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r'));
}

void WriteIni(const WindowRun& run, const QByteArray& text) {
  QFile file(run.path(QStringLiteral("kaldor.ini")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// The state reset here outlives a single test. The list of port threads is left as it is, so a
// test that looks at it empties it with TakePortThreads first.
WindowRun::WindowRun() {
  SetPortsGranted(true);
  MessageBoxes::clearShown();
  MessageBoxes::setOnShown({});
}

TForm1& WindowRun::Start(const LinkWords& words, std::optional<LanguageChoice> language) {
  const auto plan = ResolveLink(words, iniPath());
  if (!std::holds_alternative<LinkPlan>(plan)) {
    // Unresolvable words are a mistake in the test itself, so the program aborts instead of
    // reporting a failed check.
    qFatal("the test's link words do not resolve: %s", std::get<UsageError>(plan).text.c_str());
  }
  window_ = std::make_unique<TForm1>(std::get<LinkPlan>(plan), iniPath(), language);
  window_->show();
  static_cast<void>(QTest::qWaitForWindowExposed(window_.get()));
  return *window_;
}

int RunWindowTests(int argc, char** argv, QObject& tests) {
  Application app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  MessageBoxes::setTestMode(true);
  // The factory has to be in place before a window opens its link, hence before qExec.
  Editor::SetLinkFactory(
      [](const LinkPlan& plan, const PortSettings& inForce, LinkProgress& progress, Messages& messages) {
        if (plan.kind != LinkKind::port) {
          return ConsoleLink::Open(plan, inForce, progress, messages);
        }
        if (!portsGranted) {
          return std::unique_ptr<ConsoleLink>(std::make_unique<RefusedPortLink>(inForce, messages));
        }
        // The plan is copied because it arrives const. Its RAM path is cleared so that the
        // simulated console holds the demo game and no image file.
        LinkPlan simulated = plan;
        simulated.kind = LinkKind::sim;
        simulated.ramPath.clear();
        std::unique_ptr<ConsoleLink> link = ConsoleLink::Open(simulated, inForce, progress, messages);
        // A null link is passed on as null, since the wrapper forwards its calls without checking.
        return link != nullptr ? std::unique_ptr<ConsoleLink>(std::make_unique<ThreadNotingLink>(std::move(link)))
                               : nullptr;
      });
  return QTest::qExec(&tests, argc, argv);
}

}  // namespace kaldor::test
