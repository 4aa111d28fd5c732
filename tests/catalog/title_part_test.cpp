// The title part reader: title parts as users write them, the ones it
// rejects, and the ones whose blocks have no sound end.
#include <gtest/gtest.h>

#include "catalog/records.hpp"
#include "catalog/state.hpp"
#include "catalog/title_part.hpp"
#include "platform/codepage.hpp"
#include "support/support.hpp"

namespace quillary::catalog {
namespace {

namespace fs = std::filesystem;

// Writes UTF-8 lines as a windows-1251 text with "\r\n" line ends, as books
// come from Windows.
void write_text(const fs::path& file, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += platform::utf8_to_cp1251(l) + "\r\n";
    testing::write_bytes(file, bytes);
}

struct Case {
    const char* what;
    std::vector<std::string> lines;  // the contents text (UTF-8)
    int outcome;
    const char* description;  // UTF-8; "" when rejected
    int stopped_at;           // the line the reader stopped at (line_count)
    int pauses;               // pauses the reader made
    const char* said;         // a console text (UTF-8) that must appear; "" for none
};

const std::string kHeadingRu = "<h4>ОГЛАВЛЕНИЕ</h4>";

const Case kCases[] = {
    {"the template",
     {"<h4> НАЗВАНИЕ КНИГИ </h4>", "<h5> И.Н.автор1,К.А.автор2. </h5>", "<h6> Издательство, год издания и др. </h6>",
      kHeadingRu, "Глава 1 .... 5"},
     0, "И.Н.автор1,К.А.автор2.,НАЗВАНИЕ КНИГИ,Издательство, год издания и др.,", 4, 0, ""},
    {"an English heading, two-line title block",
     {"<h4>Первая половина", "вторая половина</h4>", "<h5>Автор</h5>", "<h6>Изд</h6>", "<h4>TABLE OF CONTENTS</h4>"},
     0, "Автор,Первая половина вторая половина,Изд,", 5, 0, ""},
    {"three-line blocks keep their first and last lines only",
     {"<h4>Т1", "Т2", "Т3</h4>", "<h5>А1", "А2", "А3</h5>", "<h6>П1", "П2", "П3</h6>", kHeadingRu},
     0, "А1 А3,Т1 Т3,П1 П3,", 10, 0, ""},
    {"a heading on line 12",
     {"<h4>T</h4>", "<h5>A</h5>", "<h6>P1", "2", "3", "4", "5", "6", "7", "8", "P11</h6>", kHeadingRu},
     0, "A,T,P1 P11,", 12, 0, ""},
    {"a heading on line 13 is never reached",
     {"<h4>T</h4>", "<h5>A</h5>", "<h6>P1", "2", "3", "4", "5", "6", "7", "8", "9", "P12</h6>", kHeadingRu},
     1, "", 12, 1, "Нет заглавия \"ОГЛАВЛЕНИЕ\" или \"TABLE OF CONTENTS\" или они ошибочны"},
    {"no <h4> on lines 1 and 2",
     {"НАЗВАНИЕ", "<h5>A</h5>", "<h4>T</h4>", "<h6>P</h6>", kHeadingRu},
     1, "", 2, 1, "Нет тега  <h4> или он ошибочен"},
    {"the older format: the heading inside <h5>",
     {"<h4>T</h4>", "<h5>A</h5>", "<h6>P</h6>", "<h5>ОГЛАВЛЕНИЕ</h5>"},
     1, "", 4, 1, "file \"Content_...\" was created the old version Quillary"},
    {"the older format: the English heading between two <h5>",
     {"<h4>T</h4>", "<h5>A</h5>", "<h6>P</h6>", "<h5>TABLE OF CONTENTS<h5>"},
     1, "", 4, 1, "file \"Content_...\" was created the old version Quillary"},
    {"the older format: a heading word without <h4>",
     {"<h4>T</h4>", "<h5>A</h5>", "<h6>P</h6>", "ОГЛАВЛЕНИЕ"},
     1, "", 4, 1, "file \"Content_...\" was created the old version Quillary"},
    {"a heading in lower case is a title line",
     {"<h4>T</h4>", "<h5>A</h5>", "<h6>P", "Оглавление", kHeadingRu},
     0, "A,T,P Оглавление,", 5, 0, ""},
    {"the tag check from line 4: no <h6>",
     {"<h4>T</h4>", "<h5>A</h5>", "xxxx", kHeadingRu},
     2, "", 4, 1, "error=<h6>"},
    {"the tag check from line 4: no <h5>",
     {"<h4>T</h4>", "<h6>P</h6>", "xxxx", kHeadingRu},
     2, "", 4, 1, "error=<h5>"},
    {"no tag check before line 4",
     {"<h4>T</h4>", "<h5>A</h5>", kHeadingRu},
     0, "A,T,", 3, 0, ""},
    {"an empty line at a block's end",
     {"<h4>T</h4>", "<h5>A", "", "<h6>P</h6>", kHeadingRu},
     0, "A ,T,P,", 5, 0, ""},
    {"a closing tag cut short ends its block at its first line",
     {"<h4>НАЗВАНИЕ КНИГИ</h4", "<h5>A</h5>", "<h6>P</h6>", kHeadingRu},
     0, "A,,P,", 4, 0, ""},
    {"an old contents keyword pauses and is read as an authors line",
     {"<h4>T</h4>", "<h5>CONTENTS</h5>", "<h6>P</h6>", kHeadingRu},
     0, "CONTENTS,T,P,", 4, 1, "-------cnt_old .ne. 0----------"},
    {"text after the closing tag and leading blanks are dropped",
     {"   <h4>   T  </h4> junk", "<h5>A</h5>", "<h6>P</h6>  ", kHeadingRu},
     0, "A,T,P,", 4, 0, ""},
    // Blocks without a sound end are tag errors, not descriptions.
    {"an <h5> block before the <h4> block",
     {"<h5>A</h5>", "<h4>T</h4>", "<h6>P</h6>", kHeadingRu},
     2, "", 4, 1, "error=<h4>"},
    {"a heading on line 2 without <h5>",
     {"<h4>T</h4>", kHeadingRu},
     2, "", 2, 1, "error=<h5>"},
    {"a heading on line 1",
     {kHeadingRu, "<h4>T</h4>"},
     2, "", 1, 1, "Нет одного из тегов, или ошибочен один из них: <h4>,<h5>,<h6>"},
    {"a heading on line 3 after <h5> without </h5> or <h6>",
     {"<h4>T</h4>", "<h5>A", kHeadingRu},
     2, "", 3, 1, "error=<h5>"},
    {"an <h5> block closed on the heading line",
     {"<h4>T</h4>", "<h5>A", "<h4>ОГЛАВЛЕНИЕ</h4></h5>"},
     2, "", 3, 1, "error=<h5>"},
    {"a <h6> on the heading line",
     {"<h4>T</h4>", "<h5>A</h5>", "<h6>P</h6>", "<h4>ОГЛАВЛЕНИЕ</h4><h6>"},
     2, "", 4, 1, "error=<h6>"},
    // A text that ends before its heading is the no-title case.
    {"an empty text", {}, 1, "", 0, 1, "Нет заглавия"},
    {"a short text without a heading",
     {"<h4>T</h4>", "<h5>A</h5>", "<h6>P</h6>"},
     1, "", 3, 1, "или слишком длинная титульная часть."},
};

class TitlePartReader : public ::testing::Test {
protected:
    void SetUp() override { testing::reset_all_areas(); }
    void TearDown() override { testing::reset_all_areas(); }

    // Reads one text through the reader; the answers are the pauses' empty lines.
    TitlePart read(const std::vector<std::string>& lines, std::size_t* pauses = nullptr) {
        write_text(dir.path() / "content_book.txt", lines);
        testing::ScriptedAnswers answers(std::vector<std::string>(20, ""));
        TitlePart part = read_title_part("content_book.txt");
        if (pauses) *pauses = answers.consumed();
        return part;
    }

    testing::TempDir dir;
    testing::ConsoleCapture console;
};

TEST_F(TitlePartReader, TitlePartsAndTheirOutcomes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        console.clear();
        std::size_t pauses = 0;
        const TitlePart part = read(c.lines, &pauses);
        EXPECT_EQ(part.outcome, c.outcome);
        EXPECT_EQ(platform::cp1251_to_utf8(part.book_description), c.description);
        EXPECT_EQ(state().autor_title_line.line_count, c.stopped_at);
        EXPECT_EQ(pauses, static_cast<std::size_t>(c.pauses)) << console.utf8();
        if (*c.said) {
            EXPECT_NE(console.utf8().find(c.said), std::string::npos) << console.utf8();
        }
        if (c.outcome != 0) {
            EXPECT_NE(console.utf8().find("content_book.txt"), std::string::npos) << "names the file";
        }
    }
}

TEST_F(TitlePartReader, NothingOfARejectedTextReachesTheNextOne) {
    // The first text leaves a publisher line, a cut authors tag and stored
    // slots behind; the second is sound only when all of that is cleared.
    std::size_t pauses = 0;
    EXPECT_EQ(read({"<h4>X</h4>", "<h5>Y", "<h6>Z</h6>", "</h5"}, &pauses).outcome, 1);
    const TitlePart good = read({"<h4>T</h4>", "<h5>A</h5>", kHeadingRu});
    EXPECT_EQ(good.outcome, 0);
    EXPECT_EQ(good.book_description, "A,T,");
}

TEST_F(TitlePartReader, TheReaderStopsReadingAtTheHeading) {
    // Lines after the heading are never read: a contents text of any length
    // costs only its title part.
    std::vector<std::string> lines = {"<h4>T</h4>", "<h5>A</h5>", "<h6>P</h6>", kHeadingRu};
    lines.push_back(std::string(1 << 20, 'x'));
    EXPECT_EQ(read(lines).book_description, "A,T,P,");
    EXPECT_EQ(state().autor_title_line.line_count, 4);
}

TEST_F(TitlePartReader, LongLinesAreTakenWhole) {
    const std::string title(5000, 'T');
    const TitlePart part = read({"<h4>" + title + "</h4>", "<h5>A</h5>", "<h6>P</h6>", kHeadingRu});
    EXPECT_EQ(part.book_description, "A," + title + ",P,");
}

TEST(TextRecords, LineEnds) {
    struct RecordCase {
        const char* what;
        std::string bytes;
        std::vector<std::string> records;
    };
    const RecordCase cases[] = {
        {"\\n", "a\nb\n", {"a", "b"}},
        {"\\r\\n", "a\r\nb\r\n", {"a", "b"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"\\r only (old Macintosh)", "a\rb\rc", {"a", "b", "c"}},
        {"\\r only, final \\r", "a\rb\r", {"a", "b"}},
        {"a \\r inside a record of a \\n file stays", "a\rb\nc\n", {"a\rb", "c"}},
        {"one record with a \\r inside and a final \\n", "a\rb\n", {"a\rb"}},
        {"empty", "", {}},
    };
    testing::TempDir dir;
    for (const RecordCase& c : cases) {
        testing::write_bytes(dir.path() / "t.txt", c.bytes);
        TextRecords records("t.txt");
        std::vector<std::string> got;
        for (std::string r; records.next(r);) got.push_back(r);
        EXPECT_EQ(got, c.records) << c.what;
    }
}

}  // namespace
}  // namespace quillary::catalog
