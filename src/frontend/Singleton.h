#pragma once
// Base of components of which the game keeps one instance (the store). The first instance
// records itself in a slot per type; a later one destroys its whole object and does
// nothing else. Instance() finds or makes the instance. A recorded instance that has been
// destroyed since (with its scene, say) counts as an empty slot.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"

namespace starlift {

template <class T>
class Singleton : public sl::Component {
 public:
  /// The instance: the recorded one, else the first T of the running scene, else a new
  /// object named after T carrying a new T.
  static T& Instance() {
    if (T* live = LiveInstance()) return *live;
    sl::Scene& scene = sl::SceneManager::ActiveScene();
    if (T* found = scene.FindObjectOfType<T>()) {
      m_instance = sl::Ref<T>(found);
      return *found;
    }
    sl::GameObject& holder = scene.CreateObject(T::kTypeName);
    T& made = holder.AddComponent<T>();
    // An object made inside a scene build wakes only when the build ends.
    if (!LiveInstance()) m_instance = sl::Ref<T>(made);
    return made;
  }
  /// The recorded instance if it still lives, else nullptr.
  static T* LiveInstance() {
    T* live = m_instance.Get();
    if (live != nullptr && live->gameObject().destroyed()) return nullptr;
    return live;
  }

  /// Applied when an instance is created, before its start.
  void Awake() override {
    T* live = LiveInstance();
    if (live != nullptr && live != static_cast<T*>(this)) {
      sl::Destroy(gameObject());
      duplicate_ = true;
      return;
    }
    m_instance = sl::Ref<T>(static_cast<T*>(this));
    if (dontDestroy) {
      gameObject().SetParent(nullptr);
      // The engine replaces every object on a scene load; nothing survives one yet.
      sl::Log::Warning(std::string(T::kTypeName) +
                       ": keeping an object across scene loads is not supported; it goes with its scene");
    }
  }

  /// Whether this instance found another live one at creation and removed itself.
  bool duplicate() const { return duplicate_; }

  /// Set by the designer: detach from the parent and survive scene loads.
  bool dontDestroy = false;

 protected:
  static inline sl::Ref<T> m_instance;

 private:
  bool duplicate_ = false;
};

}  // namespace starlift
