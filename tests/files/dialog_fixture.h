// Test fixture for the file dialogs: a scene store with the file hooks, a temporary folder
// made the current one, message boxes answered from the platform's script and the save
// dialog behind the services' chooseSaveName.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "file_fixture.h"
#include "files/file_commands.h"
#include "files/file_dialogs.h"
#include "platform/dialog.h"
#include "platform/message_box.h"

namespace volmar {

class DialogFileTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    ResetDialogs();
    ResetMessageBoxes();
    // The box has no owner window, and the two masked bits are cleared before the flags reach the
    // platform's MessageBox.
    Recorded().messageBoxer = [](std::string_view text, std::string_view caption, unsigned flags) {
      return MessageBox(0, text, caption, flags & ~(kMbOwnerFocus | kMbBeepFirst));
    };
    // A string_view need not end in a null, so both are copied into strings that live until the
    // call returns.
    Recorded().saveNameChooser = [](std::string_view title, std::string_view pattern, std::string& path) {
      return ChooseSaveName(0, std::string(title).c_str(), std::string(pattern).c_str(), path);
    };
    // Footprints go before the store is replaced. A failed ASSERT_EQ here leaves only the lambda,
    // not the test.
    Recorded().sceneResetter = [] {
      DestroyAllFootprints();
      DestroyStore();
      ASSERT_EQ(CreateStore(), 0);
    };
    ResetFileContext(SceneContext());
    ResetFileContext(TitlesContext());
    // Noted before the folder changes, so that TearDown can go back.
    old_ = std::filesystem::current_path();
    // mkdtemp writes the final name over the Xs, so this must be a writable array.
    char name[] = "/tmp/volmar-dialogs-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    // Links are resolved, so that dir_ matches what current_path reports.
    dir_ = std::filesystem::canonical(name);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // Step out of the temporary folder before deleting it.
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
    ResetDialogs();
    ResetMessageBoxes();
    FileTest::TearDown();
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Put(const std::string& name, const std::string& text = "x") const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  void Folder(const std::string& name) const { std::filesystem::create_directories(dir_ / name); }
  // A missing file reads as an empty string, just like an empty one.
  std::string Contents(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static int ObjectCount() { return ListCount(kSceneListId); }
  // Needs at least one dialog shown before.
  static const ShownDialog& Last() { return ShownDialogs().back(); }

  std::filesystem::path dir_, old_;
};

}  // namespace volmar
