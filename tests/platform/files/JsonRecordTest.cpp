/*
 * Turns plain structs into JSON text with JsonRecord::ToJson and back with FromJson, and checks
 * both the exact text and the values that return. Tuning and Widget hand their fields to a visitor
 * in Reflect, so one list serves writing and reading. FromJson yields either a value or an error
 * text; wrong or missing fields inside an object leave defaults, while a line that is not one
 * whole object is an error. The fixture quiets the shared log and drains its recent entries first,
 * so a test can count what its own calls logged.
 */
#include "platform/files/JsonRecord.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Log.h"

namespace sl {
namespace {

// Shaped like a rocket's tuning line.
struct Tuning {
  std::string name;
  float speed = 0;
  int levelSpeed = 0;
  float fuelConsumptionSpeed = 0;
  int levelFuel = 0;
  float control = 0;
  int levelControl = 0;
  float resourceTime = 0;
  int levelResource = 0;
  // Compares floats by value, so -0.0 equals 0.0 and NaN equals nothing; the exact float test uses
  // SameBits instead.
  bool operator==(const Tuning&) const = default;
  // Keep this order in step with the members: the tests fill Tuning by position and compare whole
  // lines of text.
  void Reflect(FieldVisitor& v) {
    SL_FIELD(name);
    SL_FIELD(speed);
    SL_FIELD(levelSpeed);
    SL_FIELD(fuelConsumptionSpeed);
    SL_FIELD(levelFuel);
    SL_FIELD(control);
    SL_FIELD(levelControl);
    SL_FIELD(resourceTime);
    SL_FIELD(levelResource);
  }
};

// GoogleTest finds this through the argument's namespace and prints a failed comparison as JSON.
void PrintTo(const Tuning& t, std::ostream* os) { *os << JsonRecord::ToJson(t); }

// Compares the bytes because == would accept 0.0 where -0.0 was written.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class JsonRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::TakeRecent();
  }
  // The quiet flag is static and would otherwise stay on for tests outside this fixture.
  void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(JsonRecordTest, WritesOneCompactLineInDeclarationOrder) {
  Tuning base{"Base", 2, 0, 1, 0, 1, 0, 1, 0};
  EXPECT_EQ(JsonRecord::ToJson(base),
            R"({"name":"Base","speed":2.0,"levelSpeed":0,"fuelConsumptionSpeed":1.0,)"
            R"("levelFuel":0,"control":1.0,"levelControl":0,"resourceTime":1.0,"levelResource":0})");
  Tuning upgraded{"Voyager", 2.5f, 2, 0.85f, 1, 1.3f, 3, 1.15f, 1};
  // 0.85f widened to double is about 0.850000024, so the text must come from the float's own
  // shortest form to read 0.85.
  EXPECT_EQ(JsonRecord::ToJson(upgraded),
            R"({"name":"Voyager","speed":2.5,"levelSpeed":2,"fuelConsumptionSpeed":0.85,)"
            R"("levelFuel":1,"control":1.3,"levelControl":3,"resourceTime":1.15,"levelResource":1})");
}

TEST_F(JsonRecordTest, FloatsReadBackExactly) {
  // 7.038531e-26 is the float whose shortest text, read as a double and narrowed, rounds
  // to its neighbour.
  const float awkward[] = {0.85f,        0.1f,         1.0f / 3.0f,  2.0f,
                           -0.0f,        1.15f,        16777216.0f,  16777218.0f,
                           123456.789f,  FLT_MIN,      FLT_TRUE_MIN, FLT_MAX,
                           -FLT_MAX,     1e-10f,       3.4028e38f,   7.038531e-26f,
                           -7.038531e-26f, 9.999999e-5f};
  // The values include a signed zero, the smallest subnormal, both finite extremes and 16777218,
  // the next float after 2^24.
  for (float value : awkward) {
    Tuning record;
    record.speed = value;
    std::string line = JsonRecord::ToJson(record);
    auto back = JsonRecord::FromJson<Tuning>(line);
    ASSERT_TRUE(back) << line;
    EXPECT_TRUE(SameBits(back.value->speed, value)) << line;
  }
  EXPECT_TRUE(Log::TakeRecent().empty());
}

TEST_F(JsonRecordTest, ReadingIsLenientAboutKeysAndNumbers) {
  // Takes the record by value, so the shared zero record stays unchanged.
  auto named = [](Tuning t, std::string name) { t.name = std::move(name); return t; };
  Tuning zero;
  struct Case {
    std::string line;
    Tuning expected;
  };
  // Fractions are cut toward zero: 3.7 gives 3 and -2.5 gives -2, not -3.
  Tuning ints = zero;
  ints.levelSpeed = 3;
  ints.levelFuel = 3;
  ints.levelControl = -2;
  ints.levelResource = 1;
  // Out-of-range numbers stop at the nearest limit. 18446744073709551615 is 2^64 - 1, which a
  // plain narrowing to int would turn into -1.
  Tuning clamped = zero;
  clamped.levelSpeed = INT_MAX;
  clamped.levelFuel = INT_MIN;
  clamped.levelControl = INT_MAX;
  clamped.levelResource = INT_MAX;
  clamped.speed = FLT_MAX;
  clamped.control = -FLT_MAX;
  Tuning floats = zero;
  floats.speed = 2;
  floats.control = 1.5f;
  // Unknown keys are skipped even when they hold nested values, and case matters, so "Speed":9
  // leaves speed at 0. A value of the wrong type leaves the default, and the last of two equal
  // keys wins.
  const Case cases[] = {
      {R"({})", zero},
      {R"({"name":"USSR"})", named(zero, "USSR")},
      {R"({"extra":[1,{"a":2}],"name":"UFO","Speed":9})", named(zero, "UFO")},
      {R"({"levelSpeed":3.0,"levelFuel":3.7,"levelControl":-2.5,"levelResource":1e0})", ints},
      {R"({"levelSpeed":1e20,"levelFuel":-1e20,"levelControl":99999999999,)"
       R"("levelResource":18446744073709551615,"speed":1e300,"control":-1e39})",
       clamped},
      {R"({"speed":2,"control":1.5})", floats},
      {R"({"name":5,"speed":"fast","levelSpeed":null,"control":[1]})", zero},
      {R"({"name":"A","name":"B"})", named(zero, "B")},
  };
  for (const Case& c : cases) {
    auto parsed = JsonRecord::FromJson<Tuning>(c.line);
    ASSERT_TRUE(parsed) << c.line << ": " << parsed.error;
    EXPECT_EQ(*parsed.value, c.expected) << c.line;
  }
}

TEST_F(JsonRecordTest, LineThatIsNotAnObjectGivesAnError) {
  // Valid JSON such as 42 or null fails too, as does text after the closing brace. The explicit
  // length 16 keeps the zero byte inside the string, and the 100000 brackets check that deep
  // nesting ends in an error, not a stack overflow.
  const std::string lines[] = {
      "",
      "   ",
      "garbage",
      "42",
      "[1,2]",
      R"("Base")",
      "null",
      "{",
      R"({"name":"Base")",
      R"({"name":"Base"} {"name":"USSR"})",
      R"({"name":"Base"}x)",
      "{\"name\":\"Base\xff\"}",
      std::string("{\"name\":\"Ba\0se\"}", 16),
      std::string(100000, '['),
      "{'name':'Base'}",
      "{\"speed\":NaN}",
  };
  for (const std::string& line : lines) {
    JsonParsed<Tuning> parsed;
    EXPECT_NO_THROW(parsed = JsonRecord::FromJson<Tuning>(line));
    // Cuts the message to 40 characters because one input is 100000 long.
    EXPECT_FALSE(parsed) << line.substr(0, 40);
    EXPECT_FALSE(parsed.error.empty());
  }
}

TEST_F(JsonRecordTest, NonFiniteFloatIsWrittenAsZeroAndLogged) {
  Tuning broken{"Base", std::numeric_limits<float>::quiet_NaN(), 1,
                std::numeric_limits<float>::infinity(), 0, 1, 0,
                -std::numeric_limits<float>::infinity(), 0};
  // JSON has no notation for NaN or infinity, so writing zero keeps the line readable.
  auto back = JsonRecord::FromJson<Tuning>(JsonRecord::ToJson(broken));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back.value, (Tuning{"Base", 0, 1, 0, 0, 1, 0, 0, 0}));
  // One entry per replaced field: speed, fuelConsumptionSpeed and resourceTime.
  EXPECT_EQ(Log::TakeRecent().size(), 3u);
}

TEST_F(JsonRecordTest, AnyTextStaysOnOneLineAndReadsBack) {
  const std::string names[] = {"quote \" and \\ backslash", "line\nbreak\r\ttab",
                               "USA(watch video)", "Ракета ✓", std::string("nul\0x", 5)};
  for (const std::string& name : names) {
    Tuning record{name};
    std::string line = JsonRecord::ToJson(record);
    // A raw line break would split the record in two, so breaks must be written as escapes.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    auto back = JsonRecord::FromJson<Tuning>(line);
    ASSERT_TRUE(back) << line;
    EXPECT_EQ(back.value->name, name);
  }
  // Not UTF-8: written with a replacement character instead of failing.
  std::string line;
  // Writing is more lenient than reading here: the same raw byte inside a line makes FromJson
  // return an error.
  EXPECT_NO_THROW(line = JsonRecord::ToJson(Tuning{"bad\xff"}));
  EXPECT_TRUE(JsonRecord::FromJson<Tuning>(line));
}

// The engine's own value kinds, as the automation protocol sees component fields.
struct Widget {
  bool visible = false;
  uint8_t alpha = 0;
  int64_t big = 0;
  double exact = 0;
  Vector3 position{};
  Quaternion rotation{1, 0, 0, 0};
  Color32 tint{};
  void Reflect(FieldVisitor& v) {
    SL_FIELD(visible);
    SL_FIELD(alpha);
    SL_FIELD(big);
    SL_FIELD(exact);
    SL_FIELD(position);
    SL_FIELD(rotation);
    SL_FIELD(tint);
  }
};

TEST_F(JsonRecordTest, EngineValueKindsRoundTripAndClamp) {
  Widget w{true, 200, INT64_MIN, 0.1, {0.85f, -2, 1e-7f}, {0.5f, 0.1f, 0.2f, 0.3f}, {1, 2, 3, 4}};
  std::string line = JsonRecord::ToJson(w);
  // The quaternion is built with w first but written with w last, so {0.5, 0.1, 0.2, 0.3} becomes
  // [0.1,0.2,0.3,0.5].
  EXPECT_EQ(line,
            R"({"visible":true,"alpha":200,"big":-9223372036854775808,"exact":0.1,)"
            R"("position":[0.85,-2.0,1e-07],"rotation":[0.1,0.2,0.3,0.5],"tint":[1,2,3,4]})");
  auto back = JsonRecord::FromJson<Widget>(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back.value->big, INT64_MIN);
  EXPECT_EQ(back.value->position, w.position);
  EXPECT_EQ(back.value->rotation, w.rotation);
  EXPECT_EQ(back.value->tint, w.tint);

  // A nonzero number reads as true, and integers clamp to their field's range: 300 becomes 255 in
  // alpha, and -1 becomes 0 in the tint's last channel.
  auto odd = JsonRecord::FromJson<Widget>(
      R"({"visible":1,"alpha":300,"big":1e30,"position":[1,2],"tint":[0,0,0,-1]})");
  ASSERT_TRUE(odd);
  EXPECT_TRUE(odd.value->visible);
  EXPECT_EQ(odd.value->alpha, 255);
  EXPECT_EQ(odd.value->big, INT64_MAX);
  EXPECT_EQ(odd.value->position, Vector3(0, 0, 0)) << "a short array is refused whole";
  EXPECT_EQ(odd.value->tint, (Color32{0, 0, 0, 0}));
}

}  // namespace
}  // namespace sl
