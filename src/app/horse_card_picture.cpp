#include "app/horse_card_picture.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/window_texts.h"
#include "core/files/horse_card.h"
#include "core/game/horse_fields.h"

namespace kaldor {

namespace {

// The card's regions, in pixels.
constexpr int kMargin = 32;
constexpr int kHeaderHeight = 132;
constexpr int kLogoSide = 96;  // the 32-pixel mark at three pixels a pixel
constexpr int kQrRoom = 448;   // the widest and highest the QR code may be
constexpr int kBodyTop = kHeaderHeight + 28;
constexpr int kAbilityPitch = 54;
constexpr int kAbilityLabelWidth = 180;
constexpr int kBarWidth = 300;
constexpr int kBarHeight = 26;
constexpr int kFieldPitch = 36;

const QColor kPaper(0xF6, 0xF3, 0xEC);
const QColor kTurf(0x2E, 0x5E, 0x3E);
const QColor kInk(0x22, 0x22, 0x22);
const QColor kBarBack(0xDD, 0xDA, 0xD2);
const QColor kBarMaximum(0xA9, 0xCF, 0xB4);
const QColor kBarCurrent(0x2E, 0x7D, 0x4F);

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A Japanese font where one is installed, so that names and labels draw
// with the glyphs of one face; else the application's.
QFont CardFont(int pixels, bool bold = false) {
  static const QString family = [] {
    for (const QString& candidate :
         {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
          QStringLiteral("IPAGothic"), QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo"),
          QStringLiteral("MS PGothic")}) {
      if (QFontDatabase::hasFamily(candidate)) return candidate;
    }
    return QGuiApplication::font().family();
  }();
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

bool IsHeaderField(const HorseField& field) {
  return field.key == "age" || field.key == "sex" || field.key == "colour";
}

// A field that is another's maximum is drawn in that one's bar.
bool IsMaximum(const HorseField& field) {
  const auto fields = HorseFields();
  return std::any_of(fields.begin(), fields.end(), [&](const HorseField& other) {
    return other.maximum != nullptr && other.maximum == field.number;
  });
}

QString Value(const HorseField& field, const HorsePage& page) {
  return FromUtf8(FieldText(field, FieldValue(field, page)));
}

// Text in a box, cut with an ellipsis where it would not fit.
void DrawText(QPainter& painter, const QRect& box, int flags, const QString& text) {
  painter.drawText(box, flags, painter.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
}

void DrawHeader(QPainter& painter, const HorsePage& page) {
  painter.fillRect(QRect(0, 0, kHorseCardWidth, kHeaderHeight), kTurf);
  // The mark with a white ground, its pixels kept square.
  const QPixmap mark(QStringLiteral(":/images/kaldor_icon.xpm"));
  const QRect markBox(kMargin, (kHeaderHeight - kLogoSide) / 2, kLogoSide, kLogoSide);
  painter.fillRect(markBox.adjusted(-6, -6, 6, 6), Qt::white);
  painter.drawPixmap(markBox, mark.scaled(kLogoSide, kLogoSide, Qt::IgnoreAspectRatio, Qt::FastTransformation));

  const int textLeft = markBox.right() + 1 + 28;
  const int textWidth = kHorseCardWidth - kMargin - textLeft;
  painter.setPen(Qt::white);
  painter.setFont(CardFont(50, true));
  DrawText(painter, QRect(textLeft, 14, textWidth, 64), Qt::AlignLeft | Qt::AlignVCenter, FromUtf8(page.name));

  QStringList facts;
  for (const HorseField& field : HorseFields()) {
    if (!IsHeaderField(field)) continue;
    const QString value = Value(field, page);
    if (value.isEmpty()) continue;  // a list without a selection
    facts << FromUtf8(FieldLabel(field)) + QStringLiteral(" ") + value;
  }
  painter.setFont(CardFont(26));
  DrawText(painter, QRect(textLeft, 80, textWidth, 38), Qt::AlignLeft | Qt::AlignVCenter,
           facts.join(QStringLiteral("   ")));
}

// Each ability as a bar over its range: the maximum pale, the current value
// dark over it, and both in numbers.
int DrawAbilities(QPainter& painter, const HorsePage& page) {
  int y = kBodyTop;
  for (const HorseField& field : HorseFields()) {
    if (field.maximum == nullptr) continue;
    const int current = page.*field.number;
    const int maximum = page.*field.maximum;
    painter.setPen(kInk);
    painter.setFont(CardFont(26, true));
    DrawText(painter, QRect(kMargin, y, kAbilityLabelWidth, kBarHeight + 8), Qt::AlignLeft | Qt::AlignVCenter,
             FromUtf8(FieldLabel(field)));
    const QRect bar(kMargin + kAbilityLabelWidth + 12, y + 4, kBarWidth, kBarHeight);
    const auto filled = [&](int value) {
      const int clamped = std::clamp(value, 0, field.range.max);
      return bar.width() * clamped / std::max(1, field.range.max);
    };
    painter.fillRect(bar, kBarBack);
    painter.fillRect(QRect(bar.left(), bar.top(), filled(maximum), bar.height()), kBarMaximum);
    painter.fillRect(QRect(bar.left(), bar.top(), filled(current), bar.height()), kBarCurrent);
    painter.setFont(CardFont(26));
    DrawText(painter, QRect(bar.right() + 16, y, 150, kBarHeight + 8), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("%1 / %2").arg(current).arg(maximum));
    y += kAbilityPitch;
  }
  return y;
}

// The other fields in two columns, each its label and its value.
void DrawOtherFields(QPainter& painter, const HorsePage& page, int top) {
  std::vector<const HorseField*> others;
  for (const HorseField& field : HorseFields()) {
    if (!IsHeaderField(field) && field.maximum == nullptr && !IsMaximum(field)) others.push_back(&field);
  }
  const int rows = static_cast<int>((others.size() + 1) / 2);
  const int columnWidth = (kHorseCardWidth - kQrRoom - 3 * kMargin - 24) / 2;
  painter.setPen(QPen(kBarBack, 2));
  painter.drawLine(kMargin, top - 10, kMargin + 2 * columnWidth + 24, top - 10);
  for (std::size_t k = 0; k < others.size(); ++k) {
    const int column = static_cast<int>(k) / rows;
    const int row = static_cast<int>(k) % rows;
    const QRect box(kMargin + column * (columnWidth + 24), top + row * kFieldPitch, columnWidth, kFieldPitch);
    painter.setPen(kInk);
    painter.setFont(CardFont(23));
    DrawText(painter, box.adjusted(0, 0, -70, 0), Qt::AlignLeft | Qt::AlignVCenter, FromUtf8(FieldLabel(*others[k])));
    painter.setFont(CardFont(23, true));
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, Value(*others[k], page));
  }
}

// Black modules on white, each a square of whole pixels, inside a white
// quiet zone of four modules.
void DrawQr(QPainter& painter, const QrCode& qr, const CardQrPlace& place) {
  painter.fillRect(QRect(place.left, place.top, place.side, place.side), Qt::white);
  const int origin = kCardQuietModules * place.module;
  for (int y = 0; y < qr.size; ++y) {
    for (int x = 0; x < qr.size; ++x) {
      if (qr.At(x, y)) {
        painter.fillRect(QRect(place.left + origin + x * place.module, place.top + origin + y * place.module,
                               place.module, place.module),
                         Qt::black);
      }
    }
  }
}

CardQrPlace QrPlace(const QrCode& qr) {
  CardQrPlace place;
  const int modules = qr.size + 2 * kCardQuietModules;
  place.module = std::max(kCardModuleMinPixels, kQrRoom / std::max(1, modules));
  place.side = modules * place.module;
  place.left = kHorseCardWidth - kMargin - place.side;
  // Below the header, in the middle of the room left under it.
  place.top = kHeaderHeight + std::max(0, (kHorseCardHeight - kHeaderHeight - place.side) / 2);
  return place;
}

}  // namespace

CardQrPlace HorseCardQrPlace(const std::string& code) { return QrPlace(EncodeQr(code)); }

QByteArray EncodePng(const QImage& card) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  card.save(&buffer, "PNG");
  return png;
}

GreyPicture GreyPictureOf(const QImage& image) {
  QImage opaque = image;
  if (image.hasAlphaChannel()) {
    opaque = QImage(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
  }
  const QImage grey = opaque.convertToFormat(QImage::Format_Grayscale8);
  GreyPicture picture;
  picture.width = grey.width();
  picture.height = grey.height();
  const auto width = static_cast<std::size_t>(grey.width());
  picture.pixels.resize(width * static_cast<std::size_t>(grey.height()));
  // Qt pads each row to four bytes (bytesPerLine); the core's rows are
  // width bytes.
  for (int y = 0; y < grey.height(); ++y) {
    std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * width, grey.constScanLine(y), width);
  }
  return picture;
}

QImage DrawHorseCard(const HorsePage& page, const std::string& code) {
  QImage card(kHorseCardWidth, kHorseCardHeight, QImage::Format_RGB32);
  card.fill(kPaper);
  QPainter painter(&card);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  DrawHeader(painter, page);
  const int below = DrawAbilities(painter, page);
  DrawOtherFields(painter, page, below + 14);
  const QrCode qr = EncodeQr(code);
  const CardQrPlace place = QrPlace(qr);
  DrawQr(painter, qr, place);
  // For whoever is sent the card: where it goes in.
  painter.setPen(kInk);
  painter.setFont(CardFont(20));
  DrawText(painter, QRect(kMargin, kHorseCardHeight - kMargin - 30, place.left - 2 * kMargin, 30),
           Qt::AlignLeft | Qt::AlignVCenter,
           Tr(QT_TRANSLATE_NOOP("kaldor",
                                "kaldor の競走馬関係のページで「共有…」→「貼り付け」と押すと、この馬を読込めます。")));
  painter.end();
  return card;
}

}  // namespace kaldor
