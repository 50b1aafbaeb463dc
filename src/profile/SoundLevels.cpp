/*
 * Stores the two volumes as percentages and passes them to the mixer as gains. A setter writes
 * first and then calls Apply, which reads both volumes back, so the mixer gets what the store
 * holds.
 */
#include "profile/SoundLevels.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"

namespace starlift {

namespace {

int Stored(const char* key) {
  if (!sl::PlayerPrefs::HasKey(key)) return SoundLevels::kDefault;
  return std::clamp(sl::PlayerPrefs::GetInt(key, SoundLevels::kDefault), SoundLevels::kMin, SoundLevels::kMax);
}

// Maps 0..100 to 0..1, so 50 gives 0.5. Integer division would give 0 for every value below 100.
float Gain(int percent) { return static_cast<float>(percent) / static_cast<float>(SoundLevels::kMax); }

}  // namespace

int SoundLevels::Music() { return Stored(PrefKeys::kMusicVolume); }

int SoundLevels::Effects() { return Stored(PrefKeys::kEffectsVolume); }

void SoundLevels::SetMusic(int percent) {
  sl::PlayerPrefs::SetInt(PrefKeys::kMusicVolume, std::clamp(percent, kMin, kMax));
  Apply();
}

void SoundLevels::SetEffects(int percent) {
  sl::PlayerPrefs::SetInt(PrefKeys::kEffectsVolume, std::clamp(percent, kMin, kMax));
  Apply();
}

void SoundLevels::Apply() {
  sl::AudioSystem::SetGroupVolume(sl::AudioGroup::Music, Gain(Music()));
  sl::AudioSystem::SetGroupVolume(sl::AudioGroup::Effects, Gain(Effects()));
}

}  // namespace starlift
