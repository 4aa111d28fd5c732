// Contents and index texts with lines over 6,192 characters, with NUL bytes
// and with other control characters. Long lines are kept whole (or, where a
// routine has no room for them, refused with the file and the line named);
// NUL bytes never end a line or the text early. A raw index whose repair would
// lose a term line is refused naming the line.
#include <algorithm>

#include "bad_input_support.hpp"

namespace quillary::e2e::bad_input {
namespace {

// The sample's parameter file without the preprocessing markers (fresh
// texts: the contents are edited, the index repaired, before the build).
std::string fresh_param(bool contents_fresh, bool index_fresh) {
    return example_edited("param_sample.txt", [&](const std::string& line) -> std::optional<std::string> {
        const bool drop = (contents_fresh && line.find("remove_leadering") != std::string::npos) ||
                          (index_fresh && line.find("convert_string_of_index") != std::string::npos);
        if (drop) return {};
        return line;
    });
}

// The example's text with `line` (windows-1251) put in before record `at`.
std::string with_line(const std::string& name, std::size_t at, const std::string& line) {
    return inserted(example(name), at, line + "\n");
}

// A contents entry of about `n` characters ending in a word that marks its end.
std::string long_entry(std::size_t n) {
    std::string line = platform::utf8_to_cp1251("Глава 4. ");
    const std::string word = platform::utf8_to_cp1251("слово ");
    while (line.size() < n) line += word;
    return line + "ENDMARK 12";
}

// An index term of about `n` characters with pages to its end.
std::string long_term(std::size_t n) {
    std::string line = platform::utf8_to_cp1251(" Алгебра ");
    for (int page = 1; line.size() < n; page = page % 12 + 1) line += std::to_string(page) + ", ";
    return line + "ENDMARK 12";
}

// Job 3 on the folder's texts; the editor of fresh contents pauses once
// when it has finished.
std::vector<std::string> texts_answers(const fs::path& folder, bool contents_fresh = false) {
    std::vector<std::string> answers =
        job3() + std::vector<std::string>{(folder / "param_sample.txt").string(), "content_sample.txt"};
    if (contents_fresh) answers.push_back("");
    return answers + std::vector<std::string>{"index_sample.txt"} + empties(40);
}

// The page's text, windows-1251.
std::string page(const fs::path& folder, const std::string& name) { return testing::read_bytes(folder / name); }

TEST_F(BadInput, ContentsLineOverTheBufferIsKeptWhole) {
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "contents edited first" : "contents marked as edited");
        const std::string line = long_entry(9000);
        fs::remove_all(books / "sample");
        const fs::path folder = book("sample", fresh_param(fresh, false), with_line("content_sample.txt", 8, line));
        const std::string before = testing::read_bytes(folder / "content_sample.txt");
        run(texts_answers(folder, fresh));
        expect_sound();
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_NE(page(folder, "R_d_content_sample.htm").find("ENDMARK"), std::string::npos);
        const std::string after = testing::read_bytes(folder / "content_sample.txt");
        if (fresh) {
            EXPECT_NE(after.find(line.substr(0, 8000)), std::string::npos) << "the editor kept the line";
        } else {
            EXPECT_EQ(after, before) << "a contents text marked as edited is not rewritten";
        }
    }
}

TEST_F(BadInput, ContentsWithNulBytes) {
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "contents edited first" : "contents marked as edited");
        const std::string line = std::string("Glava\0 4\0\0 Tekst", 17) + " ENDMARK 9";
        fs::remove_all(books / "sample");
        const fs::path folder = book("sample", fresh_param(fresh, false), with_line("content_sample.txt", 8, line));
        std::string cleaned = testing::read_bytes(folder / "content_sample.txt");
        std::replace(cleaned.begin(), cleaned.end(), '\0', ' ');
        run(texts_answers(folder, fresh));
        expect_sound();
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_NE(page(folder, "R_d_content_sample.htm").find("ENDMARK"), std::string::npos);
        // The lines after the NUL bytes are all there.
        EXPECT_NE(page(folder, "R_d_content_sample.htm").find(platform::utf8_to_cp1251("Заключение")),
                  std::string::npos);
        // Every run cleans the contents of control characters; nothing else
        // changes in contents marked as edited.
        if (!fresh) {
            EXPECT_EQ(testing::read_bytes(folder / "content_sample.txt"), cleaned);
        }
    }
}

// An index line longer than the repair takes (2,048 characters) stops the
// repair before it changes anything, naming the file and the line.
TEST_F(BadInput, FreshIndexLineOverTheRepairLimit) {
    const fs::path folder = book("sample", fresh_param(false, true), example("content_sample.txt"),
                                 with_line("index_sample.txt", 5, long_term(9000)));
    const std::string before = testing::read_bytes(folder / "index_sample.txt");
    run(texts_answers(folder));
    expect_refused();
    EXPECT_TRUE(said_wrapped("Файл " + (folder / "index_sample.txt").string() + ", строка 6")) << report();
    EXPECT_EQ(testing::read_bytes(folder / "index_sample.txt"), before);
}

// A prepared index with a line over 6,192 characters: the outline's
// structuring has no room for it and stops, naming the file and the line.
TEST_F(BadInput, IndexLineOverTheBuffer) {
    const fs::path folder = book("sample", fresh_param(false, false), example("content_sample.txt"),
                                 with_line("index_sample.txt", 5, long_term(9000)));
    const std::string before = testing::read_bytes(folder / "index_sample.txt");
    run(texts_answers(folder));
    expect_refused();
    EXPECT_TRUE(said("Error in File=" + (folder / "index_sample.txt").string())) << report();
    EXPECT_TRUE(said("Line=6")) << report();
    EXPECT_EQ(testing::read_bytes(folder / "index_sample.txt"), before);
}

// The same line in a book built without an outline: the index page keeps it
// whole, and the lines after it, and the index text is not changed.
TEST_F(BadInput, IndexLineOverTheBufferWithoutAnOutline) {
    std::string param = fresh_param(false, false);
    const std::string from = " bookmarks=1";
    ASSERT_NE(param.find(from), std::string::npos);
    param.replace(param.find(from), from.size(), " bookmarks=0");
    const std::string term = long_term(9000);
    const fs::path folder =
        book("sample", param, example("content_sample.txt"), with_line("index_sample.txt", 5, term));
    const std::string before = testing::read_bytes(folder / "index_sample.txt");
    run(texts_answers(folder));
    expect_sound();
    ASSERT_EQ(last.status, 0) << report();
    const std::string index_page = page(folder, "R_d_index_sample.htm");
    EXPECT_NE(index_page.find("ENDMARK"), std::string::npos);
    // Every page number of the line got its link: the sample's 26 and the line's own.
    std::size_t links = 0;
    for (std::size_t p = index_page.find("openDJVU('"); p != std::string::npos; p = index_page.find("openDJVU('", p + 1))
        ++links;
    std::size_t numbers = 1;  // the one after ENDMARK
    for (std::size_t p = term.find(", "); p != std::string::npos; p = term.find(", ", p + 1)) ++numbers;
    EXPECT_EQ(links, 26 + numbers) << "the line is whole";
    EXPECT_NE(index_page.find(platform::utf8_to_cp1251("Укроп")), std::string::npos) << "the lines after it are there";
    EXPECT_FALSE(fs::exists(folder / "bookmarks.htm"));
    EXPECT_EQ(testing::read_bytes(folder / "index_sample.txt"), before);
}

// An index line over what the outline's structured copy holds (556
// characters) but within the buffer is refused the same way.
TEST_F(BadInput, IndexLineOverTheOutlineCopy) {
    const fs::path folder = book("sample", fresh_param(false, false), example("content_sample.txt"),
                                 with_line("index_sample.txt", 5, long_term(5000)));
    const std::string before = testing::read_bytes(folder / "index_sample.txt");
    run(texts_answers(folder));
    expect_refused();
    EXPECT_TRUE(said("Error in File=" + (folder / "index_sample.txt").string())) << report();
    EXPECT_TRUE(said("Line=6")) << report();
    EXPECT_EQ(testing::read_bytes(folder / "index_sample.txt"), before);
}

TEST_F(BadInput, IndexWithNulBytes) {
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "index repaired first" : "index marked as repaired");
        const std::string line = std::string(" Al\0gebra 9\0, 10", 17) + " ENDMARK 11";
        fs::remove_all(books / "sample");
        const fs::path folder =
            book("sample", fresh_param(false, fresh), example("content_sample.txt"), with_line("index_sample.txt", 5, line));
        run(texts_answers(folder));
        expect_sound();
        ASSERT_EQ(last.status, 0) << report();
        const std::string index_page = page(folder, "R_d_index_sample.htm");
        EXPECT_NE(index_page.find("ENDMARK"), std::string::npos);
        EXPECT_NE(index_page.find(platform::utf8_to_cp1251("Укроп")), std::string::npos)
            << "the lines after it are there";
    }
}

// A raw Russian index whose font encoding X2 is printed under T2C: its line
// holds only characters of page addresses, but "X2" is no page address, so it
// stays a term of its own and the index builds with both encodings.
TEST_F(BadInput, FreshIndexRepairKeepsATermOfPageAddressCharacters) {
    const std::string index = text_file({"К", "кодировка, 5", "   T2C, 26", "   X2, 26", "команда, 7, 9"});
    const fs::path folder = book("sample", fresh_param(false, true), example("content_sample.txt"), index);
    run(texts_answers(folder));
    expect_sound();
    ASSERT_EQ(last.status, 0) << report();
    const std::string repaired = testing::read_bytes(folder / "index_sample.txt");
    for (const char* line : {" T2C, 26", " X2, 26", " команда, 7, 9"})
        EXPECT_NE(repaired.find(platform::utf8_to_cp1251(line)), std::string::npos) << line << "\n" << repaired;
    EXPECT_NE(testing::read_bytes(folder / "param_sample.txt").find("convert_string_of_index=yes"), std::string::npos);
}

}  // namespace
}  // namespace quillary::e2e::bad_input
