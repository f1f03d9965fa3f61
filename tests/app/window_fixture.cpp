#include "window_fixture.h"

#include <QFile>
#include <QLocale>
#include <QTest>

#include <algorithm>

#include "app/application.h"
#include "core/link/console_memory.h"

namespace kaldor::test {

LinkOptions DemoLink() {
  LinkOptions options;
  options.kind = LinkKind::sim;
  options.demo = true;
  return options;
}

LinkOptions PortLink() {
  LinkOptions options;
  options.kind = LinkKind::port;
  return options;
}

LinkOptions RamFileLink(const QString& path) {
  LinkOptions options;
  options.kind = LinkKind::sim;
  options.ramPath = path.toStdString();
  return options;
}

std::vector<std::uint8_t> ZeroRam() { return std::vector<std::uint8_t>(kMainRamSize, 0); }

void Poke(std::vector<std::uint8_t>& ram, std::uint32_t address, std::span<const std::uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), ram.begin() + (address - 0x80000000u));
}

std::vector<std::uint8_t> Peek(std::span<const std::uint8_t> ram, std::uint32_t address, std::size_t count) {
  const auto first = ram.begin() + (address - 0x80000000u);
  return {first, first + static_cast<std::ptrdiff_t>(count)};
}

void WriteFile(const QString& path, std::span<const std::uint8_t> bytes) {
  QFile file(path);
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
  return window.linkSetup() != nullptr ? window.linkSetup()->RamSnapshot() : std::vector<std::uint8_t>();
}

QList<MessageBox::Shown> TakeMessages() {
  QList<MessageBox::Shown> shown = MessageBox::shown();
  MessageBox::clearShown();
  return shown;
}

WindowRun::WindowRun() {
  MessageBox::clearShown();
  MessageBox::setOnShown({});
}

TForm1& WindowRun::Start(const LinkOptions& options, bool useSavedLink) {
  window_ = std::make_unique<TForm1>(options, iniPath(), useSavedLink);
  window_->show();
  static_cast<void>(QTest::qWaitForWindowExposed(window_.get()));
  return *window_;
}

int RunWindowTests(int argc, char** argv, QObject& tests) {
  Application app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  MessageBox::setTestMode(true);
  TForm1::setLinkFactory([](const LinkOptions& options, const LinkSettings& inForce, LinkProgress& progress,
                            Notifier& notifier, std::string& error) {
    if (options.kind != LinkKind::port) {
      return LinkSetup::Create(options, inForce, progress, notifier, error);
    }
    LinkOptions simulated = DemoLink();
    simulated.simPolls = options.simPolls;
    simulated.simFault = options.simFault;
    return LinkSetup::Create(simulated, inForce, progress, notifier, error);
  });
  return QTest::qExec(&tests, argc, argv);
}

}  // namespace kaldor::test
