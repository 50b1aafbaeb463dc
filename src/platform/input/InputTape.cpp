/*
 * Compares events and tape items field by field, including fields that an item's type or kind does
 * not use, so those must match too.
 */
#include "platform/input/InputTape.h"

namespace sl {

bool operator==(const InputEvent& a, const InputEvent& b) {
  return a.type == b.type && a.pointerId == b.pointerId && a.position == b.position &&
         a.screenSize == b.screenSize && a.key == b.key && a.stick == b.stick && a.device == b.device;
}

bool TapeItem::operator==(const TapeItem& other) const {
  return kind == other.kind && event == other.event && path == other.path && value == other.value;
}

}  // namespace sl
