/*
 * Drives an object's scale, position and colour from named clips. Play selects a clip by name and
 * applies its starting pose; Update then moves the time, wraps or ends it, and applies the sampled
 * tracks. The playing clip is remembered by name rather than by pointer, so the clip list may
 * change between frames. Play and Stop are also registered as named operations at program start.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace sl {

namespace {
// Runs during static initialisation for its side effect; the constant itself is not read. Play has
// its own wrapper to insist on exactly one string argument.
[[maybe_unused]] const bool registered = [] {
  Operations::RegisterFn(Animation::kTypeName, "Play", [](Component& c, const Operations::Json& args) {
    if (!args.is_array() || args.size() != 1 || !args[0].is_string())
      throw std::invalid_argument("expects a clip name");
    return Operations::Json(static_cast<Animation&>(c).Play(args[0].get<std::string>()));
  });
  Operations::Register<Animation>("Stop", &Animation::Stop);
  return true;
}();

// Frame times summed in floats fall a hair short of a clip's length: sixty frames of 1/60 s
// end a one-second clip.
constexpr float kEndTolerance = 1e-5f;

Color32 ToColor32(const Vector4& c) {
  auto byte = [](float f) {
    // NaN passes through clamp and has no meaningful rounding, so it becomes 0 first. Otherwise
    // 0.5 gives 127.5, rounded to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(std::isnan(f) ? 0.0f : f, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The colour a clip drives: the label or picture on the object, else the object's own copy
// of its mesh's material (so a fading shield does not fade every object sharing it).
void SetAnimatedColor(GameObject& go, const Vector4& value) {
  if (auto* graphic = go.GetComponent<Graphic>())
    graphic->color = ToColor32(value);
  else if (auto* mesh = go.GetComponent<MeshRenderer>())
    mesh->UniqueMaterial().color = ToColor32(value);
}
}  // namespace

void Animation::Reflect(FieldVisitor& v) {
  v.Visit("currentClip", current_);
  v.Visit("time", time_);
  v.Visit("playing", playing_);
}

// The returned reference, like a pointer from GetClip, is good only until the list next grows.
// Replacing the clip being played continues in the new one at the same time.
AnimationClip& Animation::AddClip(AnimationClip clip) {
  for (auto& c : clips)
    if (c.name == clip.name) return c = std::move(clip);
  clips.push_back(std::move(clip));
  return clips.back();
}

AnimationClip* Animation::GetClip(const std::string& name) {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::SetSpeed(const std::string& name, float speed) {
  AnimationClip* clip = GetClip(name);
  if (clip == nullptr) return false;
  // Takes effect at the next Update from the current time; a sign change reverses playback on the
  // spot.
  clip->speed = speed;
  return true;
}

bool Animation::Play(const std::string& name) {
  const AnimationClip* clip = GetClip(name);
  if (clip == nullptr) {
    Log::Warning("Animation: no clip \"" + name + "\" on " + gameObject().path());
    return false;
  }
  current_ = name;
  time_ = clip->speed < 0.0f ? clip->length() : 0.0f;  // a reversed clip starts at its end
  playing_ = true;
  // Applied now so that no frame shows the old pose before the next Update.
  Apply(*clip, time_);
  return true;
}

void Animation::Update() {
  if (!playing_) return;
  const AnimationClip* clip = GetClip(current_);
  if (clip == nullptr) {
    // The clip was removed or renamed while playing.
    playing_ = false;
    return;
  }
  const float length = clip->length();
  time_ += Time::deltaTime * clip->speed;
  if (clip->loop && length > 0.0f) {
    // fmod keeps the sign, so reversed loops need the correction: with length 2, -0.25 becomes
    // 1.75. A loop of zero length skips this and ends below.
    time_ = std::fmod(time_, length);
    if (time_ < 0.0f) time_ += length;
  } else if (clip->speed >= 0.0f ? time_ + kEndTolerance >= length : time_ <= kEndTolerance) {
    // Pinned to the exact end so the final pose does not depend on frame timing.
    time_ = clip->speed >= 0.0f ? length : 0.0f;
    playing_ = false;  // ends holding its last keys
  }
  Apply(*clip, time_);
}

void Animation::Apply(const AnimationClip& clip, float t) {
  Transform& tr = transform();
  for (const AnimationTrack& track : clip.tracks) {
    // Tracks apply in list order, so a later one on the same property wins.
    const Vector4 value = track.Sample(t);
    switch (track.property) {
      case AnimatedProperty::Scale:
        tr.localScale = Vector3(value);
        break;
      case AnimatedProperty::AnchoredPosition:
        // Without a RectTransform this track is skipped.
        if (auto* rt = GetComponent<RectTransform>()) rt->anchoredPosition = Vector2(value);
        break;
      case AnimatedProperty::LocalPosition:
        tr.localPosition = Vector3(value);
        break;
      case AnimatedProperty::Color:
        SetAnimatedColor(gameObject(), value);
        break;
    }
  }
}

}  // namespace sl
