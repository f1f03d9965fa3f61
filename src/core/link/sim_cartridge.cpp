#include "core/link/sim_cartridge.h"
