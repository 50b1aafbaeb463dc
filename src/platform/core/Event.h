#pragma once
// A list of handlers raised together (the rocket's level-change event and the like).
#include <functional>
#include <vector>

namespace sl {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  void Add(Handler h) { handlers_.push_back(std::move(h)); }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }
  void Invoke(Args... args) const {
    auto copy = handlers_;  // a handler may add handlers
    for (auto& h : copy) h(args...);
  }
  Event& operator+=(Handler h) { Add(std::move(h)); return *this; }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace sl
