#include "platform/files/FloatText.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace sl {

namespace {

bool ReadsBackAs(const char* text, float value) {
  // strtod is correctly rounded; narrowing the double afterwards is what a reader does.
  float back = static_cast<float>(std::strtod(text, nullptr));
  return std::memcmp(&back, &value, sizeof value) == 0;
}

}  // namespace

std::string FloatText::Format(float value) {
  char buffer[64];
  // The shortest float text is exact when read as a float, but read as a double and then
  // narrowed it can land on a tie between two floats and round the wrong way (7.038531e-26
  // does). One or two more digits always settle it; 17 is exact for the double of value.
  auto shortest = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
  *shortest.ptr = '\0';
  if (ReadsBackAs(buffer, value)) return std::string(buffer, shortest.ptr);
  for (int digits = 9; digits <= 17; ++digits) {
    auto longer = std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                std::chars_format::general, digits);
    *longer.ptr = '\0';
    if (ReadsBackAs(buffer, value)) return std::string(buffer, longer.ptr);
  }
  return std::string(buffer);
}

double FloatText::Carrier(float value) {
  return std::strtod(Format(value).c_str(), nullptr);
}

}  // namespace sl
