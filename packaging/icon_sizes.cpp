// Writes the program's picture as the icons a desktop looks for:
//   kaldor_icon_sizes PICTURE DIR
// makes DIR/<N>x<N>/apps/org.example.kaldor.png for the usual sizes;
//   kaldor_icon_sizes PICTURE --ico FILE
// makes the Windows icon file (16, 32, 48 and 256 pixels, each as a PNG
// inside the file, as Windows Vista and later read it). The picture is pixel
// art: whole multiples keep its pixels sharp, the sizes in between are
// smoothed.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

QImage Scaled(const QImage& picture, int size) {
  const bool whole = size % picture.width() == 0 || picture.width() % size == 0;
  return picture.convertToFormat(QImage::Format_ARGB32)
      .scaled(size, size, Qt::KeepAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation);
}

void PutLittleEndian(QByteArray& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// ICONDIR (6 bytes: reserved 0, type 1, count), one ICONDIRENTRY per image
// (16 bytes: width, height (0 means 256), colours 0, reserved 0, planes 1,
// bits 32, size of the data, offset of the data), then the PNG data.
QByteArray IconFile(const QImage& picture, std::initializer_list<int> sizes) {
  std::vector<QByteArray> images;
  for (const int size : sizes) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Scaled(picture, size).save(&buffer, "PNG");
    images.push_back(png);
  }
  QByteArray out;
  PutLittleEndian(out, 0, 2);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, static_cast<std::uint32_t>(images.size()), 2);
  auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  auto size = sizes.begin();
  for (const QByteArray& png : images) {
    const auto side = static_cast<std::uint32_t>(*size++ % 256);
    PutLittleEndian(out, side, 1);
    PutLittleEndian(out, side, 1);
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 32, 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(png.size()), 4);
    PutLittleEndian(out, offset, 4);
    offset += static_cast<std::uint32_t>(png.size());
  }
  for (const QByteArray& png : images) out.append(png);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool ico = argc == 4 && QByteArray(argv[2]) == "--ico";
  if (argc != 3 && !ico) {
    std::fprintf(stderr, "usage: kaldor_icon_sizes PICTURE DIR\n       kaldor_icon_sizes PICTURE --ico FILE\n");
    return 2;
  }
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) {
    std::fprintf(stderr, "kaldor_icon_sizes: cannot read %s\n", argv[1]);
    return 1;
  }
  if (ico) {
    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly) || file.write(IconFile(picture, {16, 32, 48, 256})) < 0) {
      std::fprintf(stderr, "kaldor_icon_sizes: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString path =
        QStringLiteral("%1/%2x%2/apps/org.example.kaldor.png").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    if (!Scaled(picture, size).save(path, "PNG")) {
      std::fprintf(stderr, "kaldor_icon_sizes: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
