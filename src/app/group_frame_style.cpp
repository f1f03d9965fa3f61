/*
 * Places and paints group boxes that have no check box, with the title standing in a gap of the
 * frame's line, and leaves everything else to the base style. subControlRect() works out the
 * rectangles and drawComplexControl() paints from the same ones, so layout and picture agree.
 * GroupFrameStyleFor() decides whether a style gets this wrapper at all.
 */
#include "app/group_frame_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

namespace kaldor {
namespace {

constexpr int kTitleIndent = 6;   // from the frame's left edge to the title's gap
constexpr int kTitlePadding = 2;  // the gap's room on either side of the title

}  // namespace

GroupFrameStyle::GroupFrameStyle(QStyle* base) : QProxyStyle(base) {}

QRect GroupFrameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                      const QWidget* widget) const {
  const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  // A group with a check box needs room for it beside the title, so the base style handles it
  // whole. drawComplexControl() makes the same test; the two must stay alike, or a group would be
  // laid out one way and painted another.
  if (control != CC_GroupBox || group == nullptr || (group->subControls & SC_GroupBoxCheckBox) != 0) {
    return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
  const QFontMetrics& metrics = group->fontMetrics;
  const bool titled = !group->text.isEmpty();
  const int titleHeight = titled ? metrics.height() : 0;
  switch (subControl) {
    case SC_GroupBoxLabel:
      // A text 40 pixels wide gets a gap 44 wide starting 6 from the left, and is drawn from 8 on.
      // Without a text the height is 0, so the rectangle counts as empty when painting.
      return QRect(group->rect.left() + kTitleIndent, group->rect.top(),
                   metrics.horizontalAdvance(group->text) + 2 * kTitlePadding, titleHeight);
    case SC_GroupBoxFrame:
      // The line through the title's middle; without a title, the top edge.
      return group->rect.adjusted(0, titleHeight / 2, 0, 0);
    case SC_GroupBoxContents:
      return group->rect.adjusted(2, titleHeight + 2, -2, -2);
    default:
      return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
}

void GroupFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                         const QWidget* widget) const {
  const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || group == nullptr || (group->subControls & SC_GroupBoxCheckBox) != 0) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  painter->save();
  const QRect title = subControlRect(control, option, SC_GroupBoxLabel, widget);
  if ((group->subControls & SC_GroupBoxFrame) != 0 && (group->features & QStyleOptionFrame::Flat) == 0) {
    // An etched line: dark, with a light one inside it.
    const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget).adjusted(0, 0, -1, -1);
    if (!title.isEmpty()) {
      // Both lines are drawn with the title's rectangle cut out, which leaves the gap without
      // painting over the background.
      painter->setClipRegion(QRegion(group->rect).subtracted(QRegion(title)));
    }
    painter->setPen(group->palette.color(QPalette::Mid));
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    painter->setPen(group->palette.color(QPalette::Light));
    // In a group 100 wide the dark line takes columns 0 and 98, the light one 1 and 99. These two
    // pixels on each side are what the contents rectangle keeps clear of.
    painter->drawRect(frame.adjusted(1, 1, 0, 0));
    // The title lies in the area cut out, so the clip must go before the text is drawn.
    painter->setClipping(false);
  }
  if (!title.isEmpty()) {
    drawItemText(painter, title.adjusted(kTitlePadding, 0, -kTitlePadding, 0),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, group->palette,
                 (group->state & State_Enabled) != 0, group->text, QPalette::WindowText);
  }
  painter->restore();
}

QStyle* GroupFrameStyleFor(const QStyle& current) {
  if (current.name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) return nullptr;
  // A second style of the same name, not current itself, because the wrapper takes ownership of
  // its base.
  return new GroupFrameStyle(QStyleFactory::create(current.name()));
}

}  // namespace kaldor
