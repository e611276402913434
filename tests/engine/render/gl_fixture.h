#pragma once
// Tests that need real GL: a headless context per test suite (SDL's offscreen driver). The suite is
// skipped, saying why, only when no context can be made on this machine.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/graphics_context.h"

namespace eng::test {

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        GraphicsOptions options;
        options.headless = true;
        options.width = 64;
        options.height = 96;
        context = GraphicsContext::Create(options, &reason);
    }
    static void TearDownTestSuite() { context.reset(); }
    void SetUp() override {
        if (!context) GTEST_SKIP() << "no headless GL context: " << reason;
    }

    static inline std::unique_ptr<GraphicsContext> context;
    static inline std::string reason;
};

}  // namespace eng::test
