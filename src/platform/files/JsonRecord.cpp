#include "platform/files/JsonRecord.h"

namespace sl {

bool JsonRecord::ParseObject(const std::string& line, nlohmann::json& object,
                             std::string& error) {
  // No exceptions: a broken line comes back as a discarded value.
  object = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (object.is_discarded()) {
    error = "not valid JSON";
    object = nullptr;
    return false;
  }
  if (!object.is_object()) {
    error = std::string("expected a JSON object, found ") + object.type_name();
    object = nullptr;
    return false;
  }
  return true;
}

}  // namespace sl
