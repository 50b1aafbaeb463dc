/*
 * Builds small physics scenes for the tests in this folder and records what collides in them.
 * Spawn() makes an object with a Probe on it, and Sphere(), Box() and Body() then add its physics
 * parts. Step() runs the frames, the probes append to the shared list heard, and Count() or the
 * test itself reads that list afterwards.
 */
#pragma once
// A scene with physics wired into the frame loop; each Step() is one frame of exactly one
// 50 Hz physics step. Probe components write the contact and trigger events they hear.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace sl::test {

/// Events in the order heard: "receiver<other:trigger" or "receiver<other:collision".
inline std::vector<std::string> heard;

class Probe : public Component {
  SL_COMPONENT(Probe)
 public:
  Collision last;
  bool destroySelfOnEvent = false;
  Ref<GameObject> destroyOnEvent;

  // The event is recorded before React(), which may destroy either object from inside the handler.
  void OnCollisionEnter(const Collision& c) override {
    last = c;
    heard.push_back(gameObject().name + "<" + c.collider->gameObject().name + ":collision");
    React();
  }
  void OnTriggerEnter(Collider& other) override {
    heard.push_back(gameObject().name + "<" + other.gameObject().name + ":trigger");
    React();
  }

 private:
  void React() {
    if (destroySelfOnEvent) Destroy(gameObject());
    // Get() gives null when no object is named, and then nothing more is destroyed.
    if (GameObject* go = destroyOnEvent.Get()) Destroy(*go);
  }
};

class PhysicsFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PhysicsWorld::InstallHook();
    // The list is shared by the whole process, so events of an earlier test would otherwise be
    // counted in this one.
    heard.clear();
  }

  void Step(int n = 1) { Frames(n, 0.02); }
  PhysicsWorld& world() { return scene().System<PhysicsWorld>(); }

  GameObject& Spawn(const std::string& name, const Vector3& position) {
    GameObject& go = scene().CreateObject(name);
    go.transform().localPosition = position;
    go.AddComponent<Probe>();
    return go;
  }
  SphereCollider& Sphere(GameObject& go, float radius, bool trigger = false) {
    auto& c = go.AddComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  BoxCollider& Box(GameObject& go, const Vector3& size, bool trigger = false) {
    auto& c = go.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  Rigidbody& Body(GameObject& go, bool kinematic, float mass = 1.0f) {
    auto& rb = go.AddComponent<Rigidbody>();
    rb.isKinematic = kinematic;
    rb.mass = mass;
    return rb;
  }
  // Matches the whole string, so "wall<ball:collision" does not count "ball<wall:collision", the
  // same contact as heard by the other side.
  static int Count(const std::string& event) {
    int n = 0;
    for (const auto& e : heard) n += e == event ? 1 : 0;
    return n;
  }
};

}  // namespace sl::test
