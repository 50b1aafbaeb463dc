// Sources on objects: restarting, stopping, looping, pausing, and going quiet with their object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace sl {
namespace {

using ::testing::Each;
using ::testing::FloatNear;
using ::testing::Pointwise;

// A device the test renders by hand, so what a source plays can be heard sample by sample.
class ManualDevice : public AudioDevice {
 public:
  // True because nothing reaches a speaker; the fixture pulls the samples out of mixer() instead.
  bool silent() const override { return true; }
};

// Puts a ManualDevice in use, so that a source's Play runs through AudioSystem into a real mixer
// and ends in a buffer the test can read.
class AudioSourceTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    AudioSystem::Use(device_);
    // The record of played names belongs to AudioSystem rather than to a test, so leftovers are
    // dropped here; the last test expects to find it empty.
    AudioSystem::TakePlayedNames();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    AudioSystem::Close();
  }

  std::vector<float> Render(int frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    device_->mixer().Render(out.data(), frames, 1);
    return out;
  }
  static std::shared_ptr<AudioClip> Ramp(size_t n) {
    std::vector<float> s(n);
    // Each value gives away its position: 0.15 is the third sample.
    for (size_t i = 0; i < n; ++i) s[i] = 0.05f * static_cast<float>(i + 1);
    return AudioClip::Create("ramp", std::move(s));
  }
  AudioSource& MakeSource(const std::string& name, size_t rampLength, bool loop = false) {
    auto& source = scene().CreateObject(name).AddComponent<AudioSource>();
    source.clip = Ramp(rampLength);
    source.loop = loop;
    return source;
  }

  std::shared_ptr<ManualDevice> device_ = std::make_shared<ManualDevice>();
};

TEST_F(AudioSourceTest, PlayStartsOverWhenAlreadyPlaying) {
  AudioSource& s = MakeSource("coin", 10);
  s.Play();
  EXPECT_THAT(Render(3), Pointwise(FloatNear(1e-5f), {0.05f, 0.10f, 0.15f}));
  s.Play();
  // Back at 0.05 rather than on to 0.20. Had the first voice been left running, its samples would
  // be added to these and two voices would be active.
  EXPECT_THAT(Render(2), Pointwise(FloatNear(1e-5f), {0.05f, 0.10f}));
  EXPECT_EQ(device_->mixer().activeVoices(), 1);
}

TEST_F(AudioSourceTest, OneShotEndsLoopWrapsStopSilences) {
  AudioSource& shot = MakeSource("shot", 4);
  AudioSource& music = MakeSource("music", 3, /*loop=*/true);
  shot.Play();
  music.Play();
  Render(10);
  EXPECT_FALSE(shot.isPlaying());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_THAT(Render(3), Pointwise(FloatNear(1e-5f), {0.10f, 0.15f, 0.05f}));  // 10 % 3 == 1
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_THAT(Render(3), Each(0.0f));
}

TEST_F(AudioSourceTest, PauseHoldsTheEngineSoundWhereItIs) {
  AudioSource& engine = MakeSource("engine", 8, /*loop=*/true);
  engine.Pause();  // nothing playing: nothing to do
  engine.Play();
  Render(2);
  engine.Pause();
  EXPECT_FALSE(engine.isPlaying());
  EXPECT_THAT(Render(4), Each(0.0f));
  engine.UnPause();
  EXPECT_TRUE(engine.isPlaying());
  // Two samples went out before the pause and the four silent frames moved nothing, so the third
  // sample comes next.
  EXPECT_THAT(Render(1), Pointwise(FloatNear(1e-5f), {0.15f}));
}

TEST_F(AudioSourceTest, GoesQuietWhenItsObjectIsDeactivatedOrRemoved) {
  struct Case {
    const char* what;
    // Both objects are passed because the cases differ in which one they touch. Lambdas without
    // captures convert to this plain function pointer.
    void (*act)(GameObject& parent, GameObject& holder);
  };
  const Case cases[] = {
      {"deactivated", [](GameObject&, GameObject& holder) { holder.SetActive(false); }},
      {"parent deactivated", [](GameObject& parent, GameObject&) { parent.SetActive(false); }},
      {"removed", [](GameObject&, GameObject& holder) { Destroy(holder); }},
      {"scene unloaded", [](GameObject&, GameObject&) { SceneManager::LoadScene(0); }},
  };
  for (const Case& c : cases) {
    GameObject& parent = scene().CreateObject("hud");
    // A Ref rather than the plain reference, because unloading the scene destroys the parent and
    // the clean-up at the end of the loop has to notice.
    Ref<GameObject> left(&parent);
    GameObject& holder = parent.CreateChild("label");
    auto& source = holder.AddComponent<AudioSource>();
    source.clip = Ramp(4);
    // A loop cannot run out by itself, so silence afterwards is the doing of the act.
    source.loop = true;
    source.Play();
    ASSERT_TRUE(source.isPlaying());
    c.act(parent, holder);
    // Gives a requested removal or scene load a frame to happen in before the test listens.
    Frames(1);
    EXPECT_THAT(Render(4), Each(0.0f)) << c.what;
    EXPECT_EQ(device_->mixer().activeVoices(), 0) << c.what;
    if (left) Destroy(*left);  // gone already when the scene was unloaded
    Frames(1);
  }
}

TEST_F(AudioSourceTest, CopyKeepsTheSettingsButNotTheSound) {
  AudioSource& original = MakeSource("music", 6, /*loop=*/true);
  original.volume = 0.25f;
  original.pitch = 1.5f;
  original.Play();
  GameObject& copyObject = Instantiate(original.gameObject());
  auto* copy = copyObject.GetComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip, original.clip);
  EXPECT_TRUE(copy->loop);
  EXPECT_FLOAT_EQ(copy->volume, 0.25f);
  EXPECT_FLOAT_EQ(copy->pitch, 1.5f);
  EXPECT_FALSE(copy->isPlaying());
  // The copy has no voice of its own, so there is nothing for it to stop. If the voice id were
  // copied along with the settings, this call would end the original's sound.
  copy->Stop();
  EXPECT_TRUE(original.isPlaying()) << "stopping the copy must not silence the original";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectWakesAndAgainOnReactivation) {
  // The object does not wake before EndBuild, so the clip and playOnAwake, which are set after
  // AddComponent, are in place by the time it does.
  scene().BeginBuild();
  GameObject& go = scene().CreateObject("ambience");
  auto& source = go.AddComponent<AudioSource>();
  source.clip = Ramp(4);
  source.loop = true;
  source.playOnAwake = true;
  EXPECT_FALSE(source.isPlaying());
  scene().EndBuild();
  EXPECT_TRUE(source.isPlaying());
  go.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  go.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, VolumeChangedWhilePlayingTakesEffect) {
  auto& source = scene().CreateObject("music").AddComponent<AudioSource>();
  source.clip = AudioClip::Create("flat", std::vector<float>(1000, 0.4f));
  source.Play();
  source.volume = 0.5f;
  // Setting the field makes no call to the mixer. The frame carries the new volume to the voice
  // that is already playing, giving 0.4 * 0.5 = 0.2.
  Frames(1);
  EXPECT_THAT(Render(4), Each(FloatNear(0.2f, 1e-5f)));
}

TEST_F(AudioSourceTest, SourceThatCannotPlaySaysSoOnce) {
  AudioSource& inactive = MakeSource("hidden", 4);
  inactive.gameObject().SetActive(false);
  auto& noClip = scene().CreateObject("empty").AddComponent<AudioSource>();
  for (AudioSource* s : {&inactive, &noClip}) {
    // Empties the log so that only the two Play calls below are counted: the first one complains,
    // the second stays quiet. The limit holds per source, as the second source still gets its own
    // message.
    Log::TakeRecent();
    s->Play();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Log::TakeRecent().size(), 1u) << s->gameObject().name;
  }
  // A Play that was refused must not be recorded as played.
  EXPECT_TRUE(AudioSystem::TakePlayedNames().empty());
}

}  // namespace
}  // namespace sl
