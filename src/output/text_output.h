// The text file an output writer is writing: once a write or seek has failed, nothing more
// is written and the failure's message has been shown once.
#pragma once

#include <cstdint>
#include <string>

#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "files/stream.h"

namespace volmar {

class TextOutput {
 public:
  void Begin(ByteStream& file) {
    file_ = &file;
    failed_ = false;
  }
  void End() {
    file_ = nullptr;
    failed_ = false;
  }
  ByteStream* File() const { return file_; }
  bool Failed() const { return failed_; }
  // A failure whose message was shown elsewhere.
  void MarkFailed() { failed_ = true; }
  void Fail(const char* text) {
    if (failed_) return;
    failed_ = true;
    FileMessage(text, msg::kFileError, kMbOk);
  }
  void Emit(const std::string& text) {
    if (failed_ || file_ == nullptr) return;
    if (!file_->Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) Fail(msg::kCouldNotWrite);
  }
  // One line, ended with CR LF.
  void Text(const std::string& text) { Emit(text + "\r\n"); }
  void SeekTo(std::uint32_t position) {
    if (failed_ || file_ == nullptr) return;
    if (!file_->Seek(position)) Fail(msg::kFileDoesNotExist);
  }
  void SeekEnd() {
    if (!failed_ && file_ != nullptr) SeekTo(file_->Size());
  }

 private:
  ByteStream* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace volmar
