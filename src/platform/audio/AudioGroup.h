#pragma once
// Which volume a sound follows: every sound belongs to one group, and each group has its
// own output level in the mixer (the player's music and effects volumes).
#include <cstdint>

namespace sl {

enum class AudioGroup : uint8_t { Effects = 0, Music = 1 };

inline constexpr int kAudioGroupCount = 2;

}  // namespace sl
