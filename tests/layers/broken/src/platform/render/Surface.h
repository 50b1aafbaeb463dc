#pragma once
// SDL belongs to render: allowed here.
#include <SDL.h>
