#include "hud/PanelText.h"

#include <cmath>
#include <cstdio>

namespace starlift {

std::string PanelText::WholeCharges(float fillArea) {
  if (!(fillArea >= 1.0f)) return "";
  // Printed from the float, so a stock set far beyond any int (by a tool) still reads.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(std::floor(fillArea)));
  return buffer;
}

}  // namespace starlift
