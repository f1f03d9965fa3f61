#include "core/settings/ini_file.h"
