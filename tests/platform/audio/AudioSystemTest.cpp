// The device switchboard: recording what was played, the silent clock, and opening without
// a sound card.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace sl {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test opens or installs its own device, makes sources in the fixture's scene and plays them,
// then judges the outcome by the names recorded, by isPlaying or by the mixed samples. AudioSystem
// is reached through static calls, so its device, its record of names and its group volumes
// outlive a single test. TearDown therefore closes the device and empties the record, and a test
// that changes group volumes puts them back itself.
class AudioSystemTest : public test::EngineFixture {
 protected:
  void TearDown() override {
    EngineFixture::TearDown();
    AudioSystem::Close();
    // Taken last and thrown away: names left here would show up in the next test's exact list.
    AudioSystem::TakePlayedNames();
  }
  // The clip is pure silence of the given length, with the sample count cut to a whole number: 0.1
  // s at 44100 samples a second gives 4410. Object and clip share one name.
  AudioSource& MakeSource(const std::string& clipName, float seconds, bool loop = false) {
    auto& source = scene().CreateObject(clipName).AddComponent<AudioSource>();
    source.clip = AudioClip::Create(
        clipName, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.0f));
    source.loop = loop;
    return source;
  }
};

TEST_F(AudioSystemTest, RecordsThePlayedNamesUntilTaken) {
  AudioSystem::Open(AudioSystem::Mode::Silent);
  EXPECT_TRUE(AudioSystem::silent());
  AudioSource& coin = MakeSource("coin", 0.1f);
  AudioSource& tap = MakeSource("tap", 0.1f);
  coin.Play();
  tap.Play();
  coin.Play();
  EXPECT_THAT(AudioSystem::TakePlayedNames(), ElementsAre("coin", "tap", "coin"));
  // Taking empties the record, so a second call straight after finds nothing.
  EXPECT_THAT(AudioSystem::TakePlayedNames(), IsEmpty());

  // Nobody asking for a long while keeps only the latest names.
  for (size_t i = 0; i < AudioSystem::kMaxRecorded + 10; ++i) coin.Play();
  // This is play kMaxRecorded + 11 since the last take. Finding "tap" at the back shows that a
  // full record drops its oldest names and does not refuse new ones.
  tap.Play();
  const auto names = AudioSystem::TakePlayedNames();
  EXPECT_EQ(names.size(), AudioSystem::kMaxRecorded);
  EXPECT_EQ(names.back(), "tap");
}

// The counters are captured by reference, so each check can tell whether the maker has run by that
// point. Assigning the clip to a source must not run it.
TEST_F(AudioSystemTest, AClipMadeLaterIsSynthesisedOnceAtItsFirstPlay) {
  AudioSystem::Open(AudioSystem::Mode::Silent);
  int made = 0;
  auto clip = AudioClip::Later("chime", [&made] {
    ++made;
    return AudioClip::Create("chime", std::vector<float>(441, 0.5f));
  });
  auto& source = scene().CreateObject("chime").AddComponent<AudioSource>();
  source.clip = clip;
  EXPECT_EQ(made, 0);
  source.Play();
  EXPECT_EQ(made, 1);
  // The samples appear in the very clip object that Later returned, so a source already holding it
  // needs no new assignment.
  EXPECT_EQ(clip->sampleCount(), 441u);
  EXPECT_FLOAT_EQ(clip->samples().back(), 0.5f);
  source.Play();
  // Asking again for a clip that is already made does nothing; the count stays at 1.
  clip->MakeNow();
  EXPECT_EQ(made, 1);
  EXPECT_THAT(AudioSystem::TakePlayedNames(), ElementsAre("chime", "chime"));

  // Made ahead of its first play (after the first picture): the play makes nothing more.
  int early = 0;
  auto ahead = AudioClip::Later("hum", [&early] {
    ++early;
    return AudioClip::Create("hum", std::vector<float>(100, 0.25f));
  });
  ahead->MakeNow();
  EXPECT_EQ(early, 1);
  EXPECT_FLOAT_EQ(ahead->length(), 100.0f / AudioClip::kSampleRate);
  source.clip = ahead;
  source.Play();
  EXPECT_EQ(early, 1);

  // Asked for its length before any play: the question makes it.
  auto asked = AudioClip::Later("beep", [] { return AudioClip::Create("beep", std::vector<float>(4410, 0.1f)); });
  EXPECT_FLOAT_EQ(asked->length(), 0.1f);
}

// A device whose mix the test renders by hand.
class HandDevice : public AudioDevice {
 public:
  bool silent() const override { return false; }
  // Renders two mono blocks of 64 frames and returns the last sample of the second. The first
  // block absorbs the gradual change after a new volume, so the result is the settled level.
  float Level() {
    std::vector<float> out(64);
    mixer().Render(out.data(), 64, 1);
    mixer().Render(out.data(), 64, 1);  // past the glide
    return out.back();
  }
};

TEST_F(AudioSystemTest, GroupVolumesReachEveryLaterDeviceAndTheSourcesOfTheirGroup) {
  // Set before the device exists: AudioSystem has to remember the level and hand it to the device
  // in Use().
  AudioSystem::SetGroupVolume(AudioGroup::Music, 0.25f);
  auto device = std::make_shared<HandDevice>();
  AudioSystem::Use(device);
  EXPECT_FLOAT_EQ(device->mixer().groupVolume(AudioGroup::Music), 0.25f);
  AudioSource& music = MakeSource("music", 1.0f, /*loop=*/true);
  // A constant 0.4 replaces the silence, so the level does not depend on the playing position: 0.4
  // x 0.25 gives 0.1, and full volume gives 0.4.
  music.clip = AudioClip::Create("music", std::vector<float>(AudioClip::kSampleRate, 0.4f));
  music.group = AudioGroup::Music;
  music.Play();
  EXPECT_NEAR(device->Level(), 0.1f, 1e-5f);
  AudioSystem::SetGroupVolume(AudioGroup::Effects, 0.0f);
  EXPECT_NEAR(device->Level(), 0.1f, 1e-5f) << "another group's level changes nothing here";
  AudioSystem::SetGroupVolume(AudioGroup::Music, 1.0f);
  EXPECT_NEAR(device->Level(), 0.4f, 1e-5f);
  // Group volumes outlast the device, so both groups end the test at 1.
  AudioSystem::SetGroupVolume(AudioGroup::Effects, 1.0f);
  EXPECT_FLOAT_EQ(AudioSystem::GroupVolume(AudioGroup::Music), 1.0f);
}

TEST_F(AudioSystemTest, SilentDeviceEndsOneShotsOnTheFrameClock) {
  AudioSystem::Open(AudioSystem::Mode::Silent);
  AudioSource& crash = MakeSource("crash", 0.5f);
  AudioSource& music = MakeSource("music", 0.25f, /*loop=*/true);
  crash.Play();
  music.Play();
  Frames(29);  // 0.483 s
  EXPECT_TRUE(crash.isPlaying());
  // Checking at 29 and 31 frames avoids frame 30, which falls on the clip's end of 0.5 s, where
  // rounding could decide the answer.
  Frames(2);  // 0.517 s
  EXPECT_FALSE(crash.isPlaying());
  // Two more seconds are eight lengths of the 0.25 s loop, which must not end as the one-shot did.
  Frames(120);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioSystemTest, ClosingTheDeviceSilencesSourcesAndALaterPlayStillWorks) {
  AudioSystem::Open(AudioSystem::Mode::Silent);
  AudioSource& music = MakeSource("music", 0.25f, /*loop=*/true);
  music.Play();
  AudioSystem::Close();
  EXPECT_FALSE(music.isPlaying());
  // No device is opened in between, so Play itself has to cope with a closed one.
  music.Play();
  EXPECT_TRUE(music.isPlaying());
}

// Passes on machines with and without a sound card: the branch follows what Open actually got.
TEST_F(AudioSystemTest, OpeningTheSoundCardFallsBackToSilenceWhenThereIsNone) {
  Log::TakeRecent();
  AudioSystem::Open(AudioSystem::Mode::Device);
  const auto log = Log::TakeRecent();
  if (AudioSystem::silent()) {
    // Fatal on a mismatch, because the next line reads log[0].
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("audio"), std::string::npos) << log[0];
  } else {
    EXPECT_THAT(log, IsEmpty());
  }
  MakeSource("tap", 0.05f).Play();  // silence, even on a real card
  EXPECT_THAT(AudioSystem::TakePlayedNames(), ElementsAre("tap"));
}

}  // namespace
}  // namespace sl
