#include "server/PostgresConnection.h"

#include <pqxx/pqxx>
#include <unordered_map>

namespace starlift::server {
namespace {

constexpr unsigned kByteaType = 17;

std::string HexBytea(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "\\x";
  out.reserve(2 + bytes.size() * 2);
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

std::string FromHexBytea(std::string_view text) {
  if (!text.starts_with("\\x")) return std::string(text);
  auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 32) - 'a' + 10; };
  std::string out;
  out.reserve((text.size() - 2) / 2);
  for (size_t i = 2; i + 1 < text.size(); i += 2)
    out.push_back(static_cast<char>(digit(text[i]) << 4 | digit(text[i + 1])));
  return out;
}

}  // namespace

struct PostgresConnection::Link {
  std::unique_ptr<pqxx::connection> connection;
  std::unique_ptr<pqxx::work> transaction;
  // Each statement is parsed and planned once per connection: its name by its text.
  std::unordered_map<std::string, std::string> prepared;

  const std::string& Prepared(const std::string& sql) {
    auto [it, fresh] = prepared.try_emplace(sql);
    if (fresh) {
      it->second = std::to_string(prepared.size());
      it->second.insert(it->second.begin(), 's');
      try {
        connection->prepare(it->second, sql);
      } catch (...) {
        prepared.erase(it);
        throw;
      }
    }
    return it->second;
  }
};

PostgresConnection::PostgresConnection(const std::string& url) : link_(std::make_unique<Link>()) {
  try {
    link_->connection = std::make_unique<pqxx::connection>(url);
    // Plans made with the values at hand: a generic plan cannot see that a board read
    // wants a few rows next to one key, and may join the whole board instead.
    pqxx::nontransaction setup(*link_->connection);
    setup.exec("SET plan_cache_mode = force_custom_plan");

  } catch (const std::exception& e) {
    throw SqlError(std::string("cannot connect to PostgreSQL: ") + e.what());
  }
}

PostgresConnection::~PostgresConnection() {
  link_->transaction.reset();
  link_->connection.reset();
}

std::vector<SqlRow> PostgresConnection::Query(const std::string& sql, const std::vector<SqlValue>& params) {
  // Every parameter goes as text (bytes in bytea's hex form); nullptr is NULL.
  std::vector<std::string> texts(params.size());
  std::vector<const char*> values(params.size(), nullptr);
  for (size_t i = 0; i < params.size(); ++i) {
    const SqlValue& v = params[i];
    switch (v.kind) {
      case SqlValue::Kind::Null: continue;
      case SqlValue::Kind::Integer: texts[i] = std::to_string(v.integer); break;
      case SqlValue::Kind::Text: texts[i] = v.text; break;
      case SqlValue::Kind::Bytes: texts[i] = HexBytea(v.text); break;
    }
    values[i] = texts[i].c_str();
  }
  try {
    pqxx::result result;
    const std::string& name = link_->Prepared(sql);
    if (link_->transaction) {
      result = link_->transaction->exec_prepared(name, pqxx::prepare::make_dynamic_params(values));
    } else {
      pqxx::nontransaction once(*link_->connection);
      result = once.exec_prepared(name, pqxx::prepare::make_dynamic_params(values));
    }
    std::vector<SqlRow> rows;
    rows.reserve(result.size());
    for (const auto& r : result) {
      SqlRow row(r.size());
      for (size_t c = 0; c < r.size(); ++c) {
        const pqxx::field field = r[static_cast<pqxx::row::size_type>(c)];
        if (field.is_null()) continue;
        std::string_view text(field.c_str(), field.size());
        row[c] = field.type() == kByteaType ? FromHexBytea(text) : std::string(text);
      }
      rows.push_back(std::move(row));
    }
    return rows;
  } catch (const pqxx::failure& e) {
    throw SqlError(std::string("postgresql: ") + e.what());
  }
}

void PostgresConnection::Begin(bool writes) {
  // Reads go without a transaction: two round trips fewer, and a board read that sees a
  // verdict land between its statements is off by that one row at most.
  if (!writes) return;
  try {
    link_->transaction = std::make_unique<pqxx::work>(*link_->connection);
  } catch (const pqxx::failure& e) {
    throw SqlError(std::string("postgresql: ") + e.what());
  }
}

void PostgresConnection::Commit() {
  auto transaction = std::move(link_->transaction);
  try {
    if (transaction) transaction->commit();
  } catch (const pqxx::failure& e) {
    throw SqlError(std::string("postgresql: ") + e.what());
  }
}

bool PostgresConnection::broken() const { return !link_->connection || !link_->connection->is_open(); }

void PostgresConnection::Rollback() {
  auto transaction = std::move(link_->transaction);
  try {
    if (transaction) transaction->abort();
  } catch (const std::exception&) {
    // A broken connection has nothing left to roll back.
  }
}

}  // namespace starlift::server
