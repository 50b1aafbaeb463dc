/*
 * Lends connections through Lease objects, opening them only when needed. Idle connections, leased
 * ones and missing_ together make up the pool's size, and mutex_ guards the first and last of
 * these.
 */
#include "server/ConnectionPool.h"

#include <algorithm>

#include "server/PostgresConnection.h"
#include "server/SqliteConnection.h"

namespace starlift::server {

std::unique_ptr<SqlConnection> ConnectionPool::Open(const std::string& url) {
  if (url.starts_with("sqlite:")) return std::make_unique<SqliteConnection>(url.substr(7));
  if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
    return std::make_unique<PostgresConnection>(url);
  throw SqlError("the database must be sqlite:PATH or postgresql://...");
}

ConnectionPool::ConnectionPool(std::string url, size_t size) : url_(std::move(url)) {
  idle_.push_back(Open(url_));
  dialect_ = idle_.back()->dialect();
  // SQLite's connections share the file's pages (mapped) and take turns to write: a few
  // serve any number of request threads.
  if (dialect_ == SqlConnection::Dialect::Sqlite) size = std::min<size_t>(size, 8);
  // The first connection is already open, so the pool holds at least one even for size 0.
  missing_ = size > 1 ? size - 1 : 0;
}

ConnectionPool::Lease::Lease(ConnectionPool& owner) : pool(owner) {
  std::unique_lock lock(pool.mutex_);
  pool.returned_.wait(lock, [&] { return !pool.idle_.empty() || pool.missing_ > 0; });
  if (!pool.idle_.empty()) {
    connection = std::move(pool.idle_.back());
    pool.idle_.pop_back();
    return;
  }
  --pool.missing_;
  // Opening can be slow, so others may use the pool meanwhile.
  lock.unlock();
  try {
    connection = Open(pool.url_);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the reserved place is given back
    // here and a waiter woken.
    std::lock_guard relock(pool.mutex_);
    ++pool.missing_;
    pool.returned_.notify_one();
    throw;
  }
}

void ConnectionPool::Lease::Check() {
  // An empty lease makes the destructor count the place as missing.
  if (connection && connection->broken()) connection.reset();
}

ConnectionPool::Lease::~Lease() {
  std::lock_guard lock(pool.mutex_);
  if (connection) {
    pool.idle_.push_back(std::move(connection));
  } else {
    ++pool.missing_;  // dropped as broken: the next lease opens a fresh one
  }
  pool.returned_.notify_one();
}

}  // namespace starlift::server
