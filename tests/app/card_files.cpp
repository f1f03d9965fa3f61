/*
 * Builds a horse's card as PNG bytes in memory, without touching a file.
 */
#include "card_files.h"

#include "app/horse_card_picture.h"
#include "core/files/horse_code.h"
#include "core/files/horse_file.h"
#include "core/game/horse_page.h"

namespace kaldor::test {

QByteArray HorseCardPng(const CurrentHorse& horse) {
  HorsePage page;
  // Fills the page first, since the drawing takes the horse's fields from it.
  ShowHorse(horse, page);
  return EncodePng(DrawHorseCard(page, EncodeHorseCode(HorseFileBytesOf(horse))));
}

}  // namespace kaldor::test
