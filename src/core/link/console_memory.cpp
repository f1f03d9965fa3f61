#include "core/link/console_memory.h"
