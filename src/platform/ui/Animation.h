#pragma once
// Plays named clips on its object: the level banner popping in, the "+1" rising and
// fading, the shield sphere fading. Advances with game time (a paused game holds its
// animations), each clip at its own speed.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/AnimationClip.h"

namespace sl {

class Animation : public Component {
  SL_COMPONENT(Animation)
 public:
  void Reflect(FieldVisitor& v) override;

  std::vector<AnimationClip> clips;

  /// Adds a clip, replacing one of the same name.
  AnimationClip& AddClip(AnimationClip clip);
  /// The clip of that name (to change its speed), or nullptr.
  AnimationClip* GetClip(const std::string& name);
  /// Sets a clip's playback speed; false when there is no such clip.
  bool SetSpeed(const std::string& name, float speed);

  /// Starts the clip from its beginning (its first keys apply at once), even when it is
  /// already playing. An unknown name logs a warning and returns false.
  bool Play(const std::string& name);
  /// Stops where it is; the object keeps the values last applied.
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
  const std::string& currentClip() const { return current_; }
  /// Position in the current clip, in seconds at speed 1.
  float time() const { return time_; }

  /// Advances the playing clip by the frame's game time times its speed.
  void Update() override;

 private:
  void Apply(const AnimationClip& clip, float t);

  std::string current_;
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace sl
