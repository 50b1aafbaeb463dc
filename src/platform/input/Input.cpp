#include "platform/input/Input.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/input/UiAutomation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiEventSystem.h"

namespace sl {

namespace {
// The on-screen stick steers from the keys and pads while no finger holds it. The UI sits
// below the input step and cannot ask it, so the axes are plugged in as soon as Input is part
// of the program, before anything runs.
[[maybe_unused]] const bool kStickSteersFromDevices = [] {
  Joystick::SetDeviceAxes(&Input::axes);
  return true;
}();
}  // namespace

void Input::Install() {
  Engine::processInput = [](Scene& scene) { ProcessFrame(scene); };
  Engine::beginFrame = [](double frameTime) {
    frameTime = InputPlayer::FrameBegins(frameTime);
    InputRecorder::FrameBegins(frameTime);
    return frameTime;
  };
  Engine::endFrame = [] {
    InputPlayer::FrameEnds();
    InputRecorder::FrameEnds();
  };
}

void Input::ProcessFrame(Scene& scene) {
  pauseRequested_ = fullscreenRequested_ = focusLost_ = false;
  submitRequested_ = backRequested_ = false;
  SdlInputBackend::Poll(queue_);
  std::vector<InputEvent> events;
  events.swap(queue_);  // a handler may feed more; they wait for the next frame
  if (InputPlayer::playing()) {
    // While a replay plays, the recorded input drives the game; of the live input only
    // full screen and closing the window act, and the rest may end the watching.
    for (const InputEvent& e : events) {
      if (e.type == InputEvent::Type::KeyDown && e.key == InputKey::F11) fullscreenRequested_ = true;
      if (e.type == InputEvent::Type::Quit) Application::Quit();
      InputPlayer::Watch(e);
    }
    const std::vector<InputEvent> recorded = InputPlayer::FrameEvents();  // a handler may stop it
    for (const InputEvent& e : recorded) Dispatch(scene, e);
  } else {
    for (const InputEvent& e : events) {
      InputRecorder::Event(e);
      Dispatch(scene, e);
    }
  }
  UiAutomation::Tick(scene);
}

void Input::Feed(const InputEvent& event) { queue_.push_back(event); }

void Input::Key(InputKey key, bool down) {
  if (SdlInputBackend::PushKey(key, down)) return;
  InputEvent e;
  e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  e.key = key;
  Feed(e);
}

void Input::Dispatch(Scene& scene, const InputEvent& e) {
  using T = InputEvent::Type;
  const Vector2 canvasPos = Canvas::ScreenToCanvas(e.position, static_cast<int>(e.screenSize.x),
                                                   static_cast<int>(e.screenSize.y));
  const unsigned keyBit = 1u << static_cast<unsigned>(e.key);
  switch (e.type) {
    case T::PointerDown: scene.System<UiEventSystem>().PointerDown(e.pointerId, canvasPos); break;
    case T::PointerMove: scene.System<UiEventSystem>().PointerMove(e.pointerId, canvasPos); break;
    case T::PointerUp: scene.System<UiEventSystem>().PointerUp(e.pointerId, canvasPos); break;
    case T::KeyDown:
      keysHeld_ |= keyBit;
      if (e.key == InputKey::Escape) pauseRequested_ = backRequested_ = true;
      if (e.key == InputKey::Enter) submitRequested_ = true;
      if (e.key == InputKey::F11) fullscreenRequested_ = true;
      break;
    case T::KeyUp: keysHeld_ &= ~keyBit; break;
    case T::GamepadStick:
      // The stick that moved last steers; a resting stick does not override another.
      if (glm::length(e.stick) >= kStickDeadZone || e.device == stickDevice_) {
        stick_ = e.stick;
        stickDevice_ = e.device;
      }
      break;
    case T::GamepadRemoved:
      if (e.device == stickDevice_) {
        stick_ = Vector2(0.0f);
        stickDevice_ = -1;
      }
      break;
    case T::GamepadPause: pauseRequested_ = true; break;
    case T::GamepadSubmit: submitRequested_ = true; break;
    case T::GamepadBack: backRequested_ = true; break;
    case T::FocusLost:
      // Nothing stays held while the player is away: no stuck keys, no stuck finger.
      Application::hasFocus = false;
      focusLost_ = true;
      keysHeld_ = 0;
      stick_ = Vector2(0.0f);
      if (auto* events = scene.FindSystem<UiEventSystem>()) events->CancelAll();
      break;
    case T::FocusGained: Application::hasFocus = true; break;
    case T::Quit: Application::Quit(); break;
  }
}

bool Input::KeyHeld(InputKey key) { return (keysHeld_ >> static_cast<unsigned>(key)) & 1u; }

Vector2 Input::axes() {
  using K = InputKey;
  Vector2 keys(0.0f);
  keys.x = float(KeyHeld(K::Right) || KeyHeld(K::D)) - float(KeyHeld(K::Left) || KeyHeld(K::A));
  keys.y = float(KeyHeld(K::Up) || KeyHeld(K::W)) - float(KeyHeld(K::Down) || KeyHeld(K::S));
  Vector2 stick = glm::length(stick_) < kStickDeadZone ? Vector2(0.0f) : stick_;
  Vector2 sum = keys + stick;
  for (int i = 0; i < 2; ++i)
    if (std::isnan(sum[i])) sum[i] = 0.0f;
  const float length = glm::length(sum);
  return length > 1.0f ? sum / length : sum;
}

InputSnapshot Input::Snapshot() {
  return InputSnapshot{keysHeld_, stick_, stickDevice_, Joystick::axesOverride(), Application::hasFocus};
}

void Input::Restore(const InputSnapshot& snapshot) {
  Reset();
  keysHeld_ = snapshot.keysHeld;
  stick_ = snapshot.stick;
  stickDevice_ = snapshot.stickDevice;
  if (snapshot.joystickOverride)
    Joystick::SetAxesOverride(snapshot.joystickOverride->x, snapshot.joystickOverride->y);
  else
    Joystick::ClearAxesOverride();
  Application::hasFocus = snapshot.hasFocus;
}

void Input::Reset() {
  queue_.clear();
  keysHeld_ = 0;
  stick_ = Vector2(0.0f);
  stickDevice_ = -1;
  pauseRequested_ = fullscreenRequested_ = focusLost_ = false;
  submitRequested_ = backRequested_ = false;
}

}  // namespace sl
