// What the pilot reads of a run: the planets, asteroids and black holes ahead in the order
// the scene made them (the planner adds them up in that order), the canisters, and nothing
// behind, far above or switched off; what it kept of an object from an earlier frame
// follows that object's changes.
#include <gtest/gtest.h>

#include "app/PilotSight.h"
#include "app/SightCache.h"
#include "platform/physics/SphereCollider.h"
#include "support/GameSceneFixture.h"
#include "world/AddFuel.h"
#include "world/Asteroid.h"
#include "world/Planet.h"

namespace sl::app {
namespace {

class PilotSightTest : public starlift::test::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    starlift::test::BuildRocket(scene());
  }

  GameObject& Ball(const char* name, Vector3 at, float radius) {
    GameObject& go = scene().CreateObject(name);
    go.transform().localPosition = at;
    go.AddComponent<SphereCollider>().radius = radius;
    return go;
  }
  GameObject& Planet(Vector3 at, float radius) {
    GameObject& go = Ball("Planet", at, radius);
    go.AddComponent<starlift::Planet>();
    return go;
  }
  GameObject& Asteroid(Vector3 at, float radius, Vector3 velocity) {
    GameObject& go = scene().CreateObject("Asteroid");
    go.transform().localPosition = at;
    go.AddComponent<Rigidbody>().SetVelocity(velocity);
    go.AddComponent<SphereCollider>().radius = radius;
    go.AddComponent<starlift::Asteroid>();
    return go;
  }
  GameObject& BlackHole(Vector3 at, float core, float pull) {
    GameObject& go = Ball("BlackHole", at, core);
    go.tag = "BlackHole";
    go.CreateChild("Pull").AddComponent<SphereCollider>().radius = pull;
    return go;
  }
  GameObject& Fuel(Vector3 at) {
    GameObject& go = Ball("Fuel", at, 2.0f);
    go.AddComponent<starlift::AddFuel>();
    return go;
  }

  PilotSight Read() {
    PilotSight sight;
    EXPECT_TRUE(PilotSight::Read(scene(), sight, cache));
    return sight;
  }

  SightCache cache;
};

TEST_F(PilotSightTest, SeesWhatLiesAheadInTheOrderTheSceneMadeIt) {
  Asteroid({5, 300, 0}, 2.0f, {0, -40, 0});
  Fuel({-20, 500, 10});
  Planet({40, 900, -10}, 20.0f);
  BlackHole({-60, 700, 0}, 4.0f, 30.0f);
  Asteroid({0, 1200, 8}, 3.0f, {1, -50, 0});
  // Not for the pilot: behind the rocket, beyond its look-ahead, switched off, a plain ball.
  Planet({0, -200, 0}, 20.0f);
  Asteroid({0, 5000, 0}, 2.0f, {});
  Planet({0, 400, 0}, 20.0f).SetActive(false);
  Ball("Dust", {0, 600, 0}, 1.0f);

  const PilotSight sight = Read();
  struct Expected {
    Vector3 at;
    float radius;
    Vector3 velocity;
  };
  const Expected expected[] = {
      {{5, 300, 0}, 2.0f, {0, -40, 0}},
      {{40, 900, -10}, 20.0f, {}},
      {{-60, 700, 0}, 30.0f, {}},  // the pull, not the core
      {{0, 1200, 8}, 3.0f, {1, -50, 0}},
  };
  ASSERT_EQ(sight.hazards.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(sight.hazards[i].position, expected[i].at) << i;
    EXPECT_FLOAT_EQ(sight.hazards[i].radius, expected[i].radius) << i;
    EXPECT_EQ(sight.hazards[i].velocity, expected[i].velocity) << i;
  }
  ASSERT_EQ(sight.fuelCans.size(), 1u);
  EXPECT_EQ(sight.fuelCans[0], Vector3(-20, 500, 10));
}

TEST_F(PilotSightTest, WhatItKeptFollowsTheObjectsFromFrameToFrame) {
  GameObject& planet = Planet({0, 800, 0}, 20.0f);
  GameObject& rock = Asteroid({0, 600, 0}, 2.0f, {0, -40, 0});
  ASSERT_EQ(Read().hazards.size(), 2u);

  // The planet is given a body, the rock goes and another takes its place.
  planet.AddComponent<Rigidbody>().SetVelocity({3, 0, 0});
  Destroy(rock);
  scene().RemoveDestroyed();
  Asteroid({10, 700, 0}, 4.0f, {0, -60, 0});

  const PilotSight sight = Read();
  ASSERT_EQ(sight.hazards.size(), 2u);
  EXPECT_EQ(sight.hazards[0].velocity, Vector3(3, 0, 0));
  EXPECT_EQ(sight.hazards[1].position, Vector3(10, 700, 0));
  EXPECT_FLOAT_EQ(sight.hazards[1].radius, 4.0f);
  EXPECT_EQ(sight.hazards[1].velocity, Vector3(0, -60, 0));
}

}  // namespace
}  // namespace sl::app
