#include "layout_check.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <optional>
#include <vector>

namespace kaldor::test {
namespace {

// A control's text without its mnemonic marks ("設定(&O)" reads "設定(O)").
QString Shown(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

QString Name(const QWidget& widget, const QString& text) {
  return widget.objectName().isEmpty() ? QStringLiteral("「%1」").arg(text) : widget.objectName();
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
  return group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
}

// Inside a group's frame line, one pixel clear of it, in the group's own
// coordinates.
QRect Interior(const QGroupBox& group) {
  const QStyleOptionGroupBox option = GroupOption(group);
  const QRect frame = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &group);
  return frame.adjusted(2, 2, -2, -2);
}

// Where the text of a control stands, in its own coordinates; nullopt for a
// control without text.
std::optional<QRect> TextRect(const QWidget& widget, QString& text) {
  const QFontMetrics metrics = widget.fontMetrics();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText) return std::nullopt;
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    return metrics.boundingRect(room, flags, Shown(text));
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    text = Shown(button->text());
    if (text.isEmpty()) return std::nullopt;
    const int width = metrics.horizontalAdvance(text);
    if (qobject_cast<const QPushButton*>(&widget) != nullptr) {
      // Centred, with the style's margins on either side.
      const int margin = widget.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget);
      const QRect room = widget.rect().adjusted(margin / 2, 0, -margin / 2, 0);
      return QRect(room.center().x() - width / 2, room.center().y() - metrics.height() / 2, width, metrics.height());
    }
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.text = button->text();
    const bool radio = qobject_cast<const QRadioButton*>(&widget) != nullptr;
    const QRect contents =
        widget.style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option,
                                       &widget);
    return QRect(contents.left() + 1, contents.center().y() - metrics.height() / 2, width, metrics.height());
  }
  return std::nullopt;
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
    if (const std::optional<QRect> local = TextRect(*child, text)) {
      const QString name = Name(*child, text);
      if (!child->rect().contains(*local)) {
        faults << QStringLiteral("%1: its text (%2 px wide) is cut by its own edges (%3 px)")
                      .arg(name)
                      .arg(local->width())
                      .arg(child->width());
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
  // Inside the frame of the group they stand in, texts and controls alike.
  if (const auto* group = qobject_cast<const QGroupBox*>(&parent)) {
    const QRect interior = Interior(*group);
    for (const Placed& placed : texts) {
      if (!interior.contains(placed.text)) {
        faults << QStringLiteral("%1: its text crosses or touches the frame of %2").arg(placed.name, group->objectName());
      }
    }
    const std::optional<QRect> title = TitleRect(*group);
    for (const QWidget* child : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child->isHidden()) continue;
      if (!interior.contains(child->geometry())) {
        faults << QStringLiteral("%1: it crosses or touches the frame of %2").arg(child->objectName(), group->objectName());
      } else if (title && child->geometry().intersects(*title)) {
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
      QString ignored;
      if (TextRect(*other, ignored)) continue;  // compared text to text above
      const auto* group = qobject_cast<const QGroupBox*>(other);
      const QRect occupied = group != nullptr ? Interior(*group).translated(group->pos()) : other->geometry();
      if (texts[i].text.intersects(occupied)) {
        faults << QStringLiteral("%1: its text runs into %2").arg(texts[i].name, other->objectName());
      }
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
  faults.removeDuplicates();
  return faults;
}

}  // namespace kaldor::test
