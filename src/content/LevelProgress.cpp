/*
 * Each frame Update looks for the rocket if it has none yet, then passes its score and level
 * through Fill and Caption to the bar and the text. Both start from LevelOf, so the two agree on
 * the level shown.
 */
#include "content/LevelProgress.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rocket/LevelRule.h"
#include "rocket/RocketFly.h"

namespace starlift {

namespace {
constexpr int kLevels = static_cast<int>(std::size(LevelRule::kLevelScores));  // thresholds

int LevelOf(int level) { return level == LevelRule::kNoLevel ? 0 : std::clamp(level, 0, kLevels); }
}  // namespace

float LevelProgress::Fill(int score, int level) {
  const int at = LevelOf(level);
  // No threshold follows the last level, so this return must stay ahead of the table lookups.
  if (at >= kLevels) return 1.0f;
  // Between thresholds of 10 and 30, say, a score of 15 fills 5 / 20 = 0.25.
  const int from = at == 0 ? 0 : LevelRule::kLevelScores[at - 1];
  const int to = LevelRule::kLevelScores[at];
  return std::clamp(static_cast<float>(score - from) / static_cast<float>(to - from), 0.0f, 1.0f);
}

std::string LevelProgress::Caption(int level) { return "Level " + std::to_string(LevelOf(level) + 1); }

void LevelProgress::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(bar);
  SL_FIELD(caption);
  SL_FIELD(rocket);
}

void LevelProgress::Update() {
  if (!rocket)
    if (sl::GameObject* found = scene().FindWithTag("Rocket")) rocket = found->GetComponent<RocketFly>();
  const RocketFly* fly = rocket.Get();
  const int score = fly ? fly->score : 0;
  const int level = fly ? fly->currentLevel : 0;
  if (sl::Image* fill = bar.Get()) fill->fillAmount = Fill(score, level);
  if (sl::Text* name = caption.Get()) {
    std::string text = Caption(level);
    if (name->text != text) name->text = std::move(text);
  }
}

}  // namespace starlift
