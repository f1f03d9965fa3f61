#include "core/link/link_commands.h"
