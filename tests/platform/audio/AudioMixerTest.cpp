// Mixing, voice stealing, playback controls and the hand-off to the audio thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/audio/AudioMixer.h"

namespace sl {
namespace {

using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::FloatNear;
using ::testing::Pointwise;

// Plays clips with known samples on a mixer, renders a block by hand and compares the output with
// sums worked out beforehand. Commands such as Play, Stop and SetPaused come from the game side
// and are heard at the next Render, so the tests alternate commands with renders and then ask
// which voices are left. Positions carry over from one Render to the next, which makes the order
// of calls part of each expectation. One test moves Render to a second thread while commands keep
// coming.
std::shared_ptr<AudioClip> Constant(float level, size_t n = 1000) {
  return AudioClip::Create("constant", std::vector<float>(n, level));
}
// 0.1, 0.2, ... : every sample tells where the voice is.
std::shared_ptr<AudioClip> Ramp(size_t n) {
  std::vector<float> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = 0.1f * static_cast<float>(i + 1);
  return AudioClip::Create("ramp", std::move(s));
}

std::vector<float> Render(AudioMixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames));
  m.Render(out.data(), frames, 1);
  return out;
}

const auto Near = [](float v) { return FloatNear(v, 1e-5f); };

TEST(AudioMixerTest, VoicesAddUpOnEveryChannel) {
  AudioMixer m;
  m.Play(Constant(0.2f), {});
  m.Play(Constant(0.15f), {});
  m.Play(Constant(0.1f), VoiceSettings{.volume = 0.5f});
  // The mix cannot produce -9, so a sample that Render skipped or added onto would show. Every
  // other one has to be 0.2 + 0.15 + 0.1 * 0.5 = 0.4 on both channels.
  std::vector<float> stereo(16, -9.0f);
  m.Render(stereo.data(), 8, 2);
  EXPECT_THAT(stereo, Each(Near(0.4f)));
}

TEST(AudioMixerTest, FullMixerGivesWayToTheOldestOneShotThenTheOldestLoop) {
  AudioMixer m;
  ASSERT_GE(m.maxVoices(), 16);
  const auto music = m.Play(Constant(0.01f), VoiceSettings{.loop = true});
  std::vector<AudioMixer::VoiceId> effects;
  for (int i = 1; i < m.maxVoices(); ++i) effects.push_back(m.Play(Constant(0.01f), {}));
  Render(m, 4);
  ASSERT_TRUE(m.IsPlaying(music));
  ASSERT_TRUE(m.IsPlaying(effects[0]));

  const auto late = m.Play(Constant(0.01f), {});
  // The level only proves that maxVoices() voices sound. It would be the same had the late sound
  // been refused, so the checks below tell who gave up a place.
  EXPECT_THAT(Render(m, 4), Each(Near(0.01f * m.maxVoices())));
  EXPECT_TRUE(m.IsPlaying(music)) << "the music outlives a burst of effects";
  EXPECT_FALSE(m.IsPlaying(effects[0]));
  EXPECT_TRUE(m.IsPlaying(effects[1]));
  EXPECT_TRUE(m.IsPlaying(late));

  AudioMixer loops;
  std::vector<AudioMixer::VoiceId> ids;
  // The <= starts one loop more than fits. With no one-shot to take, the oldest loop has to go.
  for (int i = 0; i <= loops.maxVoices(); ++i)
    ids.push_back(loops.Play(Constant(0.01f), VoiceSettings{.loop = true}));
  Render(loops, 1);
  EXPECT_FALSE(loops.IsPlaying(ids[0]));
  EXPECT_TRUE(loops.IsPlaying(ids[1]));
  EXPECT_EQ(loops.activeVoices(), loops.maxVoices());
}

TEST(AudioMixerTest, OneShotPlaysOutThenFallsSilent) {
  AudioMixer m;
  const auto id = m.Play(Ramp(5), {});
  EXPECT_THAT(Render(m, 3), Pointwise(FloatNear(1e-5f), {0.1f, 0.2f, 0.3f}));
  EXPECT_TRUE(m.IsPlaying(id));
  EXPECT_THAT(Render(m, 4), Pointwise(FloatNear(1e-5f), {0.4f, 0.5f, 0.0f, 0.0f}));
  EXPECT_FALSE(m.IsPlaying(id));
  EXPECT_EQ(m.activeVoices(), 0);
}

TEST(AudioMixerTest, LoopWrapsAcrossBuffers) {
  AudioMixer m;
  const auto id = m.Play(Ramp(3), VoiceSettings{.loop = true});
  EXPECT_THAT(Render(m, 5), Pointwise(FloatNear(1e-5f), {0.1f, 0.2f, 0.3f, 0.1f, 0.2f}));
  // The block before stopped after the clip's second sample, so this one opens on the third: the
  // position survives both the wrap and the end of a buffer.
  EXPECT_THAT(Render(m, 3), Pointwise(FloatNear(1e-5f), {0.3f, 0.1f, 0.2f}));
  EXPECT_TRUE(m.IsPlaying(id));
}

TEST(AudioMixerTest, PauseHoldsThePlaceAndStopEndsAtOnce) {
  AudioMixer m;
  const auto id = m.Play(Ramp(6), {});
  Render(m, 2);
  m.SetPaused(id, true);
  // A paused voice counts as not playing; IsPaused tells it apart from one that has ended.
  EXPECT_FALSE(m.IsPlaying(id));
  EXPECT_TRUE(m.IsPaused(id));
  EXPECT_THAT(Render(m, 2), ElementsAre(0.0f, 0.0f));
  m.SetPaused(id, false);
  EXPECT_THAT(Render(m, 2), Pointwise(FloatNear(1e-5f), {0.3f, 0.4f}));

  m.Stop(id);
  EXPECT_FALSE(m.IsPlaying(id)) << "the game sees a stop before the audio thread does";
  EXPECT_THAT(Render(m, 2), ElementsAre(0.0f, 0.0f));
  EXPECT_EQ(m.activeVoices(), 0);
}

TEST(AudioMixerTest, PitchSetsThePlaybackRate) {
  struct Case {
    float pitch;
    std::vector<float> expected;
  };
  // Pitch 2 moves two samples per frame and reads the first, third and fifth. Pitch 0.5 moves half
  // a sample, so every second frame lands between two samples and gets their mean, such as 0.15
  // between 0.1 and 0.2.
  for (const Case& c : {Case{2.0f, {0.1f, 0.3f, 0.5f}}, Case{0.5f, {0.1f, 0.15f, 0.2f, 0.25f}}}) {
    AudioMixer m;
    m.Play(Ramp(6), VoiceSettings{.pitch = c.pitch});
    EXPECT_THAT(Render(m, static_cast<int>(c.expected.size())),
                Pointwise(FloatNear(1e-5f), c.expected))
        << "pitch " << c.pitch;
  }
}

TEST(AudioMixerTest, BrokenInputsPlaySafely) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AudioMixer m;
  EXPECT_EQ(m.Play(nullptr, {}), 0u);
  EXPECT_EQ(m.Play(AudioClip::Create("empty", {}), {}), 0u);
  EXPECT_FALSE(m.IsPlaying(0));
  m.Play(Constant(0.3f), VoiceSettings{.volume = nan});
  m.Play(AudioClip::Create("bad", {0.2f, nan, std::numeric_limits<float>::infinity(), 0.2f}),
         VoiceSettings{.pitch = nan});
  m.Play(Constant(0.1f), VoiceSettings{.volume = 7.0f});  // volume tops out at 1
  // The NaN volume mutes its voice, the NaN pitch plays at the normal rate, and the broken samples
  // count as 0. That leaves 0.2 + 0.1, then 0.1 twice, then 0.2 + 0.1.
  EXPECT_THAT(Render(m, 4), Pointwise(FloatNear(1e-5f), {0.3f, 0.1f, 0.1f, 0.3f}));
}

TEST(AudioMixerTest, GroupVolumesScaleTheirVoicesAndGlideOverOneBlock) {
  AudioMixer m;
  m.Play(Constant(0.2f), {.loop = true, .group = AudioGroup::Music});
  m.Play(Constant(0.1f), {.loop = true});  // effects
  EXPECT_THAT(Render(m, 4), Each(Near(0.3f)));
  m.SetGroupVolume(AudioGroup::Music, 0.5f);
  EXPECT_FLOAT_EQ(m.groupVolume(AudioGroup::Music), 0.5f) << "known on the game side at once";
  // Music from 0.2 down to 0.1 in equal steps over the block, effects untouched.
  EXPECT_THAT(Render(m, 4), Pointwise(FloatNear(1e-5f), {0.275f, 0.25f, 0.225f, 0.2f}));
  EXPECT_THAT(Render(m, 4), Each(Near(0.2f)));
  m.SetGroupVolume(AudioGroup::Effects, 0.0f);
  m.SetGroupVolume(AudioGroup::Music, 7.0f);  // clamped to 1
  Render(m, 4);
  // The block before held the glide, so only this one is checked. The sum is 0.2 as it was
  // earlier, but now made of 0.2 * 1 from the music and 0.1 * 0 from the effects.
  EXPECT_THAT(Render(m, 4), Each(Near(0.2f)));
  EXPECT_FLOAT_EQ(m.groupVolume(AudioGroup::Music), 1.0f);
  m.SetGroupVolume(AudioGroup::Music, std::numeric_limits<float>::quiet_NaN());
  Render(m, 4);
  EXPECT_THAT(Render(m, 4), Each(0.0f)) << "not a number is silence, not noise";
  m.Play(Constant(0.3f), {.group = static_cast<AudioGroup>(9)});  // unknown: effects, now 0
  EXPECT_THAT(Render(m, 4), Each(0.0f));
}

TEST(AudioMixerTest, AdvanceMovesVoicesOnWithoutMixing) {
  AudioMixer m;
  const auto shot = m.Play(Constant(0.1f, 100), {});
  const auto loop = m.Play(Ramp(3), VoiceSettings{.loop = true});
  m.Advance(99);
  EXPECT_TRUE(m.IsPlaying(shot));
  m.Advance(2);
  EXPECT_FALSE(m.IsPlaying(shot));
  EXPECT_TRUE(m.IsPlaying(loop));
  EXPECT_THAT(Render(m, 1), Pointwise(FloatNear(1e-5f), {0.3f}));  // 101 % 3 == 2
}

TEST(AudioMixerTest, CommandsReachARenderingThreadInOrder) {
  AudioMixer m;
  std::atomic<bool> running = true;
  std::thread audio([&] {
    std::vector<float> buffer(2 * 256);
    while (running) m.Render(buffer.data(), 256, 2);
  });
  const auto clip = Constant(0.2f);
  for (int i = 0; i < 2000; ++i) {
    const auto id = m.Play(clip, VoiceSettings{.loop = true});
    m.SetVolume(id, 0.5f);
    m.SetPaused(id, i % 2 == 0);
    // Every third loop is left unstopped, so StopAll or a later Play that needs the voice has to
    // end it.
    if (i % 3 != 0) m.Stop(id);
    m.IsPlaying(id);
  }
  m.StopAll();
  running = false;
  // Joined first, so that the Render below does not run alongside the thread's own. That Render
  // also picks up any command the thread had not reached when it stopped.
  audio.join();
  EXPECT_THAT(Render(m, 64), Each(0.0f));
  EXPECT_EQ(m.activeVoices(), 0);
}

}  // namespace
}  // namespace sl
