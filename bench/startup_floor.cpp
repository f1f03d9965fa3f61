// The floor the editor's start-up is measured against: a Qt window of the
// editor's size with one page of Japanese text, which closes as soon as it
// has been painted, as `kaldor --quit-when-shown` does.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

namespace {

class QuitWhenPainted final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTabWidget window;
  window.setFixedSize(489, 429);
  window.addTab(new QLabel(QString::fromUtf8("資金\n年月週\nPSから読込\nPSへ書込\n競走馬関係\n設定＆ver情報")),
                QString::fromUtf8("牧場関係"));
  QuitWhenPainted quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
