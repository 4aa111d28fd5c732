#pragma once
// A temporary current folder, captured console and scripted answers for the
// text jobs 4 and 5; lines are written and compared in UTF-8.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/state.hpp"
#include "text_jobs/state.hpp"
#include "text_jobs/text_job_files.hpp"
#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::text_jobs::test {

using quillary::testing::stop_of;

namespace fs = std::filesystem;

inline std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }
inline std::string u(std::string_view cp1251) { return platform::cp1251_to_utf8(cp1251); }

class TextJobsTest : public ::testing::Test {
protected:
    void SetUp() override {
        quillary::testing::reset_all_areas();
        answers({});
    }
    void TearDown() override { quillary::testing::reset_all_areas(); }

    // Feeds the answers (UTF-8) to the input channel.
    void answers(std::vector<std::string> lines) {
        answers_.reset();
        answers_ = std::make_unique<quillary::testing::ScriptedAnswers>(std::move(lines));
    }
    std::size_t consumed() const { return answers_ ? answers_->consumed() : 0; }


    // Writes UTF-8 lines as a windows-1251 file (each ended with "\n").
    std::string write_lines(const std::string& name, const std::vector<std::string>& lines) {
        std::string content;
        for (const std::string& l : lines) content += w(l) + "\n";
        const std::string path = dir_.file(name);
        quillary::testing::write_bytes(path, content);
        return path;
    }
    // A file's records back in UTF-8.
    std::vector<std::string> lines_of(const fs::path& path) const {
        std::vector<std::string> out;
        for (const std::string& r : read_text_records(path.string())) out.push_back(u(r));
        return out;
    }
    // How many console records hold the text (UTF-8).
    int shown(std::string_view utf8) const {
        const std::string oem = platform::utf8_to_cp866(utf8);
        int n = 0;
        for (const auto& r : console_.records())
            if (r.text.find(oem) != std::string::npos) ++n;
        return n;
    }

    // True when the console shows the text (UTF-8), also where the printer
    // wrapped it at 78 characters.
    bool said(std::string_view utf8) const {
        std::string joined;
        for (const auto& r : console_.records()) {
            if (r.text.size() == 79 && r.text.front() == ' ') joined += r.text.substr(1);
            else joined += r.text + "\n";
        }
        return joined.find(platform::utf8_to_cp866(utf8)) != std::string::npos;
    }

    quillary::testing::TempDir dir_;
    quillary::testing::ConsoleCapture console_;
    std::unique_ptr<quillary::testing::ScriptedAnswers> answers_;
};

}  // namespace quillary::text_jobs::test
