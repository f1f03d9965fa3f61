#include "app/window_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>
#include <QVariant>

#include <utility>

#include "core/support/language.h"

namespace kaldor {
namespace {

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Qt's own texts in a language: from translations/ beside the program
// (Windows), else from Qt's folder (Linux). Without them Qt's texts stay
// English.
bool LoadQtTexts(QTranslator& qt, std::string_view code) {
  const QString name = QStringLiteral("qtbase_") + FromView(code);
  return qt.load(name, QCoreApplication::applicationDirPath() + QStringLiteral("/translations")) ||
         qt.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// Where a control keeps its texts' sources.
constexpr char kTextSource[] = "kaldorText";
constexpr char kToolTipSource[] = "kaldorToolTip";
constexpr char kNameSource[] = "kaldorAccessibleName";
constexpr char kTabSource[] = "kaldorTab";       // on a notebook's page
constexpr int kSourceRole = Qt::UserRole + 100;  // of a list entry or a header item

// A source is kept as its text and its comment (empty for none).
QVariant Kept(TextSource source) {
  return QVariant::fromValue(QByteArrayList{QByteArray(source.text), QByteArray(source.comment)});
}

// Calls use(the text in the language in force) when value keeps a source.
template <typename Use>
void WithKept(const QVariant& value, Use use) {
  const auto kept = value.value<QByteArrayList>();
  if (kept.size() == 2) {
    use(Tr({kept[0].constData(), kept[1].isEmpty() ? nullptr : kept[1].constData()}));
  }
}

void ApplyText(QWidget* widget, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(text);
  } else if (widget->isWindow()) {
    widget->setWindowTitle(text);
  }
}

void RetranslateOne(QWidget* widget) {
  WithKept(widget->property(kTextSource), [widget](const QString& text) {
    ApplyText(widget, text);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      label->adjustSize();
    }
  });
  WithKept(widget->property(kToolTipSource), [widget](const QString& text) { widget->setToolTip(text); });
  WithKept(widget->property(kNameSource), [widget](const QString& text) { widget->setAccessibleName(text); });
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    for (int i = 0; i < list->count(); ++i) {
      WithKept(list->itemData(i, kSourceRole), [list, i](const QString& text) { list->setItemText(i, text); });
    }
  } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    for (int i = 0; i < tabs->count(); ++i) {
      WithKept(tabs->widget(i)->property(kTabSource), [tabs, i](const QString& text) { tabs->setTabText(i, text); });
    }
  } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
    for (int i = 0; i < table->columnCount(); ++i) {
      if (QTableWidgetItem* header = table->horizontalHeaderItem(i)) {
        WithKept(header->data(kSourceRole), [header](const QString& text) { header->setText(text); });
      }
    }
  }
}

}  // namespace

QString Tr(TextSource source) { return QCoreApplication::translate(kTextContext, source.text, source.comment); }

void SetText(QWidget* widget, TextSource source) {
  widget->setProperty(kTextSource, Kept(source));
  ApplyText(widget, Tr(source));
}

void SetToolTip(QWidget* widget, TextSource source) {
  widget->setProperty(kToolTipSource, Kept(source));
  widget->setToolTip(Tr(source));
}

void SetAccessibleName(QWidget* widget, TextSource source) {
  widget->setProperty(kNameSource, Kept(source));
  widget->setAccessibleName(Tr(source));
}

void AddItem(QComboBox* list, TextSource source, int data) {
  list->addItem(Tr(source), data);
  list->setItemData(list->count() - 1, Kept(source), kSourceRole);
}

void SetTabText(QTabWidget* tabs, int index, TextSource source) {
  tabs->widget(index)->setProperty(kTabSource, Kept(source));
  tabs->setTabText(index, Tr(source));
}

void SetHeaders(QTableWidget* table, std::initializer_list<TextSource> sources) {
  int column = 0;
  for (TextSource source : sources) {
    auto* header = new QTableWidgetItem(Tr(source));
    header->setData(kSourceRole, Kept(source));
    table->setHorizontalHeaderItem(column++, header);
  }
}

void Retranslate(QWidget* root) {
  RetranslateOne(root);
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    RetranslateOne(widget);
  }
  // Qt names a tab bar's scroll buttons once, when it makes them; their
  // names are Qt's own texts, in Qt's translation.
  for (QTabBar* bar : root->findChildren<QTabBar*>()) {
    const std::pair<const char*, const char*> buttons[] = {{"ScrollLeftButton", "Scroll Left"},
                                                           {"ScrollRightButton", "Scroll Right"}};
    for (const auto& [name, source] : buttons) {
      if (auto* button = bar->findChild<QWidget*>(QString::fromLatin1(name))) {
        button->setAccessibleName(QCoreApplication::translate("QTabBar", source));
      }
    }
  }
}

void UseLanguage(Language language) {
  // Made once the application exists, and kept to the end.
  static QTranslator window;
  static QTranslator qt;
  SetLanguage(language);
  QCoreApplication::removeTranslator(&window);
  QCoreApplication::removeTranslator(&qt);
  // The window's own texts are in the first language; Qt's in English.
  if (language != kLanguages[0]) {
    const QString code = language == Language::pseudo ? QStringLiteral("pseudo") : FromView(RowOf(language).code);
    if (window.load(QStringLiteral(":/translations/kaldor_%1.qm").arg(code)))
      QCoreApplication::installTranslator(&window);
  }
  if (language != Language::pseudo && RowOf(language).code != "en" && LoadQtTexts(qt, RowOf(language).code)) {
    QCoreApplication::installTranslator(&qt);
  }
}

}  // namespace kaldor
