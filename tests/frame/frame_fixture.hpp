#pragma once
// A fresh run of the frame for each test: every area's values reset, a
// temporary folder as the program folder (current while the test runs), the
// console captured.

#include <gtest/gtest.h>

#include <optional>

#include "frame/state.hpp"
#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"
#include "services/state.hpp"

namespace quillary::frame::test {

using namespace quillary::literals;

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::reset_all_areas();
        services::state().program_dir = dir.str();
        services::state().root_dir = dir.str();
    }
    void TearDown() override { testing::reset_all_areas(); }

    // Runs `body` with the answer lines; the status of a Stop, or nullopt
    // when it returned.
    template <class Body>
    std::optional<platform::ExitStatus> run(std::vector<std::string> lines, Body body) {
        testing::ScriptedAnswers answers(std::move(lines));
        try {
            body();
        } catch (const platform::Stop& stop) {
            return stop.status;
        }
        return std::nullopt;
    }

    testing::TempDir dir;
    testing::ConsoleCapture console;
};

}  // namespace quillary::frame::test
