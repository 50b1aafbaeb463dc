/*
 * Builds keyframe tracks and evaluates them at a time. Key inserts in time order, which is what
 * lets Sample use a binary search and length read just the last key of a track.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>

namespace sl {

Vector4 AnimationTrack::Sample(float time) const {
  if (keys.empty()) return Vector4(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // With keys at 0, 1 and 3, time 1.5 finds the key at 3, and f becomes (1.5 - 1) / 2 = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
  return glm::mix(prev->value, next->value, f);
}

float AnimationClip::length() const {
  float end = 0.0f;
  for (auto& track : tracks)
    if (!track.keys.empty()) end = std::max(end, track.keys.back().time);
  return end;
}

AnimationClip& AnimationClip::Key(AnimatedProperty property, float time, Vector4 value) {
  time = std::max(time, 0.0f);
  auto track = std::find_if(tracks.begin(), tracks.end(),
                            [&](const AnimationTrack& t) { return t.property == property; });
  if (track == tracks.end()) {
    tracks.push_back({property, {}});
    // push_back may reallocate and invalidate the iterator.
    track = tracks.end() - 1;
  }
  auto at = std::upper_bound(track->keys.begin(), track->keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  // Equal times go after existing ones, so two mid-track keys at one time make a jump to the later
  // value.
  track->keys.insert(at, Keyframe{time, value});
  return *this;
}

}  // namespace sl
