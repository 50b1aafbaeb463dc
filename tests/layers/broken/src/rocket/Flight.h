#pragma once
// The rocket includes a folder above it, which includes the rocket back.
#include "hud/Gauge.h"
#include "platform/core/Clock.h"
