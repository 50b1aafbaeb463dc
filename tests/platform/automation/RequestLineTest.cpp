// Request lines a lenient JSON reader would take silently: a NUL byte, a key given twice,
// bytes that are not UTF-8. Each is refused with an error naming it, and nothing of the
// line runs.
#include "platform/automation/RequestLine.h"

#include <sstream>

#include "AutomationFixture.h"

namespace sl::test {
namespace {

using RequestLineTest = AutomationFixture;

TEST_F(RequestLineTest, NulTwiceGivenKeysAndBadUtf8AreRefusedByName) {
  using namespace std::string_literals;
  struct Case {
    std::string line;
    const char* errorMentions;
  };
  const Case cases[] = {
      // The reader would stop at the NUL and run "frames" alone.
      {"{\"cmd\":\"frames\",\"n\":5}\0{\"cmd\":\"quit\"}"s, "NUL byte (at byte 22)"},
      {"{\"cmd\":\"frames\",\"n\":\"\0\"}"s, "NUL byte"},
      {R"({"cmd":"frames","n":1,"n":50})", "the key \"n\" is given twice"},
      {R"({"cmd":"frames","cmd":"quit","n":1})", "the key \"cmd\" is given twice"},
      {R"({"cmd":"frames","n":1,"dt":{"x":1,"x":2}})", "the key \"x\" is given twice"},
      {"{\"cmd\":\"prefs.set\",\"key\":\"\xff\",\"int\":1}", "not UTF-8 (at byte 26)"},
      {"{\"cmd\":\"frames\",\"n\":1}\xc0\xaf", "not UTF-8"},      // overlong "/"
      {"{\"cmd\":\"frames\",\"n\":1,\"a\":\"\xed\xa0\x80\"}", "not UTF-8"},  // a surrogate
      {"{\"cmd\":\"frames\",\"n\":1,\"a\":\"\xe2\x82\"}", "not UTF-8"},    // cut short
  };
  for (const Case& c : cases) {
    const std::string reply = server.HandleLine(c.line);
    const Json parsed = Json::parse(reply);
    EXPECT_EQ(parsed["ok"], false) << reply;
    EXPECT_NE(parsed.value("error", "").find(c.errorMentions), std::string::npos) << reply;
  }
  EXPECT_EQ(Ok({{"cmd", "state"}})["frame"], 0) << "no refused line ran a frame";

  // The same key in sibling or nested objects is no repeat, and real UTF-8 passes.
  Ok(Json::parse(R"({"cmd":"frames","n":1,"a":{"x":1},"b":{"x":2,"c":{"x":3}}})"));
  Ok(Json::parse("{\"cmd\":\"frames\",\"n\":1,\"note\":\"\xc3\x9cn\xc3\xaf" "code \xe2\x9c\x93 \xf0\x9f\x9a\x80\"}"));
}

TEST_F(RequestLineTest, ServeAnswersANulLineWithOneErrorAndGoesOn) {
  using namespace std::string_literals;
  std::istringstream in("{\"cmd\":\"quit\"}\0 trailing\n{\"cmd\":\"frames\",\"n\":2}\n"s);
  std::ostringstream out;
  EXPECT_EQ(server.Serve(in, out), 0);
  std::istringstream replies(out.str());
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(replies, first));
  ASSERT_TRUE(std::getline(replies, second)) << "the NUL line must not have quit the session";
  EXPECT_FALSE(std::getline(replies, extra));
  EXPECT_EQ(Json::parse(first)["ok"], false);
  EXPECT_EQ(Json::parse(second)["frame"], 2);
}

TEST(RequestLineUtf8Test, FirstBadByteFollowsTheEncodingRules) {
  struct Case {
    std::string text;
    size_t bad;  // npos: well-formed
  };
  constexpr size_t ok = std::string::npos;
  const Case cases[] = {
      {"", ok},
      {"plain", ok},
      {"\xc2\x80 \xdf\xbf \xe0\xa0\x80 \xef\xbf\xbf \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf", ok},
      {"a\x80", 1},              // a continuation byte on its own
      {"ab\xc1\xbf", 2},         // overlong two-byte form
      {"\xe0\x9f\xbf", 0},       // overlong three-byte form
      {"\xed\x9f\xbf\xed\xa0\x80", 3},  // the last code point before the surrogates, then one
      {"\xf0\x8f\xbf\xbf", 0},   // overlong four-byte form
      {"\xf4\x90\x80\x80", 0},   // past U+10FFFF
      {"\xf5\x80\x80\x80", 0},
      {"x\xe2\x82", 1},          // cut short at the end
      {"\xe2\x28\xa1", 0},       // second byte not a continuation
      {"\xf0\x9f\x9a\x28", 0},   // fourth byte not a continuation
  };
  for (const Case& c : cases)
    EXPECT_EQ(RequestLine::FirstBadUtf8Byte(c.text), c.bad) << ::testing::PrintToString(c.text);
}

}  // namespace
}  // namespace sl::test
