// Byte streams for the scene files: one interface over a real file and over a memory buffer,
// so that every format reads and writes the same way in the program and in its tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace volmar {

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Reads up to n bytes at the position; returns how many arrived (fewer at the end).
  virtual std::size_t Read(std::uint8_t* to, std::size_t n) = 0;
  // Writes all n bytes or reports failure.
  virtual bool Write(const std::uint8_t* from, std::size_t n) = 0;
  virtual bool Seek(std::uint32_t position) = 0;
  virtual std::uint32_t Tell() const = 0;
  // Bytes in the stream (64-bit: a file may be larger than any offset in it); checked
  // before anything is read.
  virtual std::uint64_t Size() const = 0;
  virtual bool Flush() { return true; }
  // The system's reason (an errno value) for the last failed operation; 0 when there is
  // none, as for a read that found the end of the data.
  virtual int Error() const { return 0; }
};

// A stream over a byte vector. Writes past the end extend it; `failWritesAfter` makes every
// write fail once that many bytes have been written in all (-1: never), for testing a full disk.
class MemoryStream : public ByteStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(std::uint8_t* to, std::size_t n) override;
  bool Write(const std::uint8_t* from, std::size_t n) override;
  bool Seek(std::uint32_t position) override;
  std::uint32_t Tell() const override { return position_; }
  std::uint64_t Size() const override { return bytes_.size(); }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  long failWritesAfter = -1;

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint32_t position_ = 0;
  long written_ = 0;
};

// A stream over a file on disk.
class FileStream : public ByteStream {
 public:
  FileStream() = default;
  ~FileStream() override { Close(); }
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // Opens a regular file; a folder fails with EISDIR and a pipe or device, at once, with
  // kNotRegularFile.
  bool OpenForReading(const std::string& path);
  // Takes over an already created file descriptor, open for writing.
  bool AdoptForWriting(int fd);
  bool IsOpen() const { return file_ != nullptr; }
  // Flushes and closes; false when buffered bytes could not reach the disk.
  bool Close();

  std::size_t Read(std::uint8_t* to, std::size_t n) override;
  bool Write(const std::uint8_t* from, std::size_t n) override;
  bool Seek(std::uint32_t position) override;
  std::uint32_t Tell() const override;
  std::uint64_t Size() const override;
  bool Flush() override;
  int Error() const override { return error_; }

 private:
  bool Failed();  // notes errno (at least EIO) and returns false
  std::FILE* file_ = nullptr;
  int error_ = 0;
};

// Test control for file streams: every write fails as on a full disk (ENOSPC) once this many
// bytes have been written through file streams from now on (-1: off).
void FailFileWritesAfter(long bytes);

// The error of a file that opens but is no file to read (a pipe, a device): it has no errno.
constexpr int kNotRegularFile = 0x10000;
// The system's reason for an error, or "not a regular file".
std::string ReasonText(int error);
// A message with the system's reason after it: "Could not write file: No space left on
// device"; the message alone when there is no reason.
std::string WithReason(const char* text, int error);

// Reads n bytes at `at` into `to` (resized to n); nullptr, or the message of what went
// wrong ("File does not exist" for the seek, "Could not read file" for the read).
const char* ReadBlock(ByteStream& f, std::uint32_t at, std::vector<std::uint8_t>& to, std::uint32_t n);

// Reads exactly n bytes; false when the stream ends first.
bool ReadExact(ByteStream& s, std::uint8_t* to, std::size_t n);

// Explicit-endian words on a stream.
bool ReadLE16(ByteStream& s, std::int16_t& v);
bool ReadLE32(ByteStream& s, std::int32_t& v);
bool ReadBE16(ByteStream& s, std::int16_t& v);
bool ReadBE32(ByteStream& s, std::uint32_t& v);
bool WriteLE16(ByteStream& s, std::int32_t v);
bool WriteLE32(ByteStream& s, std::uint32_t v);

}  // namespace volmar
