#include "core/settings/port_settings.h"
