#pragma once
// What each row of the tuning shop means, beside the shop's own label and price: a bar of
// the attribute's three levels (filled up to its level) and what the next upgrade does
// ("2 → 3"; "5 · max" at the top). Follows the record the shop edits, frame by frame.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class Image;
class Text;
}  // namespace sl

namespace starlift {

class Settings;

class TuningRowDetails : public sl::Component {
  SL_COMPONENT(TuningRowDetails)
 public:
  static constexpr sl::Color32 kFilled{255, 214, 90, 255};
  static constexpr sl::Color32 kEmpty{200, 220, 255, 50};

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name (none).
  static void RegisterOperations() {}
  void Update() override;

  /// "2 → 3", or "5 · max" when there is no next level.
  static std::string NextText(float value, float next, bool atTop);

  /// One row per attribute in the shop's order: its three level segments and its line.
  struct Row {
    std::vector<sl::Ref<sl::Image>> segments;
    sl::Ref<sl::Text> next;
  };
  sl::Ref<Settings> shop;
  std::vector<Row> rows;
};

}  // namespace starlift
