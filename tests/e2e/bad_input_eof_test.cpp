// The end of input at every kind of prompt: a dialog, an Open-file prompt, a
// pause, a one-letter question and a number prompt. Each run ends with exit
// status 2 and a line on standard error naming what was asked, and leaves
// the book's files as they were.
#include "bad_input_support.hpp"

namespace quillary::e2e::bad_input {
namespace {

// The sample's parameter file without the lines holding `key` (none for an
// empty key), the line holding `replaced` (if given) becoming `by`.
std::string param_without(const std::string& key, const std::string& replaced = "", const std::string& by = "") {
    return example_edited("param_sample.txt", [&](std::string line) -> std::optional<std::string> {
        if (!replaced.empty() && line.find(replaced) != std::string::npos) line = by;
        if (!key.empty() && line.find(key) != std::string::npos) return {};
        return line;
    });
}

struct Case {
    const char* name;
    std::string param;                 // the book's parameter file
    std::string contents;              // its contents text
    std::vector<std::string> answers;  // "<param>" stands for the parameter file's path
    const char* waiting_for;           // what the message on standard error names
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EndOfInput : public BadInput, public ::testing::WithParamInterface<Case> {
protected:
    void run_case(const Case& c, const fs::path& folder) {
        std::vector<std::string> answers;
        for (const std::string& a : c.answers)
            answers.push_back(a == "<param>" ? (folder / "param_sample.txt").string() : a);
        run(answers);
        expect_sound();
        EXPECT_EQ(last.status, 2) << report();
        EXPECT_NE(last.err.find(std::string("ввод кончился, а программа ждала: ") + c.waiting_for), std::string::npos)
            << report();
    }
};

TEST_P(EndOfInput, EndsWithStatusTwoNamingThePrompt) {
    const Case& c = GetParam();
    const fs::path folder = book("sample", c.param, c.contents);
    // Nothing is written before the run has its answers: the contents editor
    // writes the contents once its questions are answered, not at them.
    const auto before = snapshot(folder);
    run_case(c, folder);
    EXPECT_EQ(snapshot(folder), before);
}

// A contents whose first lines continue each other: the editor asks what to
// do with the disputed line, and "pd" asks for a number of lines.
const std::vector<std::string> kContinuation = {"Введение в предмет", "и его история", "курса 5",
                                                "Глава 1 Основы 7",   "1.1 Цели 9",    "1.2 Итоги 11",
                                                "// @"};

const std::string kParam = example("param_sample.txt");
const std::string kContents = example("content_sample.txt");

INSTANTIATE_TEST_SUITE_P(
    BadInput, EndOfInput,
    ::testing::Values(
        Case{"JobDialog", kParam, kContents, {"1069", ""}, "диалог"},
        Case{"ParameterFilePrompt", kParam, kContents, job3(), "имя файла при выборе файла"},
        Case{"ContentsFilePrompt", kParam, kContents, job3() + std::vector<std::string>{"<param>"},
             "имя файла при выборе файла"},
        Case{"PauseAfterARefusal", param_without("", "shift=", " shift=abc"), kContents,
             job3() + std::vector<std::string>{"<param>"}, "пауза"},
        Case{"WebStageQuestion", param_without("", "Locate_doc=", " Locate_doc=remoute"), kContents,
             job3() + std::vector<std::string>{"<param>"}, "вопрос об этапе веб-интерфейса"},
        Case{"EditorQuestion", param_without("remove_leadering"), text_file(kContinuation),
             job3() + std::vector<std::string>{"<param>", "content_sample.txt"}, "вопрос о продолжении спорной строки"},
        Case{"EditorNumberPrompt", param_without("remove_leadering"), text_file(kContinuation),
             job3() + std::vector<std::string>{"<param>", "content_sample.txt", "pd"}, "число строк pd"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The function menu itself, before any job.
TEST_F(BadInput, EndOfInputInTheMenu) {
    run({});
    expect_sound();
    EXPECT_EQ(last.status, 2) << report();
    EXPECT_NE(last.err.find("ввод кончился, а программа ждала: диалог"), std::string::npos) << report();
}

}  // namespace
}  // namespace quillary::e2e::bad_input
