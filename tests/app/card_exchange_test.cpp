// Horse cards between two builds of kaldor: this writes the cards of a few
// horses into the folder KALDOR_CARD_OUT names and reads every *.png in the
// folder KALDOR_CARD_IN names back to the horse its name says, so that the
// Windows build reads the cards the Linux build wrote and the other way
// round. Without the two, it reads back what it wrote itself.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <span>

#include "card_files.h"
#include "core/files/horse_card.h"
#include "core/files/horse_file.h"
#include "window_fixture.h"

namespace kaldor::test {

namespace {

constexpr char kOutVariable[] = "KALDOR_CARD_OUT";
constexpr char kInVariable[] = "KALDOR_CARD_IN";
constexpr int kHorses = 3;

// Horse k: a name in the game's characters and a record of a pattern of its
// own; name index 0, as a horse a card loads into keeps its own (0 here).
CurrentHorse TestHorse(int k) {
  CurrentHorse horse;
  const HorseNameRecord names[kHorses] = {
      {0x24, 0x21, 0x42, 0x00, 0x25, 0x26, 0x27, 0x28, 0x29},  // サクラ
      {0x24, 0x4F, 0x24, 0x64, 0x24, 0x46, 0x00, 0x00, 0x00},
      {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x00},
  };
  horse.currentHorseName = names[static_cast<std::size_t>(k)];
  auto& record = horse.currentHorse.bytes();
  for (std::size_t i = 0; i < record.size(); ++i) {
    record[i] = static_cast<std::uint8_t>(0x11u * static_cast<unsigned>(k + 1) + 7u * i);
  }
  horse.currentHorse.setNameIndex(0);
  return horse;
}

QString CardName(int k) { return QStringLiteral("card-%1.png").arg(k); }

}  // namespace

class CardExchangeTest : public QObject {
  Q_OBJECT

 private slots:
  void cardsReadBackToTheirHorses() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString out = qEnvironmentVariableIsSet(kOutVariable) ? qEnvironmentVariable(kOutVariable) : scratch.path();
    QVERIFY(QDir().mkpath(out));
    for (int k = 0; k < kHorses; ++k) {
      QFile file(QDir(out).filePath(CardName(k)));
      QVERIFY(file.open(QIODevice::WriteOnly));
      const QByteArray png = HorseCardPng(TestHorse(k));
      QCOMPARE(file.write(png), png.size());
    }

    const QString in = qEnvironmentVariableIsSet(kInVariable) ? qEnvironmentVariable(kInVariable) : out;
    const QStringList cards = QDir(in).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    QVERIFY2(!cards.isEmpty(), qPrintable(QStringLiteral("no cards in ") + in));
    for (const QString& name : cards) {
      int k = 0;
      while (k < kHorses && CardName(k) != name) ++k;
      QVERIFY2(k < kHorses, qPrintable(name + QStringLiteral(" is no card of this test")));
      const std::vector<std::uint8_t> bytes = ReadFile(QDir(in).filePath(name));
      CurrentHorse read;
      Messages messages;
      QVERIFY2(static_cast<bool>(LoadHorseCard(std::span<const std::uint8_t>(bytes), read, messages)),
               qPrintable(name));
      QVERIFY2(HorseFileBytesOf(read) == HorseFileBytesOf(TestHorse(k)), qPrintable(name));
    }
  }
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::CardExchangeTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "card_exchange_test.moc"
