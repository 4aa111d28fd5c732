#pragma once
// Every area fresh (the book named "book"), a temporary current folder,
// captured console and answers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "params/page_mapping.hpp"
#include "params/page_tables.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"
#include "text/console.hpp"

namespace quillary::params {

using quillary::testing::stop_of;

using namespace quillary::literals;

class ParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        quillary::testing::reset_all_areas();
        book().name_base = "book";
        answers_ = std::make_unique<quillary::testing::ScriptedAnswers>(std::vector<std::string>(50, ""));
    }
    void TearDown() override { quillary::testing::reset_all_areas(); }

    // Writes UTF-8 lines as the windows-1251 parameter file param_book.txt.
    std::string write_param(const std::vector<std::string>& lines) {
        std::string content;
        for (const std::string& l : lines) content += platform::utf8_to_cp1251(l) + "\n";
        const std::string path = dir_.file("param_book.txt");
        quillary::testing::write_bytes(path, content);
        return path;
    }
    // The file's content back as UTF-8 lines.
    std::vector<std::string> read_param() {
        std::vector<std::string> out;
        std::string all = platform::cp1251_to_utf8(quillary::testing::read_bytes(dir_.file("param_book.txt")));
        std::size_t start = 0;
        for (std::size_t nl = all.find('\n'); nl != std::string::npos; nl = all.find('\n', start)) {
            out.push_back(all.substr(start, nl - start));
            start = nl + 1;
        }
        if (start < all.size()) out.push_back(all.substr(start));
        return out;
    }
    ParameterFileNames read(const std::vector<std::string>& lines) { return GET_PARAMETERS(write_param(lines)); }

    // Answers for the pauses (empty lines), replacing the default 50.
    void answers(std::size_t n) {
        answers_.reset();
        answers_ = std::make_unique<quillary::testing::ScriptedAnswers>(std::vector<std::string>(n, ""));
    }
    std::size_t pauses() const { return answers_->consumed(); }

    // True when the console shows the windows-1251 text (converted as the printer does).
    bool shown(std::string_view cp1251) const {
        std::string oem(cp1251);
        text::ANSII_OEM(oem, static_cast<int>(oem.size()));
        for (const auto& r : console_.records())
            if (r.text.find(oem) != std::string::npos) return true;
        return false;
    }
    std::string console_text() const { return console_.utf8(); }

    quillary::testing::TempDir dir_;
    quillary::testing::ConsoleCapture console_;
    std::unique_ptr<quillary::testing::ScriptedAnswers> answers_;
};

inline std::vector<PageRow> rows(std::initializer_list<PageRow> r) { return r; }

}  // namespace quillary::params
