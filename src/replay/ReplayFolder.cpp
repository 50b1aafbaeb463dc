/*
 * Joins the folder and file names into the full paths of the two recordings.
 */
#include "replay/ReplayFolder.h"

#include "platform/files/DataFolder.h"

namespace starlift {

std::string ReplayFolder::LastPath() { return sl::DataFolder::Join(std::string(kFolder) + "/" + kLast); }

std::string ReplayFolder::BestPath() { return sl::DataFolder::Join(std::string(kFolder) + "/" + kBest); }

}  // namespace starlift
