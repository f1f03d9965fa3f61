#include "core/game/horse_page.h"
