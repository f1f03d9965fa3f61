#pragma once
// Pictures of the window for the documentation: reads horse 0 into the horse
// page and writes one PNG of the whole window per page.

#include <QString>

namespace kaldor {

class TForm1;

// DIR/page1.png, page2.png, ...; false with the reason when one cannot be written.
bool WritePagePictures(TForm1& window, const QString& dir, QString& error);

}  // namespace kaldor
