#pragma once
// A few open connections to the store's database, handed out one at a time; the request
// threads and the verifiers share them. `Transaction` runs a piece of work in one
// transaction and rolls it back on any failure.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "server/SqlConnection.h"

namespace starlift::server {

class ConnectionPool {
 public:
  /// `url`: sqlite:PATH or postgresql://...; throws SqlError when the first connection fails.
  ConnectionPool(std::string url, size_t size);

  SqlConnection::Dialect dialect() const { return dialect_; }

  /// Runs `work` in a transaction (committed when it returns, rolled back when it throws).
  template <typename Work>
  auto Transaction(bool writes, Work&& work) {
    Lease lease(*this);
    SqlConnection& c = *lease.connection;
    c.Begin(writes);
    try {
      if constexpr (std::is_void_v<decltype(work(c))>) {
        work(c);
        c.Commit();
      } else {
        auto result = work(c);
        c.Commit();
        return result;
      }
    } catch (...) {
      c.Rollback();
      lease.Check();
      throw;
    }
  }

  static std::unique_ptr<SqlConnection> Open(const std::string& url);

 private:
  struct Lease {
    explicit Lease(ConnectionPool& pool);
    ~Lease();
    void Check();
    ConnectionPool& pool;
    std::unique_ptr<SqlConnection> connection;
  };

  std::string url_;
  SqlConnection::Dialect dialect_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  size_t missing_ = 0;  // connections to open on demand
};

}  // namespace starlift::server
