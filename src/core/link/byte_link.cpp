#include "core/link/byte_link.h"
