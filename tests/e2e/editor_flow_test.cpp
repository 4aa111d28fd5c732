// The contents editing of jobs 2 and 3 through the real quillary binary: a
// text that asks only for its editing ("// only_edit_text") ends the run
// normally once the edited text has replaced the contents file.
#include "bad_input_support.hpp"

namespace quillary::e2e::bad_input {
namespace {

std::vector<std::string> records(const fs::path& file) {
    std::vector<std::string> out;
    const std::string bytes = testing::read_bytes(file);
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(platform::cp1251_to_utf8(line));
        from = end + 1;
    }
    return out;
}

std::string without_marker(const std::string& param) {
    std::string out;
    std::size_t from = 0;
    while (from < param.size()) {
        std::size_t end = param.find('\n', from);
        if (end == std::string::npos) end = param.size();
        const std::string line = param.substr(from, end - from);
        if (line.find("remove_leadering") == std::string::npos) out += line + "\n";
        from = end + 1;
    }
    return out;
}

using ContentsEditing = BadInput;

TEST_F(ContentsEditing, OnlyEditTextEndsTheRunNormallyAfterTheEditedTextIsWritten) {
    const fs::path folder =
        book("sample", without_marker(example("param_sample.txt")),
             text_file({"<h4>ОГЛАВЛЕНИЕ</h4>", "// only_edit_text", "Глава 1 Основы теории", "графов 5", "1.1 Цели 7",
                        "1.2 Итоги 9", "// @"}));
    // The merge question ("y" joins the heading's two lines), then the pauses.
    run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt", "y"} +
        empties(6));
    expect_sound();
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said("----ONLY PRE-PROCESSING TABLE OF CONTENTS. continue S t o p -----")) << report();
    EXPECT_EQ(records(folder / "content_sample.txt"),
              (std::vector<std::string>{"<h4>ОГЛАВЛЕНИЕ</h4>", "// only_edit_text", "Глава 1. Основы теории графов 5",
                                        "1.1 Цели 7", "1.2 Итоги 9", "// @"}));
    const std::vector<std::string> param = records(folder / "param_sample.txt");
    EXPECT_NE(std::find(param.begin(), param.end(), "remove_leadering=yes"), param.end());
    // Nothing was built: the run ended after the editing.
    for (const auto& e : fs::directory_iterator(folder)) {
        EXPECT_FALSE(e.path().filename().string().starts_with("R_")) << e.path();
        EXPECT_NE(e.path().filename(), "bookmarks.htm");
        EXPECT_NE(e.path().filename(), "content.txt");
    }
}

// Addresses written with backslashes, as a text made on Windows has them, in
// a command line and in a link line: removing the dot leaders keeps each whole.
TEST_F(ContentsEditing, AddressesWithBackslashesStayWholeWhenTheDotLeadersGo) {
    const fs::path folder =
        book("sample", without_marker(example("param_sample.txt")),
             text_file({"<h4>ОГЛАВЛЕНИЕ</h4>", "// only_edit_text",
                        "// Link_to_Catalog=..\\..\\Catalog\\Catalog_Library.djvu", "1.1 Цели ........ 7",
                        "<a href=\"..\\notes\\ch1..htm\">Примечания</a> ........ 9", "// @"}));
    run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt"} + empties(6));
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_EQ(records(folder / "content_sample.txt"),
              (std::vector<std::string>{"<h4>ОГЛАВЛЕНИЕ</h4>", "// only_edit_text",
                                        "// Link_to_Catalog=..\\..\\Catalog\\Catalog_Library.djvu", "1.1 Цели 7",
                                        "<a href=\"..\\notes\\ch1..htm\">Примечания</a> 9", "// @"}))
        << report();
}

// A chain of lines between a numbered heading without a page and a line with
// its page: the user's split choice holds in the text the run writes back (the
// joining pass after the question used to join it all again).
TEST_F(ContentsEditing, TheUsersChainSplitHoldsInTheWrittenText) {
    struct Case {
        std::vector<std::string> answers;  // the variant and its q1
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"3", "1"}, {"1 Основы теории", "графов и сетей 5"}},
        {{"1", "1"}, {"1 Основы", "графов и сетей 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers[0]);
        fs::remove_all(books / "sample");
        const fs::path folder =
            book("sample", without_marker(example("param_sample.txt")),
                 text_file({"<h4>ОГЛАВЛЕНИЕ</h4>", "// only_edit_text", "1 Основы", "теории", "графов", "и сетей 5",
                            "2 Методы 12", "// @"}));
        // The pause before the question, the answers, then the pauses to the end.
        run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt", ""} +
            c.answers + empties(6));
        expect_sound();
        EXPECT_EQ(last.status, 0) << report();
        std::vector<std::string> expected = {"<h4>ОГЛАВЛЕНИЕ</h4>", "// only_edit_text"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.insert(expected.end(), {"2 Методы 12", "// @"});
        EXPECT_EQ(records(folder / "content_sample.txt"), expected) << report();
    }
}

// A numbered heading without its page, followed by two lines of which the
// second has the page and no structure line after them, is asked nothing; the
// merge question on the two lines then decides them, and "n" holds in the
// text the run writes back (the joining pass must not join the three).
TEST_F(ContentsEditing, TheMergeAnswerOnTheLinesAfterAnUnaskedHeadingHolds) {
    struct Case {
        const char* answer;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"n", {"1.2 Основы", "общей теории", "графов 7"}},
        // "y": the heading's wrapped lines are joined whole, as the pass joins them.
        {"y", {"1.2 Основы общей теории графов 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        fs::remove_all(books / "sample");
        const fs::path folder =
            book("sample", without_marker(example("param_sample.txt")),
                 text_file({"<h4>ОГЛАВЛЕНИЕ</h4>", "// only_edit_text", "1.1 Цели 5", "1.2 Основы", "общей теории",
                            "графов 7", "Заключение 9", "// @"}));
        run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt", c.answer} +
            empties(6));
        expect_sound();
        EXPECT_EQ(last.status, 0) << report();
        std::vector<std::string> expected = {"<h4>ОГЛАВЛЕНИЕ</h4>", "// only_edit_text", "1.1 Цели 5"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.insert(expected.end(), {"Заключение 9", "// @"});
        EXPECT_EQ(records(folder / "content_sample.txt"), expected) << report();
    }
}

// The editor leaves out of the written text only the lines its answers
// consumed: a heading that holds or begins with "#" of its own (a language's
// name, a number sign) stays in the contents file, on the page and in the
// outline.
TEST_F(ContentsEditing, AHeadingWithANumberSignIsKept) {
    const std::vector<std::string> contents = {"<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1. Основы 5", "1.1 Язык C# для начинающих 7",
                                               "1.2 Задача #12 и ответ 8", "#include и заголовки 9", "1.3 Итоги 9", "// @"};
    const fs::path folder = book("sample", without_marker(example("param_sample.txt")), text_file(contents));
    // The editor's closing pause, the index, then the pauses to the end.
    run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt", "",
                                          "index_sample.txt"} +
        empties(14));
    expect_sound();
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(records(folder / "content_sample.txt"), contents) << report();
    const std::string page = platform::cp1251_to_utf8(testing::read_bytes(folder / "R_d_content_sample.htm"));
    const std::string outline = platform::cp1251_to_utf8(testing::read_bytes(folder / "bookmarks.htm"));
    for (const char* heading : {"1.1 Язык C# для начинающих", "1.2 Задача #12 и ответ", "#include и заголовки"}) {
        EXPECT_NE(page.find(std::string(heading) + " <a HREF="), std::string::npos) << heading << "\n" << page;
        EXPECT_NE(outline.find(heading), std::string::npos) << heading << "\n" << outline;
    }
}

// A paragraph heading "§ 5." is one word to the editor: after a heading
// without a page it is no continuation of that heading, so each "§" line stays
// a line of its own in the written text, on the page with its link and in the
// outline.
TEST_F(ContentsEditing, AParagraphHeadingIsNotJoinedToTheHeadingBeforeIt) {
    const std::vector<std::string> contents = {"<h4>ОГЛАВЛЕНИЕ</h4>", "Глава 1. Основы 2",  "§ 1. Свет 3",
                                               "Глава 2. Практика",   "§ 2. Окно 6",        "Раздел без страницы",
                                               "§ 3. Стена 7",        "// @"};
    const fs::path folder = book("sample", without_marker(example("param_sample.txt")), text_file(contents));
    run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt", "",
                                          "index_sample.txt"} +
        empties(14));
    expect_sound();
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(records(folder / "content_sample.txt"), contents) << report();
    const std::string page = platform::cp1251_to_utf8(testing::read_bytes(folder / "R_d_content_sample.htm"));
    const std::string outline = platform::cp1251_to_utf8(testing::read_bytes(folder / "bookmarks.htm"));
    for (const char* heading : {"§ 1. Свет", "§ 2. Окно", "§ 3. Стена"}) {
        EXPECT_NE(page.find("\n" + std::string(heading) + " <a HREF="), std::string::npos) << heading << "\n" << page;
        EXPECT_NE(outline.find(std::string("\">") + heading + " "), std::string::npos) << heading << "\n" << outline;
    }
}

// A line of words of `length` windows-1251 characters, without a digit.
std::string words_of(std::size_t length) {
    std::string line;
    while (platform::utf8_to_cp1251(line).size() < length) line += line.empty() ? "слово" : " слово";
    while (platform::utf8_to_cp1251(line).size() > length) line.erase(line.size() - 2);  // one Cyrillic letter
    while (line.ends_with(" ")) {
        line.pop_back();
        line += "я";
    }
    return line;
}

// An answer that would make a line longer than the room of a text line (6192
// characters) does nothing, and the console says so: a chain is joined whole
// or not at all, the lines it would have deleted stay, and "* " goes before
// no line when one of them has no room left for it. The text the run writes
// back is the text as typed, no line of it past the room.
TEST_F(ContentsEditing, AnAnswerThatWouldPassTheRoomOfALineLeavesTheLinesAsTheyWere) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;    // between the heading and "// @"
        std::vector<std::string> answers;  // from the first question on
        std::vector<std::string> said;
    };
    const std::string l3000 = words_of(3000), l3100 = words_of(3100), l3180 = words_of(3180), l6191 = words_of(6191), l6192 = words_of(6192);
    const Case cases[] = {
        // A numbered heading without a page, a chain of two lines, the line
        // with the page: no join of the heading with the first line fits.
        {"the whole chain joined (5)", {"1 " + l3100, l3180, "графов", "и сетей 5", "2 Методы 12"}, {"", "5", "n", "n"},
         {"Строки оглавления не объединены", "Все эти строки остались в тексте, как были:"}},
        {"the chain joined in two (3)", {"1 " + l3100, l3180, "графов", "и сетей 5", "2 Методы 12"},
         {"", "3", "1", "n", "n"}, {"Строки оглавления не объединены"}},
        {"the head joined, the rest deleted (2)", {"1 " + l3100, l3180, "графов", "и сетей 5", "2 Методы 12"},
         {"", "2", "1", "n", "n"}, {"Строки оглавления не объединены"}},
        // A heading without a page, a line without one, the line with the page.
        {"the continuation joined (m)", {"Предисловие автора", l3100, l3180 + " 5", "1 Основы 7"}, {"m", "n", "n"},
         {"Строки оглавления не объединены", "Все эти строки остались в тексте, как были:"}},
        {"the first lines deleted, the rest joined (pd)",
         {"Предисловие автора", "лишняя строка", l3100, l3180 + " 5", "1 Основы 7"}, {"pd", "1", "n", "n"},
         {"Строки оглавления не объединены", "Ответ не выполнен: ни одна строка не удалена."}},
        // Marks: the disputed line and the lines after it.
        {"a full line marked with the continuation (s)", {l6191, "к русскому", "изданию 5", "1 Основы 7"}, {"s", "n", "n"},
         {"Строки не помечены \"* \"", "Для пометки нет места в строке:"}},
        {"a full line marked as garbage (s)", {"Предисловие", l6192, "Петров", "1 Основы 7"}, {"s"},
         {"Строки не помечены \"* \"", "Все строки остались в тексте, как были."}},
        // What the editor adds of its own accord: the point after a chapter's
        // number, the grave accent before a number of a title line.
        {"a full chapter line without the point after its number", {"Глава 5 " + words_of(6182) + " 7", "1 Основы 9"},
         {}, {"Строка оглавления оставлена как есть: с точкой после номера"}},
        {"a full title line with a number", {"<h5>Издание 1999 " + words_of(6170) + "</h5>", "1 Основы 9"}, {},
         {"Строка оглавления оставлена как есть: со знаками ` перед числами"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(books / "sample");
        std::vector<std::string> contents = {"<h4>ОГЛАВЛЕНИЕ</h4>", "// only_edit_text"};
        contents.insert(contents.end(), c.lines.begin(), c.lines.end());
        contents.push_back("// @");
        const fs::path folder = book("sample", without_marker(example("param_sample.txt")), text_file(contents));
        run(job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt"} + c.answers +
            empties(6));
        expect_sound();
        EXPECT_EQ(last.status, 0) << report();
        for (const std::string& s : c.said) EXPECT_TRUE(said(s)) << s << "\n" << report();
        const std::vector<std::string> written = records(folder / "content_sample.txt");
        const auto shown = [](const std::vector<std::string>& lines) {
            std::string out;
            for (const std::string& l : lines)
                out += l.substr(0, 24) + "... (" + std::to_string(platform::utf8_to_cp1251(l).size()) + ")\n";
            return out;
        };
        EXPECT_EQ(shown(written), shown(contents)) << report();
        for (const std::string& line : written) EXPECT_LE(platform::utf8_to_cp1251(line).size(), 6192u);
    }
}

}  // namespace
}  // namespace quillary::e2e::bad_input
