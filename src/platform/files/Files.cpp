/*
 * Reads files whole into memory and replaces them whole on disk. Reads go through ReadBytes, which
 * checks the file it has opened and reports a status: ReadLines hands that status on, while the
 * Try functions turn a failure into nullopt. Writes go through WriteAllBytes, which fills and
 * syncs a temporary file, renames it over the target and then syncs the folder. The fsync and
 * rename used for this sit in one process-wide pair that SetDurabilityCalls can swap.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"
#include "platform/files/StorageSync.h"

namespace sl {

namespace fs = std::filesystem;

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

Files::DurabilityCalls& Calls() {
  static Files::DurabilityCalls calls{::fsync, ::rename};
  return calls;
}

// Writes all of data, riding over short writes and interrupted calls.
bool WriteFully(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    // A write may take only part of the data: if 4 of 10 bytes go out, the next round offers the
    // remaining 6. Empty data makes no call and succeeds.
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
  // EINVAL and EROFS are how a file system says it cannot sync a folder, so they pass without a
  // warning.
  if (Calls().fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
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
    // mkostemp fills in exactly six characters, so "a.json.tmp-Ab12Cd" matches for "a.json", while
    // a name with a longer ending is left alone.
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix))
      fs::remove(entry.path(), error);
  }
}

}  // namespace

bool Files::Exists(const std::string& path) {
  std::error_code error;
  // The overload with an error code returns false on failure instead of throwing.
  return fs::is_regular_file(path, error);
}

std::string Files::NotAFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0)
    return S_ISREG(info.st_mode) ? std::string()
           : S_ISDIR(info.st_mode) ? path + " is a folder, not a file"
                                   : path + " is not a plain file";
  if (errno == ENOTDIR) return path + " runs through a file, not a folder";
  // Other errors, such as a missing file or a folder that may not be entered, say nothing about
  // what is at the path; the caller meets them when it opens the file.
  return {};
}

namespace {

struct BytesRead {
  Files::ReadLinesResult::Status status = Files::ReadLinesResult::Status::Missing;
  std::string bytes;
  std::string problem;
};

// The whole file, if it is a regular file of at most maxBytes; otherwise why not.
BytesRead ReadBytes(const std::string& path, size_t maxBytes) {
  using Status = Files::ReadLinesResult::Status;
  BytesRead result;
  auto fail = [&](Status status, std::string problem) {
    result.status = status;
    result.problem = std::move(problem);
    result.bytes.clear();
    return result;
  };
  // Non-blocking, so that a named pipe in the file's place cannot hold the game up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Saved at once, because the stat() inside NotAFile can overwrite errno.
    const int error = errno;
    if (error == ENOENT) return fail(Status::Missing, path + " does not exist");
    if (std::string why = Files::NotAFile(path); !why.empty()) return fail(Status::NotAFile, why);
    return fail(Status::Unreadable, "cannot read " + path + ": " + ErrorText(error));
  }
  struct stat info {};
  // A folder can be opened read-only, so it is caught here. Asking the descriptor, not the path,
  // checks the very file that will be read even if the name is given to another meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    // The path is looked at again only for the wording. It may hold a regular file by now, hence
    // the fallback text.
    std::string why = Files::NotAFile(path);
    return fail(Status::NotAFile, why.empty() ? path + " is not a plain file" : why);
  }
  const auto tooLarge = [&](uintmax_t size) {
    return fail(Status::TooLarge, path + " holds " + std::to_string(size) +
                                      " bytes, more than the " + std::to_string(maxBytes) +
                                      " it may");
  };
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return tooLarge(static_cast<uintmax_t>(info.st_size));
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return fail(Status::Unreadable, "cannot read " + path + ": " + ErrorText(error));
    }
    if (n == 0) break;
    result.bytes.append(buffer, static_cast<size_t>(n));
    // At most one buffer (64 KiB) beyond the limit is in memory when this stops the read.
    if (result.bytes.size() > maxBytes) {  // grew since it was measured
      ::close(fd);
      return tooLarge(result.bytes.size());
    }
  }
  ::close(fd);
  result.status = Status::Read;
  return result;
}

}  // namespace

Files::ReadLinesResult Files::ReadLines(const std::string& path, size_t maxBytes) {
  BytesRead read = ReadBytes(path, maxBytes);
  ReadLinesResult result;
  result.status = read.status;
  result.problem = std::move(read.problem);
  if (read.status == ReadLinesResult::Status::Read) result.lines = SplitLines(read.bytes);
  return result;
}

std::vector<std::string> Files::ReadAllLines(const std::string& path) {
  // Missing, unreadable and empty files look alike here; TryReadAllLines tells a failed read from
  // an empty file.
  return TryReadAllLines(path).value_or(std::vector<std::string>{});
}

std::optional<std::vector<std::string>> Files::TryReadAllLines(const std::string& path) {
  std::optional<std::string> text = TryReadAllBytes(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

std::optional<std::string> Files::TryReadAllBytes(const std::string& path) {
  // The largest size_t means no limit in practice.
  BytesRead read = ReadBytes(path, std::numeric_limits<size_t>::max());
  if (read.status == ReadLinesResult::Status::Read) return std::move(read.bytes);
  if (read.status != ReadLinesResult::Status::Missing) Log::Warning("Files: " + read.problem);
  return std::nullopt;
}

std::vector<std::string> Files::SplitLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> lines;
  size_t start = 0;
  // For "a\r\nb\n", index 1 cuts "a" and skips the LF, so start is 3; index 4 cuts "b" and start
  // becomes 5, the size, so no third line follows. Two line ends in a row give an empty line.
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
    // Checked while the text is still being built, so a refused line leaves the disk untouched.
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
  if (std::string why = NotAFile(path); !why.empty()) {
    Log::Error("Files: cannot write " + path + ": " + why + "; nothing was written");
    return false;
  }
  // The new bytes go to a temporary file beside the target, reaches the disk, and only
  // then takes the target's name: rename() swaps the two in one step.
  fs::path target(path);
  // The temporary file must share the target's folder, since rename() cannot move a file between
  // file systems.
  std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  std::string temp = path + ".tmp-XXXXXX";
  // mkostemp writes the name it chose back into temp, which the rename and the clean-up use.
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    Log::Error("Files: cannot write " + path + ": " + ErrorText(errno));
    return false;
  }
  struct stat old {};
  const bool hadFile = ::stat(path.c_str(), &old) == 0;
  // mkostemp creates the file for its owner alone, so the old file's permissions are carried over.
  // The mask drops the file type: 0100644 becomes 0644.
  mode_t mode = hadFile ? (old.st_mode & 07777) : 0644;
  ::fchmod(fd, mode);

  // Stays null while all goes well; otherwise it names the first step that failed, and the later
  // ones must not replace it.
  const char* step = nullptr;
  if (!WriteFully(fd, bytes)) step = "write";
  else if (Calls().fsync(fd) != 0) step = "sync";
  // Taken before close() can change errno; it only matters when step is set.
  int error = errno;
  // close() can report a write error that came late, and then the old file must not be replaced.
  if (::close(fd) != 0 && step == nullptr) {
    step = "close";
    error = errno;
  }
  if (step == nullptr && Calls().rename(temp.c_str(), path.c_str()) != 0) {
    step = "rename";
    error = errno;
  }
  if (step != nullptr) {
    ::unlink(temp.c_str());
    Log::Error("Files: cannot write " + path + " (" + step + "): " + ErrorText(error) +
               (hadFile ? "; the old file is kept" : "; nothing was written"));
    return false;
  }
  // The new file is in place from here on, so trouble in the folder sync or the clean-up no longer
  // changes the result. The clean-up comes after the rename, when this write's own temporary name
  // is gone.
  SyncFolder(folder);
  RemoveLeftovers(target);
  StorageSync::Changed();
  return true;
}

Files::DurabilityCalls Files::SetDurabilityCalls(DurabilityCalls calls) {
  // The earlier pair is copied before it is overwritten, so a caller can put it back afterwards.
  const DurabilityCalls old = Calls();
  Calls() = calls;
  return old;
}

}  // namespace sl
