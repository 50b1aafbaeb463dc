// The whole placement record of each level for one seed: every planet, pick-up, hazard and
// battery with its template, game time, position and turn, while the rocket climbs and
// weaves for 75 seconds, then for 36 seconds after the level is retired. The templates
// here have no behaviour of their own, so the generator makes every draw of the shared
// random source: a draw made in another order, an item placed at another moment or a
// routine started in another order changes the record. Each level's record is pinned by
// its length and a 64-bit digest.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "levels/HazardFixture.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

namespace starlift::test {
namespace {

/// On every template: each copy adds one line to the record as it wakes.
class SpawnRecord : public sl::Component {
  SL_COMPONENT(SpawnRecord)
 public:
  static inline std::vector<std::string> lines;
  void Awake() override {
    const sl::Vector3 p = transform().position();
    const sl::Quaternion q = transform().rotation();
    char line[256];
    std::snprintf(line, sizeof line, "%.4f %s %.3f %.3f %.3f %.4f %.4f %.4f %.4f", sl::Time::time,
                  gameObject().name.c_str(), p.x, p.y, p.z, q.w, q.x, q.y, q.z);
    lines.emplace_back(line);
  }
};

uint64_t Digest(const std::vector<std::string>& lines) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const std::string& line : lines)
    for (const char c : line + "\n") {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  return hash;
}

constexpr float kItemWidth = 10.0f;
const char* const kPickUps[] = {"Fuel", "Shield", "HyperJump", "Booster", "Freeze"};

class LevelSequenceTest : public HazardFixture {
 protected:
  void SetUp() override {
    HazardFixture::SetUp();
    for (const char* kind : kPickUps) Plain(std::string("Prefabs/") + kind, kind, kItemWidth);
    // Planets without their behaviour, whose start-up would draw its own size and spin.
    for (int k = 1; k <= 40; ++k) {
      const std::string path = "Prefabs/planet" + std::to_string(k);
      Plain(path, path, 1.0f);
    }
    StaticPrefabs::Initialize();
    for (sl::GameObject* hazard : {StaticPrefabs::asteroid.Get(), StaticPrefabs::blackHole.Get(),
                                   StaticPrefabs::nebula.Get(), StaticPrefabs::flashlight.Get()})
      hazard->AddComponent<SpawnRecord>();
    SpawnRecord::lines.clear();
  }
  static void Plain(const std::string& path, const std::string& name, float width) {
    sl::GameObject& root = sl::Resources::CreateTemplate(path, name);
    root.AddComponent<sl::MeshRenderer>().mesh = MeshOfWidth(width);
    root.AddComponent<SpawnRecord>();
  }

  /// The rocket's course: a steady climb of 240 a second from 500 up, weaving on x and z.
  void Fly() {
    const double t = sl::Time::time;
    rocket->transform().SetPosition({static_cast<float>(40.0 * std::sin(t * 0.7)),
                                     500.0f + static_cast<float>(240.0 * t),
                                     static_cast<float>(25.0 * std::cos(t * 0.45))});
  }
  void FlyUntil(double t) {
    while (sl::Time::time < t) {
      Fly();
      Frames(1);
    }
  }
};

struct Record {
  uint8_t level;
  size_t length;
  uint64_t digest;
};

TEST_F(LevelSequenceTest, EachLevelPlacesTheSameThingsAtTheSameMomentsForOneSeed) {
  const Record records[] = {
      {0, 165, 0x744c1f8b66835894ull},  {1, 1822, 0x0d5428ec68e6d1cfull},
      {2, 2096, 0xb716823930d1e4e5ull}, {3, 2096, 0xc85ddf10afb94764ull},
      {4, 2097, 0x0b0a7e85ac3fbf8eull}, {5, 2111, 0x4ecc24b8dfb8f0c4ull},
  };
  for (const Record& r : records) {
    Restart();
    Fly();
    auto level = StartLevel(r.level);
    FlyUntil(75.0);
    level->Destroy();
    FlyUntil(111.0);
    const auto& lines = SpawnRecord::lines;
    const uint64_t digest = Digest(lines);
    if (lines.size() == r.length && digest == r.digest) continue;
    char record[64];
    std::snprintf(record, sizeof record, "{%d, %zu, 0x%016" PRIx64 "ull}", r.level, lines.size(),
                  digest);
    ADD_FAILURE() << "level " << int(r.level) << " placed another record, " << record
                  << ": its draws, moments or routine order changed. Its first placements:\n"
                  << (lines.size() > 0 ? lines[0] : "") << "\n"
                  << (lines.size() > 1 ? lines[1] : "") << "\n"
                  << (lines.size() > 2 ? lines[2] : "");
  }
}

}  // namespace
}  // namespace starlift::test
