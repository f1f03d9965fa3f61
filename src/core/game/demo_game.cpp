#include "core/game/demo_game.h"
