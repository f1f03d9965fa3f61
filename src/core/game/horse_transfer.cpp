#include "core/game/horse_transfer.h"
