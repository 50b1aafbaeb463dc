// The protocol's framing: one reply per line, refusals that keep the session alive, and
// the end of a session.
#include <sstream>

#include "AutomationFixture.h"
#include "platform/core/Application.h"

namespace sl::test {
namespace {

using AutomationServerTest = AutomationFixture;

// Sends request lines to the automation server and reads the JSON it answers with. Single lines go
// straight to HandleLine, while whole sessions run through Serve on string streams until the input
// ends, a quit request arrives or the game itself quits. The fixture starts every test in scene 0
// on a fresh engine, and frames run only on request, so the frame number in a reply tells how much
// was executed.
TEST_F(AutomationServerTest, RefusesBadLinesAndKeepsServing) {
  struct Case {
    const char* line;
    const char* errorMentions;
  };
  const Case cases[] = {
      {"", "not a JSON"},
      {"{\"cmd\":\"state\"", "not a JSON"},
      {"hello", "not a JSON"},
      {"[1,2]", "JSON object"},
      {"42", "JSON object"},
      {"{}", "cmd"},
      {"{\"cmd\":7}", "cmd"},
      {"{\"cmd\":\"fly\"}", "unknown command"},
      {"{\"cmd\":\"frames\"}", "\"n\""},
      {"{\"cmd\":\"frames\",\"n\":-1}", "\"n\""},
      {"{\"cmd\":\"frames\",\"n\":2.5}", "\"n\""},
      {"{\"cmd\":\"frames\",\"n\":\"3\"}", "\"n\""},
      {"{\"cmd\":\"frames\",\"n\":1,\"dt\":-0.1}", "\"dt\""},
      {"{\"cmd\":\"get\",\"id\":999999,\"component\":\"Probe\"}", "no object"},
      {"{\"cmd\":\"load\",\"scene\":7}", "no scene"},
      {"{\"cmd\":\"find\"}", "find needs"},
      {"{\"cmd\":\"seed\",\"value\":-3}", "\"value\""},
      {"{\"cmd\":\"ads\",\"ready\":true,\"result\":2}", "not available"},
  };
  for (const Case& c : cases) {
    const std::string reply = server.HandleLine(c.line);
    EXPECT_EQ(reply.find('\n'), std::string::npos) << "one line per reply";
    Json parsed = Json::parse(reply);
    EXPECT_EQ(parsed["ok"], false) << c.line;
    EXPECT_NE(parsed.value("error", "").find(c.errorMentions), std::string::npos)
        << c.line << " -> " << reply;
  }
  // The session goes on: a good request still works and nothing ran meanwhile but the load.
  Json state = Ok({{"cmd", "state"}});
  // The refused load left scene 0 active, and none of the refused frames requests ran a frame, not
  // even the one with a good n and a bad dt.
  EXPECT_EQ(state["scene"], 0);
  EXPECT_EQ(state["frame"], 0);
}

TEST_F(AutomationServerTest, ReplyStartsWithOk) {
  // Searching backwards from position 0 can match only at the very start. The raw text is checked
  // because a parsed object would no longer show the order of its keys.
  EXPECT_EQ(server.HandleLine(R"({"cmd":"frames","n":1})").rfind("{\"ok\":true", 0), 0u);
  EXPECT_EQ(server.HandleLine("nope").rfind("{\"ok\":false", 0), 0u);
}

TEST_F(AutomationServerTest, ServeAnswersEveryLineUntilEndOfInput) {
  // The last line has no newline after it and must still be answered. Its frame count of 2 shows
  // that requests are carried out in order.
  std::istringstream in("{\"cmd\":\"frames\",\"n\":2}\r\nnot json\n\n{\"cmd\":\"state\"}");
  std::ostringstream out;
  EXPECT_EQ(server.Serve(in, out), 0);
  std::istringstream replies(out.str());
  std::vector<Json> lines;
  for (std::string line; std::getline(replies, line);) lines.push_back(Json::parse(line));
  ASSERT_EQ(lines.size(), 4u) << out.str();
  EXPECT_EQ(lines[0]["ok"], true) << "a CRLF line ending is accepted";
  EXPECT_EQ(lines[1]["ok"], false);
  EXPECT_EQ(lines[2]["ok"], false) << "an empty line is answered too";
  EXPECT_EQ(lines[3]["frame"], 2);
}

TEST_F(AutomationServerTest, QuitEndsTheSessionAfterItsReply) {
  std::istringstream in("{\"cmd\":\"quit\"}\n{\"cmd\":\"state\"}\n");
  std::ostringstream out;
  EXPECT_EQ(server.Serve(in, out), 0);
  EXPECT_EQ(out.str(), "{\"ok\":true}\n");
}

TEST_F(AutomationServerTest, GameQuittingEndsTheSession) {
  server.runFrame = [](double dt) {
    Engine::RunFrame(dt);
    if (Time::frameCount == 3) Application::Quit();  // the menu's quit button
  };
  std::istringstream in("{\"cmd\":\"frames\",\"n\":10}\n{\"cmd\":\"state\"}\n");
  std::ostringstream out;
  server.Serve(in, out);
  // The quit request is held by Application, not by the server, so it is cleared before it can
  // reach another test.
  Application::ResetQuit();
  // Parsing the whole output as one value also shows that the state request got no reply, since a
  // second line would make the parse throw.
  Json reply = Json::parse(out.str());
  EXPECT_EQ(reply["frame"], 3) << "no frame runs after the game quits";
}

TEST_F(AutomationServerTest, WiredCommandReplacesTheUnavailableOne) {
  EXPECT_EQ(Error({{"cmd", "ads"}, {"ready", true}}), "not available yet");
  // Until a handler is registered, ads is a known command that refuses, unlike fly, which is
  // unknown. The handler fills in only its own field; the ok in the reply comes from the server.
  server.Register("ads", [](const RequestArgs& args, AutomationServer::Json& reply) {
    reply["ready"] = args.Bool("ready");
  });
  EXPECT_EQ(Ok({{"cmd", "ads"}, {"ready", true}})["ready"], true);
}

}  // namespace
}  // namespace sl::test
