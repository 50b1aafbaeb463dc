#pragma once
// A named clip of keyframes on an object's scale, position or colour, sampled linearly
// between keys and held at the last key once it ends.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sl {

enum class AnimatedProperty {
  Scale,             // Transform.localScale (x, y, z)
  AnchoredPosition,  // RectTransform.anchoredPosition (x, y)
  LocalPosition,     // Transform.localPosition (x, y, z)
  Color,             // colour of the Text / Image, or of the mesh's material (r, g, b, a in 0..1)
};

struct Keyframe {
  float time = 0.0f;  // seconds from the clip's start at speed 1
  Vector4 value{0.0f};
};

struct AnimationTrack {
  AnimatedProperty property = AnimatedProperty::Scale;
  std::vector<Keyframe> keys;  // in time order

  /// Linear between keys, the first key before it and the last after it.
  Vector4 Sample(float time) const;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}

  std::string name;
  /// Playback speed: 2 plays the clip in half its length.
  float speed = 1.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  /// Seconds at speed 1: the time of the last key of any track.
  float length() const;

  // Builders: keys are kept in time order whatever order they are added in.
  AnimationClip& Key(AnimatedProperty property, float time, Vector4 value);
  AnimationClip& ScaleKey(float time, Vector3 scale) { return Key(AnimatedProperty::Scale, time, Vector4(scale, 0.0f)); }
  AnimationClip& PositionKey(float time, Vector2 anchored) {
    return Key(AnimatedProperty::AnchoredPosition, time, Vector4(anchored, 0.0f, 0.0f));
  }
  AnimationClip& ColorKey(float time, Color32 color) { return Key(AnimatedProperty::Color, time, color.ToVector()); }
};

}  // namespace sl
