#include "core/game/horse_name.h"
