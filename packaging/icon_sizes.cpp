// Writes the program's picture as the icons a desktop looks for:
//   kaldor_icon_sizes PICTURE DIR
// makes DIR/<N>x<N>/apps/org.example.kaldor.png for the usual sizes. The
// picture is pixel art: whole multiples keep its pixels sharp, the sizes in
// between are smoothed.

#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kaldor_icon_sizes PICTURE DIR\n");
    return 2;
  }
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) {
    std::fprintf(stderr, "kaldor_icon_sizes: cannot read %s\n", argv[1]);
    return 1;
  }
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const bool whole = size % picture.width() == 0 || picture.width() % size == 0;
    const QImage icon = picture.convertToFormat(QImage::Format_ARGB32)
                            .scaled(size, size, Qt::KeepAspectRatio,
                                    whole ? Qt::FastTransformation : Qt::SmoothTransformation);
    const QString path = QStringLiteral("%1/%2x%2/apps/org.example.kaldor.png").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    if (!icon.save(path, "PNG")) {
      std::fprintf(stderr, "kaldor_icon_sizes: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
