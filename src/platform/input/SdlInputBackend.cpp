/*
 * Turns SDL events into InputEvents and keeps what has to last between polls: open gamepads with
 * their stick positions, and the pointer ids of fingers that are down. All of it sits in one
 * object reached through State(). Poll sets up gamepads once video runs, then drains the queue
 * through Translate, which adds at most one event for each SDL event. PushKey enters at the other
 * end, queueing a key for a later Poll to translate like a real one.
 */
#include "platform/input/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "platform/core/Log.h"

namespace sl {

namespace {
// controller is an open handle, closed when the device goes or in Shutdown. SDL reports one axis
// at a time, so stick remembers the other.
struct Gamepad {
  SDL_GameController* controller = nullptr;
  Vector2 stick{0.0f};
};

struct BackendState {
  bool controllersTried = false;
  std::map<SDL_JoystickID, Gamepad> gamepads;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;  // finger -> pointer id
};

BackendState& State() {
  static BackendState state;
  return state;
}

// Falls back to a focused window when the id finds none, and gives 0 x 0 when there is no window
// at all.
Vector2 WindowSize(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (window == nullptr) window = SDL_GetKeyboardFocus();
  if (window == nullptr) window = SDL_GetMouseFocus();
  int w = 0, h = 0;
  if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Fingers get the smallest free pointer id from 1 (the mouse is 0).
int FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool create) {
  auto& fingers = State().fingers;
  auto it = fingers.find({touch, finger});
  if (it != fingers.end()) return it->second;
  // A move or release of a finger whose press was not seen gets -1, and Translate drops it.
  if (!create) return -1;
  // Ids are reused once free: with 1 and 3 down, the next finger gets 2.
  int id = 1;
  for (bool taken = true; taken; ) {
    taken = std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == id; });
    if (taken) ++id;
  }
  fingers[{touch, finger}] = id;
  return id;
}

std::optional<InputKey> KeyOf(const SDL_KeyboardEvent& k) {
  switch (k.keysym.scancode) {  // physical keys, so WASD sits under the left hand anywhere
    case SDL_SCANCODE_LEFT: return InputKey::Left;
    case SDL_SCANCODE_RIGHT: return InputKey::Right;
    case SDL_SCANCODE_UP: return InputKey::Up;
    case SDL_SCANCODE_DOWN: return InputKey::Down;
    case SDL_SCANCODE_W: return InputKey::W;
    case SDL_SCANCODE_A: return InputKey::A;
    case SDL_SCANCODE_S: return InputKey::S;
    case SDL_SCANCODE_D: return InputKey::D;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return InputKey::Escape;
    case SDL_SCANCODE_F11: return InputKey::F11;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: return InputKey::Enter;
    default: return std::nullopt;
  }
}

// Picks one key where KeyOf accepts several. KeyOf must map each choice back to the same InputKey,
// or a key from PushKey would arrive as another.
SDL_Scancode ScancodeOf(InputKey key) {
  switch (key) {
    case InputKey::Left: return SDL_SCANCODE_LEFT;
    case InputKey::Right: return SDL_SCANCODE_RIGHT;
    case InputKey::Up: return SDL_SCANCODE_UP;
    case InputKey::Down: return SDL_SCANCODE_DOWN;
    case InputKey::W: return SDL_SCANCODE_W;
    case InputKey::A: return SDL_SCANCODE_A;
    case InputKey::S: return SDL_SCANCODE_S;
    case InputKey::D: return SDL_SCANCODE_D;
    case InputKey::Escape: return SDL_SCANCODE_ESCAPE;
    case InputKey::F11: return SDL_SCANCODE_F11;
    case InputKey::Enter: return SDL_SCANCODE_RETURN;
  }
  return SDL_SCANCODE_UNKNOWN;
}

// Sint16 reaches -32768, which would come out slightly below -1, hence the clamp. 16384 becomes
// about 0.5.
float StickAxis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

void OpenControllers() {
  BackendState& s = State();
  if (s.controllersTried) return;
  // Set before the attempt, so a failure is logged once and not on every Poll.
  s.controllersTried = true;
  // Controllers already plugged in then arrive as "device added" events.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Info(std::string("Gamepads unavailable: ") + SDL_GetError());
}

// Leaving a case with break appends ev, while return drops the SDL event; a new case has to choose
// between the two.
void Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  InputEvent ev;
  switch (e.type) {
    case SDL_QUIT:
      ev.type = T::Quit;
      break;
    case SDL_WINDOWEVENT:
      // A hidden window (a browser page in the background, a minimised window) counts as
      // the player being away, like a lost focus.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        ev.type = T::FocusLost;
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ev.type = T::FocusGained;
      else return;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report touches as mouse events under SDL_TOUCH_MOUSEID. The finger cases
      // handle those, and without this test a tap would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      ev.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
      ev.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      ev.screenSize = WindowSize(e.button.windowID);
      break;
    case SDL_MOUSEMOTION:
      // Moves count only while the left button is held, so hovering gives no events.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
      ev.type = T::PointerMove;
      ev.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      ev.screenSize = WindowSize(e.motion.windowID);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse already reports these
      const int id = FingerPointer(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      // The id was looked up first, so the release still carries it; erasing the finger frees the
      // id for a later press.
      if (e.type == SDL_FINGERUP) State().fingers.erase({e.tfinger.touchId, e.tfinger.fingerId});
      ev.type = e.type == SDL_FINGERDOWN ? T::PointerDown
                : e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
      ev.pointerId = id;
      // Needed before position, which is scaled by it: x 0.5 in a window 800 wide is 400.
      ev.screenSize = WindowSize(e.tfinger.windowID);
      ev.position = Vector2(e.tfinger.x, e.tfinger.y) * ev.screenSize;  // x, y are 0..1
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;
      const auto key = KeyOf(e.key);
      if (!key) return;
      ev.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
      ev.key = *key;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event which is a device index, while later events carry the instance id, so the
      // map is keyed by the id asked from the joystick.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (pad == nullptr) {
        Log::Warning(std::string("Gamepad could not be opened: ") + SDL_GetError());
        return;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      auto& pads = State().gamepads;
      // SDL counts opens of the same controller, so this close only takes back the extra one and
      // the stored handle stays valid.
      if (pads.count(id)) SDL_GameControllerClose(pad);  // already open
      else pads[id] = Gamepad{pad, Vector2(0.0f)};
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto& pads = State().gamepads;
      auto it = pads.find(e.cdevice.which);
      if (it == pads.end()) return;
      SDL_GameControllerClose(it->second.controller);
      pads.erase(it);
      ev.type = T::GamepadRemoved;
      ev.device = e.cdevice.which;
      break;
    }
    // Each event carries the whole stick, with the axis that did not move taken from the map.
    // SDL's y grows downwards and is negated: fully up, -32768, becomes +1.
    case SDL_CONTROLLERAXISMOTION: {
      auto& pads = State().gamepads;
      auto it = pads.find(e.caxis.which);
      if (it == pads.end()) return;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.stick.x = StickAxis(e.caxis.value);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.stick.y = -StickAxis(e.caxis.value);
      else return;
      ev.type = T::GamepadStick;
      ev.stick = it->second.stick;
      ev.device = e.caxis.which;
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) ev.type = T::GamepadPause;
      else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) ev.type = T::GamepadSubmit;
      else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) ev.type = T::GamepadBack;
      else return;
      ev.device = e.cbutton.which;
      break;
    default:
      return;
  }
  out.push_back(ev);
}
}  // namespace

bool SdlInputBackend::Running() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

void SdlInputBackend::Poll(std::vector<InputEvent>& out) {
  if (!Running()) return;
  // Gamepads wait for video, so a queue run by StartEvents alone leaves them closed.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) OpenControllers();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e, out);
}

bool SdlInputBackend::PushKey(InputKey key, bool down) {
  if (!Running()) return false;
  // Zeroed, so repeat is 0 and Translate does not drop the key as a repeat.
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = ScancodeOf(key);
  e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
  if (SDL_Window* focus = SDL_GetKeyboardFocus()) e.key.windowID = SDL_GetWindowID(focus);
  if (SDL_PushEvent(&e) < 0) {
    Log::Warning(std::string("A key could not be queued: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlInputBackend::StartEvents() {
  // A test or tool must not turn Ctrl+C into a window-close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL reads the hint while it starts, so it has to be set first.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) return true;
  Log::Warning(std::string("SDL's event queue could not start: ") + SDL_GetError());
  return false;
}

// SDL counts subsystem starts: this takes back one, and the queue runs on while a window still
// needs it.
void SdlInputBackend::StopEvents() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

// Negative times are raised to 0, since -1 cast to Uint32 would be over four billion milliseconds.
void SdlInputBackend::Rumble(int milliseconds) {
  for (auto& [id, pad] : State().gamepads)
    if (pad.controller != nullptr)
      SDL_GameControllerRumble(pad.controller, 0x6000, 0xA000, static_cast<Uint32>(std::max(milliseconds, 0)));
}

void SdlInputBackend::Shutdown() {
  BackendState& s = State();
  // Handles are closed while their subsystem still runs. Clearing controllersTried at the end lets
  // a later Poll open gamepads again.
  for (auto& [id, pad] : s.gamepads) SDL_GameControllerClose(pad.controller);
  s.gamepads.clear();
  s.fingers.clear();
  if (s.controllersTried) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  s.controllersTried = false;
}

}  // namespace sl
