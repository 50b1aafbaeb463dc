// The desktop game writes its files beside the data folder itself: no download, no picker.
#include "platform/files/PlayerFiles.h"

namespace sl {

bool PlayerFiles::Offered() { return false; }

bool PlayerFiles::Download(const std::string& /*name*/, const std::string& /*bytes*/) { return false; }

void PlayerFiles::Choose(std::size_t /*maxBytes*/, ChosenFile /*chosen*/) {}

}  // namespace sl
