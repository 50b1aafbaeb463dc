#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace sl {

namespace fs = std::filesystem;

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// Writes all of data, riding over short writes and interrupted calls.
bool WriteFully(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the file is
// already in place by then, so that is only worth a warning.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
    Log::Warning("Files: could not sync folder " + folder + ": " + ErrorText(errno));
  ::close(fd);
}

// Temporary files of earlier writes that died before their rename.
void RemoveLeftovers(const fs::path& target) {
  std::string prefix = target.filename().string() + ".tmp-";
  std::error_code error;
  fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix))
      fs::remove(entry.path(), error);
  }
}

}  // namespace

bool Files::Exists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::vector<std::string> Files::ReadAllLines(const std::string& path) {
  return TryReadAllLines(path).value_or(std::vector<std::string>{});
}

std::optional<std::vector<std::string>> Files::TryReadAllLines(const std::string& path) {
  std::optional<std::string> text = TryReadAllBytes(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

std::optional<std::string> Files::TryReadAllBytes(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    if (errno != ENOENT)
      Log::Warning("Files: cannot read " + path + ": " + ErrorText(errno));
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  bool failed = std::ferror(file) != 0;
  int readError = errno;
  std::fclose(file);
  if (failed) {
    Log::Warning("Files: cannot read " + path + ": " + ErrorText(readError));
    return std::nullopt;
  }
  return bytes;
}

std::vector<std::string> Files::SplitLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool Files::WriteAllLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) {
      Log::Error("Files: not writing " + path + ": a line holds a line break");
      return false;
    }
    text += line;
    text += '\n';
  }
  return WriteAllBytes(path, text);
}

bool Files::WriteAllBytes(const std::string& path, std::string_view bytes) {
  // The new bytes go to a temporary file beside the target, reaches the disk, and only
  // then takes the target's name: rename() swaps the two in one step.
  fs::path target(path);
  std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  std::string temp = path + ".tmp-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    Log::Error("Files: cannot write " + path + ": " + ErrorText(errno));
    return false;
  }
  struct stat old {};
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  ::fchmod(fd, mode);

  const char* step = nullptr;
  if (!WriteFully(fd, bytes)) step = "write";
  else if (::fsync(fd) != 0) step = "sync";
  int error = errno;
  if (::close(fd) != 0 && step == nullptr) {
    step = "close";
    error = errno;
  }
  if (step == nullptr && ::rename(temp.c_str(), path.c_str()) != 0) {
    step = "rename";
    error = errno;
  }
  if (step != nullptr) {
    ::unlink(temp.c_str());
    Log::Error("Files: cannot write " + path + " (" + step + "): " + ErrorText(error) +
               "; the old file is kept");
    return false;
  }
  SyncFolder(folder);
  RemoveLeftovers(target);
  return true;
}

}  // namespace sl
