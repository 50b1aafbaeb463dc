#pragma once
// The HTTP API at /api/v1 (docs/server.md), and the site at / when there is one: JSON
// bodies, errors as {"error":"..."} with their status, bounded bodies and headers,
// timeouts for slow clients, and token-bucket limits per address and per player.
#include <memory>
#include <string>

#include "server/BoardStore.h"
#include "server/ServerOptions.h"
#include "server/StaticSite.h"
#include "server/TokenBuckets.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace starlift::server {

class Verifiers;

class BoardApi {
 public:
  /// A recording larger than this is refused (413).
  static constexpr size_t kMaxRecordingBytes = 256 * 1024;

  BoardApi(BoardStore& store, Verifiers* verifiers, const ServerOptions& options);
  ~BoardApi();

  /// Binds the address; false (logged) when it cannot. Port 0 picks a free one.
  bool Bind(const std::string& host, int port);
  int port() const { return port_; }
  /// Serves until Stop().
  void Serve();
  void Stop();

 private:
  void Route();
  std::string AddressOf(const httplib::Request& request) const;
  std::optional<std::string> Authorized(const httplib::Request& request);

  void Info(httplib::Response& response);
  void NewPlayer(const httplib::Request& request, httplib::Response& response);
  void RenamePlayer(const httplib::Request& request, httplib::Response& response);
  void SubmitRun(const httplib::Request& request, httplib::Response& response);
  void RunStatus(const httplib::Request& request, httplib::Response& response);
  void RunReplay(const httplib::Request& request, httplib::Response& response);
  void Board(const httplib::Request& request, httplib::Response& response, const std::string& board);
  void Daily(httplib::Response& response);
  void SiteFile(const httplib::Request& request, httplib::Response& response);

  BoardStore& store_;
  Verifiers* verifiers_;
  ServerOptions options_;
  std::unique_ptr<httplib::Server> http_;
  std::unique_ptr<StaticSite> site_;
  TokenBuckets perAddress_;
  TokenBuckets newPlayers_;
  TokenBuckets perPlayer_;
  int port_ = 0;
};

}  // namespace starlift::server
