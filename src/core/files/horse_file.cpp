#include "core/files/horse_file.h"
