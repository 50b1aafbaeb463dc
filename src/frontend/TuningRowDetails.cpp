/*
 * Redraws the tuning shop's rows on each update from the standing that Settings reports and keeps
 * no level of its own, so an upgrade shows by itself. NextText composes the line that Update
 * writes beside the bar.
 */
#include "frontend/TuningRowDetails.h"

#include <cstdio>

#include "frontend/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace starlift {

namespace {
/// A value as the shop's table has it: "2", "0.85", "1.5".
std::string Number(float value) {
  char buffer[32];
  // %g keeps six significant digits and drops trailing zeros, so the float 0.85 prints as "0.85"
  // and 2 as "2".
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}
}  // namespace

void TuningRowDetails::Reflect(sl::FieldVisitor& v) { SL_FIELD(shop); }

std::string TuningRowDetails::NextText(float value, float next, bool atTop) {
  if (atTop) return Number(value) + " \u00b7 max";
  return Number(value) + " \u2192 " + Number(next);
}

void TuningRowDetails::Update() {
  const Settings* settings = shop.Get();
  if (settings == nullptr) return;
  for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(Settings::kAttributeCount); ++i) {
    const Settings::Standing s = settings->StandingOf(static_cast<int>(i));
    const Row& row = rows[i];
    // Level 2 fills segments 0 and 1 and leaves the rest empty.
    for (size_t k = 0; k < row.segments.size(); ++k)
      if (sl::Image* segment = row.segments[k].Get())
        segment->color = static_cast<int>(k) < s.level ? kFilled : kEmpty;
    if (sl::Text* line = row.next.Get()) {
      const std::string text = NextText(s.value, s.next, s.level >= Settings::kMaxLevel);
      if (line->text != text) line->text = text;
    }
  }
}

}  // namespace starlift
