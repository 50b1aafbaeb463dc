#pragma once
// The board server reaches into the game's screens.
#include "hud/Gauge.h"
