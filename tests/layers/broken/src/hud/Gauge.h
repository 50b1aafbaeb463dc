#pragma once
// A game header with a library header of the engine's, and an include that goes nowhere.
#include <sqlite3.h>
#include "rocket/Flight.h"
#include "Missing.h"
