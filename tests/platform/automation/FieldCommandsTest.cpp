// get / set through the reflected fields, the Transform pseudo-component, and call.
#include <stdexcept>

#include "AutomationFixture.h"
#include "platform/core/Operations.h"

namespace sl::test {
namespace {

using FieldCommandsTest = AutomationFixture;

// Writes all the fields in one request, checks some of them on the component itself, then reads
// them back and compares with the same JSON.
TEST_F(FieldCommandsTest, SetThenGetRoundTripsEveryFieldKind) {
  const uint64_t rocket = LoadProbes();
  const uint64_t panel = SceneManager::ActiveScene().Find("Canvas/ShieldPanel")->id();
  // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so it comes back
  // changed if it passes through one. 255 is the highest level accepted; 256 is refused in the
  // next test.
  const Json fields = {
      {"flag", true},
      {"count", -42},
      {"level", 255},
      {"big", 9007199254740993LL},
      {"speed", 0.1},
      {"precise", 0.1},
      {"label", "Score: {0}"},
      {"size", {1.5, -2}},
      {"offset", {1, 2.25, -3}},
      {"turn", {0.5, 0.5, 0.5, 0.5}},
      {"tint", {12, 34, 56, 78}},
      {"target", panel},
      {"buddy", panel},
      {"marks[1]", rocket},
  };
  Ok({{"cmd", "set"}, {"id", rocket}, {"component", "Probe"}, {"fields", fields}});

  Probe& probe = ProbeOf(rocket);
  EXPECT_EQ(probe.speed, 0.1f);
  EXPECT_EQ(probe.big, 9007199254740993LL);
  EXPECT_EQ(probe.turn, Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(probe.buddy.Get(), &ProbeOf(panel)) << "an object id fits a component reference";
  // Writing marks[1] must leave the other element alone.
  EXPECT_FALSE(probe.marks[0]);

  Json got = Ok({{"cmd", "get"}, {"id", rocket}, {"component", "Probe"}})["fields"];
  Json expected = fields;
  // The request never named marks[0], but get lists it all the same, and an empty reference reads
  // as null.
  expected["marks[0]"] = nullptr;
  EXPECT_EQ(got, expected) << "floats read back as the decimal that was written";
  // The order is checked on the raw reply text, because ordered_json keeps keys as they stand
  // there while comparing parsed objects says nothing about order.
  const std::string raw =
      server.HandleLine(Json({{"cmd", "get"}, {"id", rocket}, {"component", "Probe"}}).dump());
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(raw);
  std::vector<std::string> order;
  for (auto& [key, value] : ordered["fields"].items()) order.push_back(key);
  EXPECT_EQ(order.front(), "flag") << "fields come in declaration order";
  EXPECT_EQ(order.back(), "marks[1]");
}

// Every request mixes a bad field with good ones, so a set that wrote fields one by one before
// checking them all would leave a trace in count or label.
TEST_F(FieldCommandsTest, ABadFieldChangesNothing) {
  const uint64_t rocket = LoadProbes();
  const uint64_t root = SceneManager::ActiveScene().Find("Canvas")->id();
  struct Case {
    Json badFields;
    const char* errorMentions;
  };
  // The values sit just outside what each field takes: 3000000000 is past the int range, 256 is
  // one past the top level, offset has two numbers of three, a turn of all zeros has no direction
  // to normalise, and 300 is too large for a colour channel.
  const Case cases[] = {
      {{{"nosuch", 1}}, "no field \"nosuch\""},
      {{{"count", 1.5}}, "\"count\""},
      {{{"count", 3000000000LL}}, "\"count\""},
      {{{"level", 256}}, "\"level\""},
      {{{"flag", 1}}, "\"flag\""},
      {{{"label", 5}}, "\"label\""},
      {{{"offset", {1, 2}}}, "\"offset\""},
      {{{"turn", {0, 0, 0, 0}}}, "\"turn\""},
      {{{"tint", {0, 0, 0, 300}}}, "\"tint\""},
      {{{"target", 987654321}}, "no object"},
      {{{"buddy", root}}, "cannot point"},  // Canvas carries no Probe
  };
  for (const Case& c : cases) {
    Json fields = c.badFields;
    // A case that tests count or label keeps its own bad value; the others get a valid one. The
    // level case, for example, sends level 256, count 7 and label "changed", and neither 7 nor
    // "changed" may stick.
    fields["count"] = fields.contains("count") ? fields["count"] : Json(7);
    fields["label"] = fields.contains("label") ? fields["label"] : Json("changed");
    const std::string error =
        Error({{"cmd", "set"}, {"id", rocket}, {"component", "Probe"}, {"fields", fields}});
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << fields.dump() << " -> " << error;
    // 0 and the empty string are the values the probe started with. The same probe serves all
    // cases, so a leak in one would show in the later ones too.
    EXPECT_EQ(ProbeOf(rocket).count, 0) << fields.dump();
    EXPECT_EQ(ProbeOf(rocket).label, "") << fields.dump();
  }
  EXPECT_NE(
      Error({{"cmd", "get"}, {"id", rocket}, {"component", "Rigidbody"}}).find("no component"),
      std::string::npos);
}

TEST_F(FieldCommandsTest, TransformPseudoComponentSpeaksWorldAndLocal) {
  LoadProbes();
  GameObject& canvas = *SceneManager::ActiveScene().Find("Canvas");
  GameObject& panel = *SceneManager::ActiveScene().Find("Canvas/ShieldPanel");
  // The parent's offset and scale make world and local differ. World (14, 6, 0) less (10, 0, 0) is
  // (4, 6, 0), and halved by the scale of 2 it is the local (2, 3, 0) expected below.
  canvas.transform().localPosition = Vector3(10, 0, 0);
  canvas.transform().localScale = Vector3(2, 2, 2);

  Ok({{"cmd", "set"},
      {"id", panel.id()},
      {"component", "Transform"},
      {"fields",
       {{"position", {14, 6, 0}}, {"eulerAngles", {0, 90, 0}}, {"localScale", {3, 1, 1}}}}});
  Json t = Ok({{"cmd", "get"}, {"id", panel.id()}, {"component", "Transform"}})["fields"];
  EXPECT_EQ(t["position"], Json({14, 6, 0}));
  EXPECT_EQ(t["localPosition"], Json({2, 3, 0})) << "world position through the scaled parent";
  EXPECT_EQ(t["localScale"], Json({3, 1, 1}));
  EXPECT_NEAR(t["eulerAngles"][1].get<double>(), 90.0, 1e-3);
  // A turn of 90 degrees about y is the quaternion (0, sin 45, 0, cos 45) in x, y, z, w order, and
  // both sines are the root of one half, about 0.7071. Angles pass through trigonometry, hence the
  // tolerance.
  const float half = std::sqrt(0.5f);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(t["rotation"][i].get<double>(), (Json{0, half, 0, half})[i].get<double>(), 1e-6);

  // This quaternion has length 2, so its z of 2 must come out as 1.
  Ok({{"cmd", "set"},
      {"id", panel.id()},
      {"component", "Transform"},
      {"fields", {{"rotation", {0, 0, 2, 0}}}}});
  EXPECT_NEAR(panel.transform().rotation().z, 1.0f, 1e-6) << "a rotation is normalised";
  // The pseudo-component knows localScale but not scale, and refuses the name instead of ignoring
  // it.
  EXPECT_NE(Error({{"cmd", "set"},
                   {"id", panel.id()},
                   {"component", "Transform"},
                   {"fields", {{"scale", {1, 1, 1}}}}})
                .find("no field"),
            std::string::npos);
}

TEST_F(FieldCommandsTest, CallRunsARegisteredOperationAtOnce) {
  // The two ways to register: a member function, whose arguments are converted from JSON, and a
  // free function that takes the component and the raw arguments and returns the result itself.
  Operations::Register("AddScore", &Probe::AddScore);
  Operations::RegisterFn("Probe", "Count", [](Component& c, const Operations::Json& args) {
    if (!args.empty()) throw std::invalid_argument("takes no arguments");
    return Operations::Json(static_cast<Probe&>(c).count);
  });
  const uint64_t rocket = LoadProbes();
  Json reply = Ok({{"cmd", "call"},
                   {"id", rocket},
                   {"component", "Probe"},
                   {"method", "AddScore"},
                   {"args", {2}}});
  EXPECT_FALSE(reply.contains("result")) << "an operation without a result adds none";
  EXPECT_EQ(ProbeOf(rocket).count, 2) << "ran inside the request, not on a later frame";
  // Count is called without args, and its lambda throws unless the list it gets is empty, so
  // leaving args out has to mean an empty list.
  EXPECT_EQ(
      Ok({{"cmd", "call"}, {"id", rocket}, {"component", "Probe"}, {"method", "Count"}})["result"],
      2);
  // The error for an unknown method lists the registered ones, so a caller can correct the name.
  EXPECT_NE(Error({{"cmd", "call"}, {"id", rocket}, {"component", "Probe"}, {"method", "Fly"}})
                .find("it has: AddScore, Count"),
            std::string::npos);
  // Too few arguments, one of the wrong type, and too many. Each error must name the method.
  for (const Json& args : {Json::array(), Json::array({"two"}), Json::array({1, 2})})
    EXPECT_NE(Error({{"cmd", "call"},
                     {"id", rocket},
                     {"component", "Probe"},
                     {"method", "AddScore"},
                     {"args", args}})
                  .find("AddScore"),
              std::string::npos)
        << args.dump();
  // Still 2 from the one good call, so none of the refused calls reached AddScore.
  EXPECT_EQ(ProbeOf(rocket).count, 2);
}

}  // namespace
}  // namespace sl::test
