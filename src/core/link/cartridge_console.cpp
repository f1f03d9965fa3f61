#include "core/link/cartridge_console.h"
