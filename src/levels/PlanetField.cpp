/*
 * Pulls a planet's z inside the walls: z 90, reach 20, bound 100 gives 80.
 */
#include "levels/PlanetField.h"

namespace starlift {

float PlanetField::ClampZ(float z, float reach, float bound) {
  if (z + reach >= bound) z = bound - reach;
  if (z - reach <= -bound) z = reach - bound;
  return z;
}

}  // namespace starlift
