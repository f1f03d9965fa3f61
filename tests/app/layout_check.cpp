#include "layout_check.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace kaldor::test {
namespace {

// A control's text without its mnemonic marks ("設定(&O)" reads "設定(O)").
QString Shown(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

QString Name(const QWidget& widget, const QString& text) {
  return widget.objectName().isEmpty() ? QStringLiteral("「%1」").arg(text) : widget.objectName();
}

// What of lines of text laid in lines the eye sees: the same across, and
// from the top of the first line's letters to the foot of the last line's.
// A font's lines may be taller than its letters (Noto Sans CJK's by nearly
// half), and what lies between lines' boxes and letters is blank.
QRect Ink(const QRect& lines, const QFontMetrics& metrics, const QString& text) {
  const QRect letters = metrics.tightBoundingRect(text);  // around the base line
  if (letters.isEmpty()) return lines;
  const int above = std::max(0, metrics.ascent() + letters.top());
  const int below = std::max(0, metrics.descent() - letters.bottom() - 1);
  return lines.adjusted(0, above, 0, -below);
}

QStyleOptionGroupBox GroupOption(const QGroupBox& group) {
  QStyleOptionGroupBox option;
  option.initFrom(&group);
  option.text = group.title();
  option.lineWidth = 1;
  option.midLineWidth = 0;
  option.textAlignment = group.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame;
  if (!group.title().isEmpty()) option.subControls |= QStyle::SC_GroupBoxLabel;
  if (group.isFlat()) option.features |= QStyleOptionFrame::Flat;
  return option;
}

// Where a group's title stands, in the group's own coordinates.
std::optional<QRect> TitleRect(const QGroupBox& group) {
  if (group.title().isEmpty()) return std::nullopt;
  const QStyleOptionGroupBox option = GroupOption(group);
  return Ink(group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group),
             group.fontMetrics(), Shown(group.title()));
}

// Inside a group's frame line, one pixel clear of it, in the group's own
// coordinates.
QRect Interior(const QGroupBox& group) {
  const QStyleOptionGroupBox option = GroupOption(group);
  const QRect frame = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &group);
  return frame.adjusted(2, 2, -2, -2);
}

// Where the lines of the text of a control stand, in its own coordinates;
// nullopt for a control without text. room is where the text must stay: the
// control, or the inside of a box.
std::optional<QRect> LineRect(const QWidget& widget, QString& text, QRect& room) {
  const QFontMetrics metrics = widget.fontMetrics();
  room = widget.rect();
  // A box that shows a text rather than takes one must show it whole,
  // clear of what stands over it.
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
    text = edit->text();
    if (!edit->isReadOnly() || text.isEmpty()) return std::nullopt;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    constexpr int kSideGap = 2;  // QLineEdit's own, either side of its text
    room = edit->style()
               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
               .marginsRemoved(edit->textMargins())
               .adjusted(kSideGap, 0, -kSideGap, 0);
    return QStyle::alignedRect(edit->layoutDirection(),
                               (edit->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                               QSize(metrics.horizontalAdvance(text), metrics.height()), room);
  }
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText) return std::nullopt;
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect inside =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    return metrics.boundingRect(inside, flags, Shown(text));
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    text = Shown(button->text());
    if (text.isEmpty()) return std::nullopt;
    const int width = metrics.horizontalAdvance(text);
    if (qobject_cast<const QPushButton*>(&widget) != nullptr) {
      // Centred, with the style's margins on either side.
      const int margin = widget.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget);
      const QRect inside = widget.rect().adjusted(margin / 2, 0, -margin / 2, 0);
      return QRect(inside.center().x() - width / 2, inside.center().y() - metrics.height() / 2, width,
                   metrics.height());
    }
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.text = button->text();
    const bool radio = qobject_cast<const QRadioButton*>(&widget) != nullptr;
    const QRect contents = widget.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &widget);
    return QRect(contents.left() + 1, contents.center().y() - metrics.height() / 2, width, metrics.height());
  }
  return std::nullopt;
}

// What of it the eye sees.
std::optional<QRect> TextRect(const QWidget& widget, QString& text, QRect& room) {
  const std::optional<QRect> lines = LineRect(widget, text, room);
  if (!lines) return std::nullopt;
  return Ink(*lines, widget.fontMetrics(), Shown(text));
}

// What of a control the eye sees as its own, in its parent's coordinates: a
// group's frame line and its title's letters, not the room above the line
// that the title's line box takes; any other control whole.
QRect Seen(const QWidget& widget) {
  const auto* group = qobject_cast<const QGroupBox*>(&widget);
  if (group == nullptr) return widget.geometry();
  const QStyleOptionGroupBox option = GroupOption(*group);
  QRect seen = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
  if (const std::optional<QRect> title = TitleRect(*group)) seen |= *title;
  return seen.translated(group->pos());
}

// Whether a is drawn over b, its sibling: the later child is.
bool Above(const QWidget& a, const QWidget& b) {
  for (const QObject* child : a.parentWidget()->children()) {
    if (child == &a) return false;
    if (child == &b) return true;
  }
  return false;
}

struct Placed {
  const QWidget* widget;
  QString name;
  QRect text;  // in the parent's coordinates
};

void CheckSiblings(const QWidget& parent, QStringList& faults) {
  std::vector<Placed> texts;
  for (const QWidget* child : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isHidden()) continue;
    QString text;
    QRect room;
    if (const std::optional<QRect> local = TextRect(*child, text, room)) {
      const QString name = Name(*child, text);
      if (!room.contains(*local)) {
        faults << QStringLiteral("%1: its text (%2 x %3 px) is cut by its own edges (%4 x %5 px)")
                      .arg(name)
                      .arg(local->width())
                      .arg(local->height())
                      .arg(room.width())
                      .arg(room.height());
      }
      texts.push_back({child, name, local->translated(child->pos())});
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(child)) {
      if (const std::optional<QRect> title = TitleRect(*group)) {
        if (title->right() >= Interior(*group).right()) {
          faults << QStringLiteral("%1: its title runs to its frame's end").arg(group->objectName());
        }
        texts.push_back({child, group->objectName() + QStringLiteral(" (title)"), title->translated(group->pos())});
      }
    }
  }
  // Inside the page or the window they stand on, whose edges cut them off;
  // a page not yet shown has the size of the notebook's room for pages only
  // once it is.
  const auto* pages = qobject_cast<const QStackedWidget*>(parent.parentWidget());
  const bool page = parent.isWindow() || pages != nullptr;
  const QRect area =
      pages != nullptr ? pages->contentsRect().translated(-pages->contentsRect().topLeft()) : parent.rect();
  for (const QWidget* child : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (page && !child->isHidden() && !child->isWindow() && !area.contains(Seen(*child))) {
      faults << QStringLiteral("%1: it runs past the edge of %2")
                    .arg(child->objectName(),
                         parent.objectName().isEmpty() ? QStringLiteral("its page") : parent.objectName());
    }
  }
  // Inside the frame of the group they stand in, texts and controls alike.
  if (const auto* group = qobject_cast<const QGroupBox*>(&parent)) {
    const QRect interior = Interior(*group);
    for (const Placed& placed : texts) {
      if (!interior.contains(placed.text)) {
        faults
            << QStringLiteral("%1: its text crosses or touches the frame of %2").arg(placed.name, group->objectName());
      }
    }
    const std::optional<QRect> title = TitleRect(*group);
    for (const QWidget* child : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child->isHidden()) continue;
      if (!interior.contains(Seen(*child))) {
        faults << QStringLiteral("%1: it crosses or touches the frame of %2")
                      .arg(child->objectName(), group->objectName());
      } else if (title && Seen(*child).intersects(*title)) {
        faults << QStringLiteral("%1: it runs into the title of %2").arg(child->objectName(), group->objectName());
      }
    }
  }
  // Clear of each other, and of the other controls beside them.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].widget != texts[j].widget && texts[i].text.intersects(texts[j].text)) {
        faults << QStringLiteral("%1 and %2: their texts overlap").arg(texts[i].name, texts[j].name);
      }
    }
    for (const QWidget* other : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (other == texts[i].widget || other->isHidden()) continue;
      // A label, a check box or a radio button shows what lies behind it
      // beside its text (compared text to text above); a button or a box
      // hides everything under it.
      // Only what stands above a text hides it.
      QString ignored;
      QRect room;
      if (TextRect(*other, ignored, room) &&
          ((qobject_cast<const QPushButton*>(other) == nullptr && qobject_cast<const QLineEdit*>(other) == nullptr) ||
           !Above(*other, *texts[i].widget))) {
        continue;
      }
      const auto* group = qobject_cast<const QGroupBox*>(other);
      const QRect occupied = group != nullptr ? Interior(*group).translated(group->pos()) : other->geometry();
      if (texts[i].text.intersects(occupied)) {
        faults << QStringLiteral("%1: its text runs into %2").arg(texts[i].name, other->objectName());
      }
    }
  }
}

// Every column shows its title and its entries whole, as the header and the
// item view cut them: a stretched column, which takes what the others leave,
// may cut its entries short with "…" by design.
void CheckTable(const QTableView& table, QStringList& faults) {
  const QAbstractItemModel* model = table.model();
  const QHeaderView* header = table.horizontalHeader();
  const QStyle* style = table.style();
  // The item view's room for a text, either side of it.
  const int itemMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
  for (int column = 0; column < model->columnCount(); ++column) {
    if (table.isColumnHidden(column) || header->sectionResizeMode(column) == QHeaderView::Stretch) continue;
    const QString title = model->headerData(column, Qt::Horizontal).toString();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.rect = QRect(0, 0, header->sectionSize(column), header->height());
    option.section = column;
    option.text = title;
    option.textAlignment = header->defaultAlignment();
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column) {
      option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                : QStyleOptionHeader::SortUp;
    }
    // The style draws the title in its label's room, beside the sort
    // indicator; the next section covers what runs over.
    const int titleRoom = style->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
    const int titleWidth = header->fontMetrics().horizontalAdvance(title);
    if (titleWidth > titleRoom) {
      faults << QStringLiteral("%1: the title of column %2 「%3」 (%4 px) is cut to %5 px")
                    .arg(table.objectName())
                    .arg(column)
                    .arg(title)
                    .arg(titleWidth)
                    .arg(titleRoom);
    }
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, column);
      const QString text = index.data().toString();
      const int room = table.visualRect(index).width() - 2 * itemMargin;
      const int width = table.fontMetrics().horizontalAdvance(text);
      if (width > room) {
        faults << QStringLiteral("%1: 「%2」 in column %3 「%4」 (%5 px) is cut to %6 px")
                      .arg(table.objectName(), text)
                      .arg(column)
                      .arg(title)
                      .arg(width)
                      .arg(room);
      }
    }
  }
}

// A list that takes no typing shows the entry chosen in its box, beside the
// arrow; each of its entries may be the one chosen.
void CheckList(const QComboBox& list, QStringList& faults) {
  if (list.isEditable()) return;  // its edit box scrolls what it holds
  QStyleOptionComboBox option;
  option.initFrom(&list);
  option.editable = false;
  option.frame = list.hasFrame();
  const QRect room = list.style()
                         ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
                         .adjusted(1, 0, -1, 0);
  for (int index = 0; index < list.count(); ++index) {
    // Its letters from where the entry starts: the box cuts what passes it.
    const int width = list.fontMetrics().boundingRect(list.itemText(index)).right() + 1;
    if (width > room.width()) {
      faults << QStringLiteral("%1: 「%2」 (%3 px) is cut to %4 px")
                    .arg(list.objectName(), list.itemText(index))
                    .arg(width)
                    .arg(room.width());
    }
  }
}

}  // namespace

QStringList LayoutFaults(const QWidget& page) {
  QStringList faults;
  CheckSiblings(page, faults);
  for (const QWidget* child : page.findChildren<QWidget*>()) {
    if (!child->isHidden()) CheckSiblings(*child, faults);
  }
  for (const QTableView* table : page.findChildren<QTableView*>()) {
    CheckTable(*table, faults);
  }
  for (const QComboBox* list : page.findChildren<QComboBox*>()) {
    if (!list->isHidden()) CheckList(*list, faults);
  }
  faults.removeDuplicates();
  return faults;
}

QStringList FaultsBeside(const QWidget& parent) {
  QStringList faults;
  CheckSiblings(parent, faults);
  faults.removeDuplicates();
  return faults;
}

}  // namespace kaldor::test
