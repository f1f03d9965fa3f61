#include "core/game/horse_record.h"
