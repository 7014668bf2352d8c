// One Qt platform, offscreen, for a whole test program.
#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>

#include "QtPlatform.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A platform already chosen in the environment is kept; only an unset or empty variable
        // gets offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        platform_ = std::make_unique<QtPlatform>(argc_, argv_);
    }
    void TearDown() override { platform_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "tavrel_tests";
    // One writable program name, null-terminated, as a program's own arguments would be.
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QtPlatform> platform_;
};

// Registered during static initialisation; gtest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
