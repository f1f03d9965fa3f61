#include "core/game/ranch.h"
