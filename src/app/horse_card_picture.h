#pragma once
// The horse card: a picture of a horse to post where pictures go, with the
// horse's code as a QR code that kaldor reads back (core/files/horse_card.h).
// It shows what the horse page shows, in the language in force: the name,
// age, sex and coat, every ability as a bar of its current and maximum
// value, the other fields, and kaldor's mark.

#include <QByteArray>
#include <QImage>

#include <string>

#include "core/files/horse_card.h"
#include "core/game/horse_page.h"

namespace kaldor {

inline constexpr int kHorseCardWidth = 1200;
inline constexpr int kHorseCardHeight = 675;  // 16:9, as social sites show a picture whole
// Each QR module is drawn as a square of whole pixels, at least this wide,
// so that a card a site scaled down by half still has modules of 3 pixels.
inline constexpr int kCardModuleMinPixels = 6;
inline constexpr int kCardQuietModules = 4;

// The card of the page's horse, whose code is code (Editor::HorseCode of
// the same page).
QImage DrawHorseCard(const HorsePage& page, const std::string& code);

// Where the QR code stands on a card of code, quiet zone included, and the
// pixels of one module (for tests).
struct CardQrPlace {
  int left = 0;
  int top = 0;
  int side = 0;  // quiet zone included
  int module = 0;
};
CardQrPlace HorseCardQrPlace(const std::string& code);

// The card as a PNG file's bytes, as it is saved.
QByteArray EncodePng(const QImage& card);

// A picture as the core reads cards: grey levels, a transparent picture
// seen over white (as a page shows it).
GreyPicture GreyPictureOf(const QImage& image);

}  // namespace kaldor
