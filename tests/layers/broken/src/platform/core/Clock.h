#pragma once
// An engine header that reaches into the game.
#include "rocket/Flight.h"
