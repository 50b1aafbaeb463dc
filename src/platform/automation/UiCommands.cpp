/*
 * Turns the automation commands click, joystick, drag and key into player input. Each handler
 * reads its arguments, then hands over to UiAutomation or Input; a click or drag that is refused
 * there ends in an AutomationError. The handlers keep no state of their own between requests.
 */
#include "platform/automation/UiCommands.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/automation/AutomationServer.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/UiAutomation.h"
#include "platform/ui/ScrollRect.h"

namespace sl {

namespace {
using Json = AutomationServer::Json;

// An "id" wins and "path" is then ignored; a path is looked up in the active scene only.
GameObject& Target(const RequestArgs& args) {
  if (args.Has("id")) return args.Object();
  const std::string path = args.String("path");
  GameObject* found = SceneManager::ActiveScene().Find(path);
  if (found == nullptr) throw AutomationError("no active object at \"" + path + "\"");
  return *found;
}

void Click(const RequestArgs& args) {
  if (!args.Has("id") && !args.Has("path")) throw AutomationError("click needs \"id\" or \"path\"");
  GameObject& target = Target(args);
  if (!UiAutomation::Click(target))
    throw AutomationError("\"" + target.path() + "\" has no button a tap can reach");
}

// A value outside -1..1 is clamped, not refused: 2.5 becomes 1.
float Axis(const RequestArgs& args, const char* key) {
  const double value = args.Number(key);
  return static_cast<float>(std::clamp(value, -1.0, 1.0));
}

void Joystick(const RequestArgs& args) {
  UiAutomation::SetJoystick(Axis(args, "h"), Axis(args, "v"));
}

// The index in kInputKeyNames is cast straight to InputKey, so the table must keep the enum's
// order. Names passed over are gathered on the way, so the error can list them all.
InputKey KeyNamed(const std::string& name) {
  std::string known;
  for (size_t i = 0; i < std::size(kInputKeyNames); ++i) {
    if (name == kInputKeyNames[i]) return static_cast<InputKey>(i);
    known += (i ? ", " : "") + std::string(kInputKeyNames[i]);
  }
  throw AutomationError("unknown key \"" + name + "\"; the keys are " + known);
}

// Through the same path as the window's keys: a press and release (taken on the next frame)
// unless "down" says to hold the key or let it go.
void Key(const RequestArgs& args) {
  const InputKey key = KeyNamed(args.String("key"));
  if (args.Has("down")) {
    Input::Key(key, args.Bool("down"));
    return;
  }
  Input::Key(key, true);
  Input::Key(key, false);
}

void Drag(const RequestArgs& args) {
  GameObject& target = args.Object();
  const double dx = args.Number("dx");
  const double seconds = args.Number("seconds");
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(seconds >= 0.0 && seconds <= 60.0))
    throw AutomationError("\"seconds\" must be a number in 0..60");
  // Tested after narrowing: 1e39 is finite as a double but becomes infinity as a float.
  if (!std::isfinite(static_cast<float>(dx))) throw AutomationError("\"dx\" is out of range");
  auto* view = target.GetComponent<ScrollRect>();
  if (view == nullptr) throw AutomationError("\"" + target.path() + "\" has no ScrollRect");
  if (!UiAutomation::Drag(*view, static_cast<float>(dx), static_cast<float>(seconds)))
    throw AutomationError("\"" + target.path() + "\" cannot be dragged now");
}
}  // namespace

void UiCommands::Register(AutomationServer& server) {
  // The handlers get no reply object, so a failure shows only as an exception.
  server.Register("click", [](const RequestArgs& a, Json&) { Click(a); });
  server.Register("joystick", [](const RequestArgs& a, Json&) { Joystick(a); });
  server.Register("drag", [](const RequestArgs& a, Json&) { Drag(a); });
  server.Register("key", [](const RequestArgs& a, Json&) { Key(a); });
}

}  // namespace sl
