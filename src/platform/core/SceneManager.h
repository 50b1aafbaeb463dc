#pragma once
// Scenes by build index (0 menu, 1 game, 2 game over), each built by a registered function.
// A load requested during a frame happens at its end: every object and routine of the old
// scene goes first.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Scene.h"

namespace sl {

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(int buildIndex, const std::string& name, Builder builder);
  /// Requests a load at the end of the current frame.
  static void LoadScene(int buildIndex);
  /// Replaces the active scene right away (start-up, tests, automation "load").
  static void LoadSceneNow(int buildIndex);
  /// Performs a requested load, if any (the engine's step 7).
  static void ApplyPendingLoad();
  static bool HasPendingLoad();
  /// While a load tears the old scene down (its OnDestroy calls), the build index coming
  /// next; -1 at any other time.
  static int loadingBuildIndex();
  /// The running scene; an empty one before any load.
  static Scene& ActiveScene();
  static int activeBuildIndex();
  /// Scenes built so far: it moves on with every load (a drawing loop tells a fresh scene
  /// by it).
  static int64_t loads();
  /// Drops the active scene and every registration (tests, shutdown).
  static void Reset();
};

/// Deep copy of a template into the active scene (see Scene::Instantiate).
GameObject& Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, GameObject* parent = nullptr);
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace sl
