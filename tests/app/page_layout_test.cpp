// Every page's texts fit their controls, stay inside their group's frame and
// clear of their neighbours, at the window's own font and at the size it
// opens with, in Japanese and in English.

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "layout_check.h"
#include "window_fixture.h"

namespace kaldor::test {

class PageLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // In either language: the English is worded to fit the original's places.
  void everyTextFitsItsPlace_data() {
    QTest::addColumn<LanguageChoice>("language");
    QTest::newRow("ja") << LanguageChoice::ja;
    QTest::newRow("en") << LanguageChoice::en;
  }

  void everyTextFitsItsPlace() {
    QFETCH(LanguageChoice, language);
    WindowRun run;
    TForm1& w = run.Start(DemoLink(), language);
    QStringList faults;
    for (int page = 0; page < w.TabbedNotebook1->count(); ++page) {
      for (const QString& fault : LayoutFaults(*w.TabbedNotebook1->widget(page))) {
        faults << w.TabbedNotebook1->tabText(page) + QStringLiteral(": ") + fault;
      }
    }
    // The tabs side by side, none scrolled out of view.
    const auto* tabs = w.TabbedNotebook1->findChild<QTabBar*>();
    if (tabs->sizeHint().width() > w.TabbedNotebook1->width()) {
      faults << QStringLiteral("the tabs need %1 pixels of %2").arg(tabs->sizeHint().width()).arg(w.TabbedNotebook1->width());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::PageLayoutTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "page_layout_test.moc"
