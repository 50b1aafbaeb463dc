// What the server does for a browser and against a flood: the site beside the API with its
// files' types and compression, nothing outside its folder, and the rate limits' 429s.
#include <gtest/gtest.h>

#include "server/ServerHarness.h"
#include "server/StaticSite.h"
#include "support/RunProgram.h"

namespace starlift::server::test {
namespace {

TEST(ServingTest, TheSiteIsServedBesideTheApiCompressedAndNothingOutsideIt) {
  sl::test::TempFolder folder;
  const std::string site = folder.Join("site");
  std::filesystem::create_directories(site + "/sub");
  // The bytes repeat 0 to 6, so gzip has much to shrink, and the zeros among them would show up a
  // body cut at a NUL.
  std::string wasm(20000, '\0');
  for (size_t i = 0; i < wasm.size(); ++i) wasm[i] = static_cast<char>(i % 7);
  sl::test::TempFolder::WriteBytes(site + "/index.html", "<!doctype html><title>Starlift</title>");
  sl::test::TempFolder::WriteBytes(site + "/starlift.wasm", wasm);
  sl::test::TempFolder::WriteBytes(site + "/sub/page.js", "console.log(1)");
  // It lies beside the site folder, one step above the served root, so a path that climbs out
  // would reach a real file.
  sl::test::TempFolder::WriteBytes(folder.Join("secret.txt"), "not for the web");
  std::vector<std::string> args = ServerArgs("sqlite:" + folder.Join("boards.sqlite3"), 0);
  args.insert(args.end(), {"--site", site});
  ServerProcess server(args, folder.Join("server.log"));

  const Reply index = server.Get("/");
  EXPECT_EQ(index.status, 200);
  EXPECT_EQ(index.contentType, "text/html; charset=utf-8");
  EXPECT_NE(index.body.find("Starlift"), std::string::npos);
  EXPECT_EQ(server.Get("/sub/page.js").contentType, "text/javascript; charset=utf-8");

  const Reply plain = server.Get("/starlift.wasm");
  EXPECT_EQ(plain.contentType, "application/wasm");
  EXPECT_EQ(plain.body, wasm);
  EXPECT_EQ(plain.contentEncoding, "");
  const Reply packed = server.Get("/starlift.wasm", "gzip, deflate");
  EXPECT_EQ(packed.contentType, "application/wasm");
  EXPECT_EQ(packed.contentEncoding, "gzip");
  EXPECT_LT(packed.body.size(), wasm.size() / 4);
  // Equal bytes mean the client hands over the body still packed; packing the same input twice
  // must give the same output.
  EXPECT_EQ(packed.body, StaticSite::Gzip(wasm));

  // The second path enters sub, returns to the site and then leaves it; the third writes the dots
  // as %2e. The last stays inside but names no file, so an escape and a plain miss get the same
  // 404.
  for (const char* outside : {"/../secret.txt", "/sub/../../secret.txt", "/%2e%2e/secret.txt", "/missing.js"})
    EXPECT_EQ(server.Get(outside).status, 404) << outside;
  EXPECT_EQ(server.Get("/api/v1").contentType, "application/json");
}

// Two limits are set so low that they barely refill during the test: a run comes back after 60 s,
// a request after 100 s (1 / 0.01). The player's burst of 2 is used up first, then the address's
// burst of 8.
TEST(ServingTest, APlayerOrAnAddressOverItsRateGets429WithRetryAfter) {
  sl::test::TempFolder folder;
  ServerProcess server({"--listen", "127.0.0.1:0", "--database", "sqlite:" + folder.Join("b.sqlite3"), "--verifiers",
                        "0", "--runs-per-minute", "1", "--run-burst", "2", "--requests-per-second", "0.01",
                        "--request-burst", "8"},
                       folder.Join("server.log"));
  const Player player = NewPlayer(server, "Flood");
  std::vector<int> runs;
  for (int seed : {5, 6, 7}) runs.push_back(SendRun(server, player, FlownRecording(seed)).status);
  EXPECT_EQ(runs, (std::vector<int>{202, 202, 429}));
  const Reply limited = SendRun(server, player, FlownRecording(8));
  EXPECT_EQ(limited.status, 429);
  // A missing header counts as 0 and fails the check; std::stoi would throw on an empty string.
  EXPECT_GE(std::stoi(limited.retryAfter.empty() ? "0" : limited.retryAfter), 1);
  // The address's own bucket (8 requests) is empty now, whatever the path.
  for (int i = 0; i < 3; ++i) server.Get("/api/v1");
  // NewPlayer, four runs and three gets make at least eight requests, so this one finds the bucket
  // empty.
  const Reply flooded = server.Get("/api/v1/boards/world");
  EXPECT_EQ(flooded.status, 429);
  EXPECT_GE(std::stoi(flooded.retryAfter.empty() ? "0" : flooded.retryAfter), 1);
}

TEST(ServingTest, ABadCommandLineIsOneLineAndStatusTwo) {
  const std::string server = STARLIFT_SERVER_BINARY;
  struct Case {
    std::string args;
    std::string says;
  };
  const Case cases[] = {
      {"--bogus", "--bogus"},
      {"--listen 127.0.0.1", "HOST:PORT"},
      {"--database mysql://x", "sqlite:PATH or postgresql://"},
      {"verify", "verify needs --database"},
      {"--verifiers lots", "--verifiers"},
  };
  // The order of the redirections matters: stderr first takes over the old stdout, then stdout
  // goes to /dev/null, so only stderr's lines are counted.
  for (const Case& c : cases) {
    // stderr is what a person reads: the shell hands it over as stdout here.
    const auto outcome = sl::test::RunProgram("/bin/sh", "-c \"'" + server + "' " + c.args + " 2>&1 >/dev/null\"");
    EXPECT_EQ(outcome.status, 2) << c.args;
    // ASSERT leaves the test here, since lines[0] below needs a line to exist.
    ASSERT_EQ(outcome.lines.size(), 1u) << c.args;
    EXPECT_NE(outcome.lines[0].find(c.says), std::string::npos) << c.args << ": " << outcome.lines[0];
  }
  EXPECT_EQ(sl::test::RunProgram(server, "--help").status, 0);
}

}  // namespace
}  // namespace starlift::server::test
