/*
 * Puts cameras into small scenes and checks them through the points they project. A projected
 * point has x and y of 0.5 in the middle of the picture, y growing upwards, and z as the distance
 * ahead. The last test adds cameras one by one to see which of them Main picks.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace sl {
namespace {

// Steering right moves the rocket along +X, so +X must show on the right of the picture,
// whichever way the camera is turned.
TEST(Camera, TheCamerasOwnAxesAreThePicturesRightAndUp) {
  struct Case {
    const char* name;
    Vector3 euler;
  };
  for (const Case& c :
       {Case{"looking along +Z", {0, 0, 0}}, Case{"looking up the corridor", {-90, 0, 0}},
        Case{"turned and tilted", {20, 35, 10}}}) {
    SCOPED_TRACE(c.name);
    Scene scene("camera");
    GameObject& go = scene.CreateObject("Camera");
    go.transform().localPosition = Vector3(3, -15, 2);
    go.transform().SetEulerAngles(c.euler);
    Camera& camera = go.AddComponent<Camera>();
    const Transform& t = go.transform();
    const Vector3 ahead = t.position() + t.forward() * 20.0f;

    const Vector3 centre = camera.WorldToViewportPoint(ahead, 0.5f);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.z, 20.0f, 1e-3f);
    // With a 60-degree view the picture is about 23 units high and 11.5 wide at this distance and
    // aspect. One unit to the right moves x by about 0.087, one unit up moves y by about 0.043,
    // and both clear the 0.02 margin.
    const Vector3 right = camera.WorldToViewportPoint(ahead + t.right(), 0.5f);
    EXPECT_GT(right.x, 0.52f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    const Vector3 up = camera.WorldToViewportPoint(ahead + t.up(), 0.5f);
    EXPECT_GT(up.y, 0.52f);
    EXPECT_NEAR(up.x, 0.5f, 1e-4f);
    // A point behind the camera is told by its negative z alone.
    EXPECT_LT(camera.WorldToViewportPoint(t.position() - t.forward(), 0.5f).z, 0.0f);
  }
}

TEST(Camera, WiderFieldOfViewShowsMore) {
  Scene scene("zoom");
  Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  camera.fieldOfView = 45.0f;
  const float narrow = camera.WorldToViewportPoint({0, 5, 20}, 1.0f).y;
  camera.fieldOfView = 60.0f;  // the hyper jump widens the view
  // The point lies 5 up at 20 ahead: y is about 0.80 at 45 degrees and 0.72 at 60.
  const float wide = camera.WorldToViewportPoint({0, 5, 20}, 1.0f).y;
  EXPECT_LT(wide, narrow);
  EXPECT_GT(wide, 0.5f);
}

TEST(Camera, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
  Scene scene("cameras");
  EXPECT_EQ(Camera::Main(scene), nullptr);
  Camera& off = scene.CreateObject("Off").AddComponent<Camera>();
  off.enabled = false;
  Camera& first = scene.CreateObject("First").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(scene), &first);
  GameObject& tagged = scene.CreateObject("Main");
  tagged.tag = "MainCamera";
  Camera& main = tagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(scene), &main);
  // The camera itself is still enabled; its inactive object is enough to rule it out.
  tagged.SetActive(false);
  EXPECT_EQ(Camera::Main(scene), &first);
}

}  // namespace
}  // namespace sl
