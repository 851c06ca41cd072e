/*
 * Reads and writes whole files through POSIX calls, turning system errors into phrases for the
 * caller. ReadFile inspects the descriptor it has already opened, so the checks and the reads
 * concern the same file. WriteFileAtomically completes a sibling temporary file before renaming it
 * into place. Both keep their descriptor in an Fd, which closes it on early returns.
 */
#include "platform/io/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh::io {

namespace {
std::string Reason(int err) { return std::strerror(err); }

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

std::string SizeText(size_t bytes) {
  // Only exact multiples take the larger unit, so a limit is never rounded: 67108864 gives 64 MiB,
  // but 1536 stays 1536 bytes.
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileText ReadFile(const std::string& path, size_t maxBytes) {
  FileText r;
  // Opened without blocking so a FIFO cannot hold the game; checked before anything is read.
  Fd f;
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (f.fd < 0) {
    const int err = errno;
    r.error = err == ENOENT ? "is missing" : err == ENAMETOOLONG ? "has a path that is too long" : "cannot be opened (" + Reason(err) + ")";
    return r;
  }
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) {
    r.error = "cannot be read (" + Reason(errno) + ")";
    return r;
  }
  if (S_ISDIR(st.st_mode)) {
    r.error = "is a folder, not a file";
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.error = "is not a regular file";
    return r;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    r.error = "is larger than " + SizeText(maxBytes);
    return r;
  }
  // The size is only a hint for the buffer; the loop reads until end of file and counts for
  // itself.
  r.text.reserve(static_cast<size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(f.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = "cannot be read (" + Reason(errno) + ")";
      r.text.clear();
      return r;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (r.text.size() + static_cast<size_t>(n) > maxBytes) {
      r.error = "is larger than " + SizeText(maxBytes);
      r.text.clear();
      return r;
    }
    r.text.append(buf, static_cast<size_t>(n));
  }
  r.ok = true;
  return r;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const std::string tmp = path + ".tmp";
  Fd f;
  f.fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (f.fd < 0) return fail("cannot create " + tmp + " (" + Reason(errno) + ")");
  size_t done = 0;
  // write may take only part: if 60 of 100 bytes go out, the next pass offers the 40 from offset
  // 60.
  while (done < bytes.size()) {
    const ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The reason is saved before unlink, which may set errno itself.
      const std::string why = Reason(errno);
      ::unlink(tmp.c_str());
      return fail("cannot write " + tmp + " (" + why + ")");
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(f.fd) != 0) {
    const std::string why = Reason(errno);
    ::unlink(tmp.c_str());
    return fail("cannot flush " + tmp + " (" + why + ")");
  }
  // The number leaves the Fd before close, so the destructor cannot close it a second time;
  // closing by hand lets a late write error be reported.
  const int fd = f.fd;
  f.fd = -1;
  if (::close(fd) != 0) {
    const std::string why = Reason(errno);
    ::unlink(tmp.c_str());
    return fail("cannot close " + tmp + " (" + why + ")");
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const std::string why = Reason(errno);
    ::unlink(tmp.c_str());
    return fail("cannot replace " + path + " (" + why + ")");
  }
  return true;
}

}  // namespace rh::io
