#pragma once
// The Qt platform on the X display named by DISPLAY, for a whole test
// program: tests on a real display skip themselves when there is none.
#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>

#include "QtPlatform.h"

class XDisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
        qputenv("QT_QPA_PLATFORM", "xcb");
        platform_ = std::make_unique<QtPlatform>(argc_, argv_);
    }
    void TearDown() override { platform_.reset(); }
    static bool Ready() { return platform_ != nullptr; }

private:
    int argc_ = 1;
    char name_[16] = "tavrel_x_tests";
    char* argv_[2] = {name_, nullptr};
    static inline std::unique_ptr<QtPlatform> platform_;
};

// Registers the environment once per test program.
[[maybe_unused]] inline ::testing::Environment* const kXDisplay =
    ::testing::AddGlobalTestEnvironment(new XDisplayEnvironment);
