// Byte streams over memory and over files, and the explicit-endian word helpers.
#include "files/stream.h"

#include <cerrno>
#include <optional>

#include "platform/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "files/file_messages.h"
#include "kernel/bytes.h"

namespace volmar {

namespace {
// Gives the file formats one way to read and write bytes, in memory or through a C FILE, with word
// and block helpers built on that interface. A FileStream keeps the reason for a failure as a
// number: a call such as Read clears errno, does its work and lets Failed record what went wrong,
// and WithReason later turns the number into text. The write budget here is shared by every
// FileStream; a negative value switches it off.
long g_fileWriteBudget = -1;
}

std::size_t MemoryStream::Read(std::uint8_t* to, std::size_t n) {
  if (n == 0 || position_ >= bytes_.size()) return 0;
  std::size_t k = std::min(n, bytes_.size() - position_);
  std::memcpy(to, bytes_.data() + position_, k);
  position_ += static_cast<std::uint32_t>(k);
  return k;
}

bool MemoryStream::Write(const std::uint8_t* from, std::size_t n) {
  if (failWritesAfter >= 0 && written_ + static_cast<long>(n) > failWritesAfter) return false;
  // Writing past the end fills the gap with zeros: 2 bytes at position 10 of a 4-byte stream make
  // it 12 long, with zeros in 4 to 9.
  if (bytes_.size() < position_ + n) bytes_.resize(position_ + n, 0);
  if (n) std::memcpy(bytes_.data() + position_, from, n);
  position_ += static_cast<std::uint32_t>(n);
  written_ += static_cast<long>(n);
  return true;
}

bool MemoryStream::Seek(std::uint32_t position) {
  position_ = position;
  return true;
}

bool FileStream::OpenForReading(const std::string& path) {
  Close();
  // The program's names may use either separator and any case (SHIP opens ship.sol).
  std::optional<std::string> resolved = ResolveExisting(path);
  // Without waiting: a pipe or a device would hold the program until something wrote to it.
  errno = 0;
  const int fd = ::open(resolved ? resolved->c_str() : path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failed();
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
    ::close(fd);
    return false;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file_ = fdopen(fd, "rb");
  if (file_) return true;
  // Recorded before the close, which could change errno.
  Failed();
  ::close(fd);
  return false;
}

bool FileStream::Failed() {
  // Relies on errno having been cleared before the call; a failure that sets none is reported as
  // EIO.
  error_ = errno ? errno : EIO;
  return false;
}

// Owns the descriptor from the call on: it is closed here if fdopen fails, otherwise by Close.
bool FileStream::AdoptForWriting(int fd) {
  Close();
  file_ = fdopen(fd, "wb");
  if (file_) return true;
  Failed();
  ::close(fd);
  return false;
}

bool FileStream::Close() {
  if (!file_) return true;
  errno = 0;
  bool ok = std::fflush(file_) == 0 || Failed();
  // fclose runs even after a failed flush, so the handle is released either way and the earlier
  // failure still decides the result.
  ok = (std::fclose(file_) == 0 || Failed()) && ok;
  file_ = nullptr;
  return ok;
}

std::size_t FileStream::Read(std::uint8_t* to, std::size_t n) {
  if (!file_ || n == 0) return 0;
  errno = 0;
  std::size_t k = std::fread(to, 1, n, file_);
  if (k < n && std::ferror(file_)) Failed();
  return k;
}

bool FileStream::Write(const std::uint8_t* from, std::size_t n) {
  if (!file_) return false;
  if (n == 0) return true;
  if (g_fileWriteBudget >= 0) {
    // A write that does not fit is refused whole and costs nothing: with 10 left, 12 bytes fail
    // and 10 remain.
    if (static_cast<long>(n) > g_fileWriteBudget) {
      error_ = ENOSPC;
      return false;
    }
    g_fileWriteBudget -= static_cast<long>(n);
  }
  errno = 0;
  return std::fwrite(from, 1, n, file_) == n || Failed();
}

bool FileStream::Seek(std::uint32_t position) {
  errno = 0;
  return file_ && (std::fseek(file_, static_cast<long>(position), SEEK_SET) == 0 || Failed());
}

std::uint32_t FileStream::Tell() const {
  long p = file_ ? std::ftell(file_) : -1;
  return p < 0 ? 0 : static_cast<std::uint32_t>(p);
}

std::uint64_t FileStream::Size() const {
  if (!file_) return 0;
  off_t here = ftello(file_);
  if (here < 0 || fseeko(file_, 0, SEEK_END) != 0) return 0;
  off_t end = ftello(file_);
  fseeko(file_, here, SEEK_SET);
  return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

bool FileStream::Flush() {
  errno = 0;
  // fflush hands the buffer to the system, and fsync then asks for it to reach the disk; the
  // reverse order would miss buffered bytes.
  return file_ && ((std::fflush(file_) == 0 && fsync(fileno(file_)) == 0) || Failed());
}

std::string ReasonText(int error) { return error == kNotRegularFile ? "not a regular file" : std::strerror(error); }

std::string WithReason(const char* text, int error) {
  return error > 0 ? std::string(text) + ": " + ReasonText(error) : std::string(text);
}

void FailFileWritesAfter(long bytes) { g_fileWriteBudget = bytes; }

bool ReadExact(ByteStream& s, std::uint8_t* to, std::size_t n) { return s.Read(to, n) == n; }

const char* ReadBlock(ByteStream& f, std::uint32_t at, std::vector<std::uint8_t>& to, std::uint32_t n) {
  if (!f.Seek(at)) return msg::kFileDoesNotExist;
  // Sized before reading, so the caller must bound n first, as ReadSolidFile does against Size().
  to.resize(n);
  return ReadExact(f, to.data(), n) ? nullptr : msg::kCouldNotRead;
}

bool ReadLE16(ByteStream& s, std::int16_t& v) {
  std::uint8_t b[2];
  // v keeps its old value when the stream ends early; the other word readers below do the same.
  if (!ReadExact(s, b, 2)) return false;
  v = GetLE16(b);
  return true;
}

bool ReadLE32(ByteStream& s, std::int32_t& v) {
  std::uint8_t b[4];
  if (!ReadExact(s, b, 4)) return false;
  v = static_cast<std::int32_t>(GetLEU32(b));
  return true;
}

bool ReadBE16(ByteStream& s, std::int16_t& v) {
  std::uint8_t b[2];
  if (!ReadExact(s, b, 2)) return false;
  v = GetBE16(b);
  return true;
}

bool ReadBE32(ByteStream& s, std::uint32_t& v) {
  std::uint8_t b[4];
  if (!ReadExact(s, b, 4)) return false;
  v = GetBEU32(b);
  return true;
}

bool WriteLE16(ByteStream& s, std::int32_t v) {
  std::uint8_t b[2];
  PutLE16(b, v);
  return s.Write(b, 2);
}

bool WriteLE32(ByteStream& s, std::uint32_t v) {
  std::uint8_t b[4];
  PutLEU32(b, v);
  return s.Write(b, 4);
}

}  // namespace volmar
