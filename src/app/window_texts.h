#pragma once
// The window's own texts. Their source is the original's Japanese, marked
// for lupdate with QT_TRANSLATE_NOOP("kaldor", ...) where it is handed on and
// with QCoreApplication::translate("kaldor", ...) where it is used at once;
// their translations are in the catalogues, translations/kaldor_<code>.ts.
// A control keeps the source of each of its texts, so that a change of
// language sets them all again (Retranslate).

#include <QString>

#include <initializer_list>

class QComboBox;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace kaldor {

enum class Language;

inline constexpr char kTextContext[] = "kaldor";

// A text's source, and where one source needs two translations (the unit
// "月" after a box, and the box's name "月") what tells them apart: the
// comment of QT_TRANSLATE_NOOP3("kaldor", text, comment), which makes one.
struct TextSource {
  constexpr TextSource(const char* source, const char* note = nullptr) : text(source), comment(note) {}
  const char* text;
  const char* comment;
};

// The text in the language whose translation is installed (the source
// itself for Japanese).
QString Tr(TextSource source);

// Each sets the text now and keeps its source. SetText is a label's or a
// button's text, a group's title, an edit box's text, or a window's title.
void SetText(QWidget* widget, TextSource source);
void SetToolTip(QWidget* widget, TextSource source);
void SetAccessibleName(QWidget* widget, TextSource source);
// Appends an entry with its item data.
void AddItem(QComboBox* list, TextSource source, int data);
void SetTabText(QTabWidget* tabs, int index, TextSource source);
void SetHeaders(QTableWidget* table, std::initializer_list<TextSource> sources);

// Sets every kept text of root and all below it again; labels that were
// sized to their text are sized again.
void Retranslate(QWidget* root);

// Puts a language's translations in force: the window's own and Qt's
// (qtbase_ja for Japanese; Qt's own texts are English). Every widget then
// receives QEvent::LanguageChange. The core's messages follow too.
void UseLanguage(Language language);

}  // namespace kaldor
