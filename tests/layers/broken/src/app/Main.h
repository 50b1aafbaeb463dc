#pragma once
// The game includes the board server.
#include "server/Board.h"
