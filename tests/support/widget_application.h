// Widgets need a QApplication, made before anything in the test program makes a plain
// QGuiApplication for drawing text, whatever order the tests run in. It goes before the
// program ends, while Qt's own globals are still there. Register it once per test file:
//   const auto* const kApp = ::testing::AddGlobalTestEnvironment(new WidgetApplication);
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace volmar {

class WidgetApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "volmar-test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

}  // namespace volmar
