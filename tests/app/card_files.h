#pragma once
// Horse cards as files, for tests that pass them between programs: the
// PNG the window saves for a horse.

#include <QByteArray>

#include "core/game/current_horse.h"

namespace kaldor::test {

// The card of horse as the share dialog saves it: drawn from the page the
// horse shows, with the horse's code.
QByteArray HorseCardPng(const CurrentHorse& horse);

}  // namespace kaldor::test
