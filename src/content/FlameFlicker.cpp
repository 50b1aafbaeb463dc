/*
 * Wavers a flame around the scale it had at Start by sampling smooth noise with game time, so
 * Start must run before the first Update.
 */
#include "content/FlameFlicker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Noise.h"

namespace starlift {

void FlameFlicker::Reflect(sl::FieldVisitor& v) {
  SL_FIELD(amount);
  SL_FIELD(rate);
}

void FlameFlicker::Start() { restScale = transform().localScale; }

void FlameFlicker::Update() {
  const float t = static_cast<float>(sl::Time::time) * rate;
  const auto seed = static_cast<uint32_t>(id());
  // Maps a 0 to 1 sample to -1 to 1: with amount 0.14, a sample of 1 gives 1.14 times the length.
  const float length = sl::Noise::Value(sl::Vector3(t, 0.0f, 0.0f), seed) * 2.0f - 1.0f;
  const float width = sl::Noise::Value(sl::Vector3(0.0f, t, 0.0f), seed) * 2.0f - 1.0f;
  transform().localScale = restScale * sl::Vector3(1.0f + amount * 0.35f * width, 1.0f + amount * length,
                                                   1.0f + amount * 0.35f * width);
}

}  // namespace starlift
