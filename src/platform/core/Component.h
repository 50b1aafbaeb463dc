#pragma once
// A behaviour or data attached to a GameObject. Subclasses declare SL_COMPONENT(Type) and
// list their fields in Reflect(). Copies (template instancing) use the copy constructor,
// so every field of a component must be copyable; references are then re-pointed.
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace sl {

class GameObject;
class Transform;
class Scene;
struct Collision;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);  // copies `enabled`, not the owner or state
  Component& operator=(const Component&) = delete;
  ~Component() override;

  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  /// Lists the fields, in declaration order.
  virtual void Reflect(FieldVisitor& /*v*/) {}

  // Lifecycle, called by the engine (see docs/ARCHITECTURE.md for the frame order).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// Which of Update and FixedUpdate the class overrides: the scene ticks a component only
  /// for those. SL_COMPONENT works it out; a class without it is ticked for both.
  enum Tick : unsigned { kTickUpdate = 1u, kTickFixedUpdate = 2u };
  virtual unsigned TickMask() const { return kTickUpdate | kTickFixedUpdate; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  /// Starts a routine hosted by this component (its body already ran to its first wait).
  void StartRoutine(Routine routine);
  /// Ends every routine this component hosts.
  void StopAllRoutines();

  /// Switches `enabled` and sends OnEnable / OnDisable when that changes what runs.
  void SetEnabled(bool value);

  bool enabled = true;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;  // the owner outlives its components
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable sent without a matching OnDisable
};

}  // namespace sl

/// Declares the type name, the copy used by templates and the ticks the class needs (a
/// member inherited from Component has the type `void (Component::*)()`).
#define SL_COMPONENT(Type)                                                          \
 public:                                                                            \
  [[maybe_unused]] static constexpr const char* kTypeName = #Type;                  \
  const char* TypeName() const override { return #Type; }                           \
  std::unique_ptr<::sl::Component> Clone() const override {                         \
    return std::make_unique<Type>(*this);                                           \
  }                                                                                 \
  unsigned TickMask() const override {                                              \
    using Inherited = void (::sl::Component::*)();                                  \
    return (std::is_same_v<decltype(&Type::Update), Inherited> ? 0u : kTickUpdate) | \
           (std::is_same_v<decltype(&Type::FixedUpdate), Inherited> ? 0u            \
                                                                    : kTickFixedUpdate); \
  }
