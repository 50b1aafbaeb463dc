/*
 * Carries out protocol commands on the running game: loading a scene, moving time forward,
 * reporting, and reading, writing or calling into components. Register binds each command name to
 * a function that reads its arguments, throws AutomationError to refuse, and otherwise fills the
 * reply. Commands that advance the game do so through the server's RunFrame, and their loops check
 * for a quit request before each frame. The field and call commands find the object by id first
 * and then the component on it.
 */
#include "platform/automation/SceneCommands.h"

#include <climits>
#include <stdexcept>

#include "platform/automation/AutomationError.h"
#include "platform/automation/AutomationServer.h"
#include "platform/automation/FieldReader.h"
#include "platform/automation/FieldWriter.h"
#include "platform/automation/SceneQuery.h"
#include "platform/automation/TransformFields.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace sl {

namespace {
using Json = AutomationServer::Json;

// Called after a run, so the reply carries where the clock really ended. That is how a caller
// notices a run cut short by the game quitting, which is not an error.
void ClockFields(Json& reply) {
  reply["frame"] = Time::frameCount;
  reply["time"] = Time::time;
  reply["fixedSteps"] = Time::fixedStepCount;
}

double FrameTimeOf(const RequestArgs& args, const AutomationServer& server) {
  const double dt = args.OptionalNumber("dt").value_or(server.frameTime());
  // The negated range also refuses not-a-number, and the server's own frame time goes through the
  // same check as a requested one.
  if (!(dt >= 0.0 && dt <= 10.0)) throw AutomationError("\"dt\" must be a number in 0..10 seconds");
  return dt;
}

std::string Frames(int64_t n) { return std::to_string(n) + (n == 1 ? " frame" : " frames"); }

void Load(AutomationServer& server, const RequestArgs& args, Json& reply) {
  // The bounds keep the 64-bit value inside int, so the cast loses nothing.
  const int index = static_cast<int>(args.Int("scene", 0, INT_MAX));
  SceneManager::LoadSceneNow(index);
  // Only a registered scene can become the active one under its index.
  if (SceneManager::activeBuildIndex() != index)
    throw AutomationError("no scene with build index " + std::to_string(index));
  // The loaded scene gets one frame at the server's default time; a "dt" in the request is not
  // read. The index is read again afterwards because that frame may itself switch scenes.
  server.RunFrame(server.frameTime());
  reply["scene"] = SceneManager::activeBuildIndex();
}

void RunFrames(AutomationServer& server, const RequestArgs& args, Json& reply) {
  const int64_t n = args.Int("n", 0, SceneCommands::kMaxFrames);
  const double dt = FrameTimeOf(args, server);
  for (int64_t i = 0; i < n && !Application::quitRequested(); ++i) server.RunFrame(dt);
  ClockFields(reply);
}

// Runs n frames of exactly one physics step each. A refusal partway does not undo the frames
// already run.
void RunSteps(AutomationServer& server, const RequestArgs& args, Json& reply) {
  const int64_t n = args.Int("n", 0, SceneCommands::kMaxFrames);
  for (int64_t i = 0; i < n && !Application::quitRequested(); ++i) {
    // The game may pause (time scale 0) in the middle of the run.
    if (!(Time::timeScale > 0.0f))
      throw AutomationError("time scale is 0 after " + Frames(i) + ": no physics step can run");
    const int64_t before = Time::fixedStepCount;
    // Dividing by the time scale cancels the slowdown or speed-up of game time: with a fixed step
    // of 0.02 s and a scale of 0.5, the frame gets 0.04 s. The scale was checked above, so this
    // never divides by zero.
    server.RunFrame(static_cast<double>(Time::fixedDeltaTime) / Time::timeScale);
    if (Time::fixedStepCount - before != 1)
      throw AutomationError("frame " + std::to_string(Time::frameCount) + " ran " +
                            std::to_string(Time::fixedStepCount - before) +
                            " physics steps instead of one");
  }
  ClockFields(reply);
}

void RunSeconds(AutomationServer& server, const RequestArgs& args, Json& reply) {
  const double t = args.Number("t");
  if (!(t >= 0.0 && t <= 1e6))
    throw AutomationError("\"t\" must be a number in 0..1000000 seconds");
  const double dt = FrameTimeOf(args, server);
  // With t 0 a zero "dt" is fine, since the loop below then runs no frame.
  if (t > 0.0 && dt == 0.0) throw AutomationError("\"dt\" 0 never lets game time pass");
  // Progress is measured in game time, not in frames times dt: at time scale 0.5, one second at
  // 1/60 s takes about 120 frames.
  const double start = Time::time;
  int64_t frames = 0;
  // The same slack the routines use, so 60 frames of 1/60 s make one second.
  while (Time::time - start < t - kWaitTolerance && !Application::quitRequested()) {
    if (!(Time::timeScale > 0.0f))
      throw AutomationError("time scale is 0 after " + Frames(frames) + ": game time stands still");
    // Tested before the frame runs, so exactly kMaxFrames frames are allowed, and a run that
    // reaches its time on the last of them still succeeds.
    if (frames++ >= SceneCommands::kMaxFrames)
      throw AutomationError("stopped after " + Frames(SceneCommands::kMaxFrames));
    server.RunFrame(dt);
  }
  ClockFields(reply);
}

void State(const AutomationServer& server, Json& reply) {
  const Scene& scene = SceneManager::ActiveScene();
  reply["scene"] = SceneManager::activeBuildIndex();
  reply["frame"] = Time::frameCount;
  reply["time"] = Time::time;
  reply["timeScale"] = Time::timeScale;
  reply["objects"] = scene.objects().size();
  Json counts = Json::object();
  for (auto& [type, count] : SceneQuery::CountComponents(scene)) counts[type] = count;
  reply["counts"] = std::move(counts);
  // Calling an empty std::function would throw, so a seam nobody filled reads as an empty list, or
  // as 0 for the draw calls. Sounds and vibrations are taken, not just read: a second "state"
  // lists only what came since.
  reply["sounds"] = server.takeSounds ? server.takeSounds() : std::vector<std::string>{};
  reply["vibrations"] = server.takeVibrations ? server.takeVibrations() : std::vector<int>{};
  reply["log"] = Log::TakeRecent();
  reply["drawCalls"] = server.drawCalls ? server.drawCalls() : 0;
}

void Find(const RequestArgs& args, Json& reply) {
  SceneQuery::Filter filter{args.OptionalString("tag"), args.OptionalString("name"),
                            args.OptionalString("component")};
  if (!filter.tag && !filter.name && !filter.component)
    throw AutomationError("find needs \"tag\", \"name\" or \"component\"");
  // Starts as an array so that finding nothing answers [] and not null.
  Json objects = Json::array();
  for (GameObject* go : SceneQuery::Find(SceneManager::ActiveScene(), filter))
    objects.push_back(SceneQuery::Describe(*go));
  reply["objects"] = std::move(objects);
}

// True when the request names the transform and no component on the object has that type name. A
// real component of the same name wins and goes through the reflected fields instead.
bool IsTransform(const RequestArgs& args, const GameObject& go) {
  if (args.String("component") != TransformFields::kName) return false;
  for (auto& c : go.components())
    if (std::string(c->TypeName()) == TransformFields::kName) return false;
  return true;
}

void Get(const RequestArgs& args, Json& reply) {
  GameObject& go = args.Object();
  reply["fields"] = IsTransform(args, go) ? TransformFields::Read(go.transform())
                                          : FieldReader::Read(args.ComponentOf(go));
}

// The object, "fields" and the component are all looked up before the write begins, so a request
// lacking one of them changes nothing.
void Set(const RequestArgs& args, Json& reply) {
  GameObject& go = args.Object();
  const Json& fields = args.Value("fields");
  if (IsTransform(args, go))
    TransformFields::Write(go.transform(), fields);
  else
    FieldWriter::Write(args.ComponentOf(go), fields);
  (void)reply;
}

void Call(const RequestArgs& args, Json& reply) {
  GameObject& go = args.Object();
  Component& component = args.ComponentOf(go);
  const std::string method = args.String("method");
  const Json callArgs = args.Has("args") ? args.Value("args") : Json::array();
  if (!callArgs.is_array()) throw AutomationError("\"args\" must be an array");
  // Three outcomes: no value means the component has no such operation, a JSON null means it ran
  // with nothing to return, and anything else becomes "result".
  std::optional<Operations::Json> result;
  try {
    result = Operations::Call(component, method, Operations::Json(callArgs));
  } catch (const std::invalid_argument& e) {
    throw AutomationError(method + ": " + e.what());
  } catch (const nlohmann::json::exception& e) {
    throw AutomationError(method + ": bad arguments (" + e.what() + ")");
  }
  if (!result) {
    std::string known;
    // Joins the names for the message: A and B give "A, B". With no names at all, the bracketed
    // part is left out.
    for (auto& name : Operations::Names(component.TypeName()))
      known += (known.empty() ? "" : ", ") + name;
    throw AutomationError(std::string(component.TypeName()) + " has no operation \"" + method +
                          "\"" + (known.empty() ? "" : " (it has: " + known + ")"));
  }
  if (!result->is_null()) reply["result"] = Json(*result);
}
}  // namespace

void SceneCommands::Register(AutomationServer& server) {
  AutomationServer* s = &server;  // the server owns its handlers, so it outlives them
  server.Register("load", [s](const RequestArgs& a, Json& r) { Load(*s, a, r); });
  server.Register("frames", [s](const RequestArgs& a, Json& r) { RunFrames(*s, a, r); });
  server.Register("steps", [s](const RequestArgs& a, Json& r) { RunSteps(*s, a, r); });
  server.Register("seconds", [s](const RequestArgs& a, Json& r) { RunSeconds(*s, a, r); });
  server.Register("state", [s](const RequestArgs&, Json& r) { State(*s, r); });
  server.Register("find", [](const RequestArgs& a, Json& r) { Find(a, r); });
  server.Register("get", [](const RequestArgs& a, Json& r) { Get(a, r); });
  server.Register("set", [](const RequestArgs& a, Json& r) { Set(a, r); });
  server.Register("call", [](const RequestArgs& a, Json& r) { Call(a, r); });
  server.Register("seed",
                  [](const RequestArgs& a, Json&) { Random::Seed(a.UnsignedInt("value")); });
  server.Register("quit", [s](const RequestArgs&, Json&) { s->RequestQuit(); });
}

}  // namespace sl
