#pragma once
// The window's style with the original's group frames: the frame's line runs
// through the middle of the title, which stands on a gap in it, so the
// pages' coordinates (made for such frames) leave their controls clear of
// the line. Fusion, Qt's style on Linux, draws the line below the title
// instead, and would put the first row of each group on it. Every other
// control is drawn by the style underneath.

#include <QProxyStyle>

namespace kaldor {

class GroupFrameStyle final : public QProxyStyle {
 public:
  // Takes ownership of base.
  explicit GroupFrameStyle(QStyle* base);

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

// For Fusion, a new Fusion wrapped as above; for any other style nullptr:
// it is kept as it is (Windows draws its group frames as the original did).
QStyle* GroupFrameStyleFor(const QStyle& current);

}  // namespace kaldor
