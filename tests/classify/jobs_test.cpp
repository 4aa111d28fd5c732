// Jobs 7 and 9 on small catalogs, driven through the input channel.
#include "classify/topic_job.hpp"
#include "classify/year_job.hpp"

#include <gtest/gtest.h>

#include "catalog/state.hpp"
#include "classify/catalog_choice.hpp"
#include "classify/state.hpp"
#include "platform/clock.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::classify {
namespace {

using namespace quillary::literals;
using testing::ConsoleCapture;
using testing::ScriptedAnswers;
using testing::TempDir;

const std::string kBorn = "* Born M., Principles of Optics, Pergamon, 1980. href=\"born.djvu\"";
const std::string kBornKeywords = "KEYWORDS:  interference (t); diffraction (c);";
const std::string kGoodman = "* Goodman J., Speckle Phenomena, 2007. href=\"speckle 2001. x.pdf\"";
const std::string kGoodmanKeywords = "KEYWORDS:  speckle (t); laser (i);";
const std::string kSmith = "* Smith, Lasers, 2020, href=\"lasers.djvu\"";
const std::string kBraces(std::string_view("* Автор А.А., Механика {т. 1},Наука, 1988. href=\"mech.djvu\""_w));
const std::string kBracesToo = "* Born M., Optics {2}, {3}, 1980. href=\"born2.djvu\"";

std::string lines(const std::vector<std::string>& records) {
    std::string out;
    for (const std::string& r : records) out += r + "\n";
    return out;
}

// A plain catalog: head, link line, heading, three books (two with keyword lines), end mark.
std::string plain_catalog() {
    return lines({std::string("<h4>Каталог библиотеки</h4>"_w), "<h5>Library</h5>  ", "*",
                  "*---  Search href='Library_catalog._Search_for_books.htm'", "<h4>TABLE OF CONTENTS</h4>",
                  kBorn, kBornKeywords, "", kGoodman, kGoodmanKeywords, "   ", kSmith, "// @"});
}

const std::vector<std::string> kCopied = {std::string(" <h4>Каталог библиотеки</h4>"_w), " <h5>Library</h5>  ", " *",
                                          " *---  Search href='Library_catalog._Search_for_books.htm'",
                                          " <h4>TABLE OF CONTENTS</h4>"};

std::string expected(std::vector<std::string> tail) {
    std::vector<std::string> all = kCopied;
    all.insert(all.end(), tail.begin(), tail.end());
    return lines(all);
}

class ClassifyJobs : public ::testing::Test {
protected:
    void SetUp() override {
        testing::reset_all_areas();
        platform::set_fixed_time(1781222400);  // 2026-06-12 UTC
    }
    void TearDown() override { testing::reset_all_areas(); }

    // Job 7's answers: window pause, help pause, mode, file pause, topic file,
    // scope, pause; the chooser's pause, catalog, print answer; the result pause.
    std::vector<std::string> job7_answers(char mode, char scope, const std::string& topics,
                                          const std::string& catalog, const std::string& print) {
        return {"", "", std::string(1, mode), "", topics, std::string(1, scope), "", "", catalog, print, ""};
    }

    TempDir dir;
};

TEST_F(ClassifyJobs, TopicClassificationByModeScopeAndPrint) {
    testing::write_bytes(dir.file("topics.txt"), "OPTICS:interference;\"speckle\";\nLASERS:laser;phenomena;\n");
    testing::write_bytes(dir.file("content_Catalog_Library_p.txt"), plain_catalog());
    struct Case {
        char mode, scope;
        std::string print;
        std::string result;
    };
    const Case cases[] = {
        {'2', '2', "1",
         expected({"  ", "{_3 OPTICS", " {_4 interference", " " + kBorn, " " + kBornKeywords, " {_4 \"speckle\"",
                   " " + kGoodman, " " + kGoodmanKeywords, "  ", "{_3 LASERS", " {_4 laser", " " + kSmith, " {_4 phenomena",
                   " " + kGoodman, " " + kGoodmanKeywords, "  ", " // @"})},
        {'1', '1', "0",
         expected({"  ", "{_3 OPTICS", " {_4 \"speckle\"", " " + kGoodman, "  ", "{_3 LASERS", " {_4 laser",
                   " " + kSmith, "  ", " {_3 NO KEYWORD: Books other subjects", " " + kBorn, " // @"})},
    };
    for (const Case& c : cases) {
        reset_state();
        ConsoleCapture console;
        ScriptedAnswers answers(job7_answers(c.mode, c.scope, dir.file("topics.txt"),
                                             dir.file("content_Catalog_Library_p.txt"), c.print));
        CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();
        EXPECT_EQ(answers.consumed(), 11u) << console.utf8();
        EXPECT_EQ(testing::read_bytes(dir.file("content_Catalog_Library_p.class.txt")), c.result)
            << c.mode << c.scope << c.print;
        EXPECT_TRUE(state().entrance_flags.entrance_classification);
    }
}

// A named key matches by any alternative, its last one included, in the
// title part and in the keyword items alike.
TEST_F(ClassifyJobs, NamedKeysMatchByTheirLastAlternative) {
    testing::write_bytes(dir.file("topics.txt"), "OPTICS:waves(xyz|interference);spk(abc|\"speckle\");\n");
    testing::write_bytes(dir.file("catalog.txt"), plain_catalog());
    ConsoleCapture console;
    ScriptedAnswers answers(job7_answers('2', '2', dir.file("topics.txt"), dir.file("catalog.txt"), "0"));
    CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();
    EXPECT_EQ(testing::read_bytes(dir.file("catalog.class.txt")),
              expected({"  ", "{_3 OPTICS", " {_4 waves", " " + kBorn, " {_4 spk", " " + kGoodman, "  ",
                        " {_3 NO KEYWORD: Books other subjects", " " + kSmith, " // @"}));
}

TEST_F(ClassifyJobs, KeysBeforeTheFirstTopicEmptyKeysAndATopicFileWithoutKeys) {
    testing::write_bytes(dir.file("catalog.txt"), plain_catalog());
    // "laser" before any topic: a group without a topic line; ";;" and "EMPTY:;" give empty keys.
    testing::write_bytes(dir.file("topics.txt"), "laser;;\nEMPTY:;\n");
    {
        ConsoleCapture console;
        ScriptedAnswers answers(job7_answers('2', '1', dir.file("topics.txt"), dir.file("catalog.txt"), "0"));
        CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();
        EXPECT_EQ(testing::read_bytes(dir.file("catalog.class.txt")),
                  expected({" {_4 laser", " " + kSmith, "  ", "  ", " {_3 NO KEYWORD: Books other subjects",
                            " " + kBorn, " " + kGoodman, " // @"}));
        EXPECT_TRUE(console.contains("Пустое ключевое слово в строке номер 1"_oem));
        EXPECT_TRUE(console.contains("Пустое ключевое слово в строке номер 2"_oem));
    }
    testing::write_bytes(dir.file("blank.txt"), "   \n");
    reset_state();
    ConsoleCapture console;
    ScriptedAnswers answers(job7_answers('1', '2', dir.file("blank.txt"), dir.file("catalog.txt"), "1"));
    CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();
    EXPECT_EQ(testing::read_bytes(dir.file("catalog.class.txt")),
              expected({"  ", " {_3 NO KEYWORD: Books other subjects", " " + kBorn, " " + kBornKeywords,
                        " " + kGoodman, " " + kGoodmanKeywords, " " + kSmith, " // @"}));
    EXPECT_TRUE(platform::file_exists(dir.file("catalog.class.txt.old")));
}

// Keys of blanks, of hard blanks alone or quoted ones are the empty key: each
// is left out, named with the topic file and its own line there (blank lines
// counted), so no group takes every book under a key of blanks, and a topic
// whose keys are all empty gets no topic line.
TEST_F(ClassifyJobs, KeysOfBlanksAreLeftOutNamedWithTheFileAndLine) {
    testing::write_bytes(dir.file("catalog.txt"), plain_catalog());
    testing::write_bytes(dir.file("topics.txt"), "LASERS:laser;` `;\n\nOPTICS:speckle; ;\n\"`\";\nWATER: ;\n");
    ConsoleCapture console;
    ScriptedAnswers answers(job7_answers('2', '1', dir.file("topics.txt"), dir.file("catalog.txt"), "0"));
    CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();
    EXPECT_EQ(testing::read_bytes(dir.file("catalog.class.txt")),
              expected({"  ", "{_3 LASERS", " {_4 laser", " " + kSmith, "  ", "{_3 OPTICS", " {_4 speckle", " " + kGoodman,
                        "  ", "  ", " {_3 NO KEYWORD: Books other subjects", " " + kBorn, " // @"}));
    std::string said;  // the console's lines (the path is ASCII)
    for (const std::string& line : console.lines()) said += line + "\n";
    const auto times = [&](int line) {
        const std::string message = std::string("  Пустое ключевое слово в строке номер "_oem) + std::to_string(line) +
                                    std::string(" пропущено: файл"_oem) + "\n " + dir.file("topics.txt") + "\n";
        std::size_t n = 0;
        for (std::size_t p = said.find(message); p != std::string::npos; p = said.find(message, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(times(1), 1u) << console.utf8();
    EXPECT_EQ(times(3), 1u) << console.utf8();
    EXPECT_EQ(times(4), 1u) << console.utf8();
    EXPECT_EQ(times(5), 1u) << console.utf8();
    EXPECT_EQ(times(2), 0u) << console.utf8();
}

TEST_F(ClassifyJobs, AStopLeavesAnEarlierClassCatalogAsItWas) {
    testing::write_bytes(dir.file("catalog.txt"), plain_catalog());
    testing::write_bytes(dir.file("catalog.class.txt"), "edited by the user\n");
    testing::write_bytes(dir.file("topics.txt"), "T:a|b);\n");
    ConsoleCapture console;
    ScriptedAnswers answers(job7_answers('1', '1', dir.file("topics.txt"), dir.file("catalog.txt"), "0"));
    try {
        CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();
        ADD_FAILURE() << "no stop";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::error);
    }
    EXPECT_TRUE(console.contains("--- формат keyword:"_oem));
    EXPECT_EQ(testing::read_bytes(dir.file("catalog.class.txt")), "edited by the user\n");
}

// Job 9's answers: the chooser's pause, catalog, print answer; the output
// pause, the bound, the information, list and result pauses.
std::vector<std::string> job9_answers(const std::string& catalog, const std::string& bound) {
    return {"", catalog, "0", "", bound, "", "", ""};
}

std::string run_job9(const std::string& catalog, const std::vector<std::string>& answers_list, ConsoleCapture& console) {
    ScriptedAnswers answers(answers_list);
    try {
        YEAR_CLASSIFICATION_OF_STRING_LIBRARY_CATALOG();
        ADD_FAILURE() << "job 9 from the menu ends the run";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::ok) << console.utf8();
    }
    EXPECT_EQ(answers.consumed(), answers_list.size()) << console.utf8();
    const std::size_t point = catalog.rfind('.');
    return testing::read_bytes(catalog.substr(0, point + 1) + "year.txt");
}

TEST_F(ClassifyJobs, YearCatalogOfAPlainCatalog) {
    testing::write_bytes(dir.file("catalog.txt"), plain_catalog());
    struct Case {
        std::vector<std::string> answers;
        std::string result;
    };
    const Case cases[] = {
        // A blank bound: 1980 and 2007 get groups; "2020," (a comma) and the
        // "2001." of a file name after "href=" do not count.
        {job9_answers(dir.file("catalog.txt"), ""),
         expected({std::string("{_5 год_2007"_w), kGoodman, kGoodmanKeywords, std::string("{_5 год_1980"_w), kBorn, kBornKeywords,
                   std::string("{_5 год 1930 и старше"_w), kSmith, "// @"})},
        // 1930 and 2028 are refused; 2000 puts 1980 into the older group.
        {{"", dir.file("catalog.txt"), "0", "", "1930", "2028", "x", "2000", "", "", ""},
         expected({std::string("{_5 год_2007"_w), kGoodman, kGoodmanKeywords, std::string("{_5 год 1999 и старше"_w), kBorn, kBornKeywords,
                   kSmith, "// @"})},
    };
    std::vector<std::string> results;
    for (const Case& c : cases) {
        reset_state();
        ConsoleCapture console;
        std::string result = run_job9(dir.file("catalog.txt"), c.answers, console);
        results.push_back(result);
        // Every line of the year catalog has one leading blank.
        std::string want;
        for (std::size_t start = 0; start < c.result.size();) {
            const std::size_t end = c.result.find('\n', start);
            std::string line = c.result.substr(start, end - start);
            want += (line.rfind(' ', 0) == 0 ? line : " " + line) + "\n";
            start = end + 1;
        }
        EXPECT_EQ(result, want);
    }
    // The second run's catalog differs: the first one is kept beside it.
    EXPECT_EQ(testing::read_bytes(dir.file("catalog.year.txt.old")), results.front());
}

TEST_F(ClassifyJobs, TheOldestYearFollowedByAFullStopDecides) {
    const std::string a = std::string("* A, 1985г. href=\"a.pdf\""_w), b = "* B, 2001. 1999. href=\"b.pdf\"";
    testing::write_bytes(dir.file("c.txt"), lines({"<h4>TABLE OF CONTENTS</h4>", a, b, "// @"}));
    ConsoleCapture console;
    EXPECT_EQ(run_job9(dir.file("c.txt"), job9_answers(dir.file("c.txt"), ""), console),
              lines({" <h4>TABLE OF CONTENTS</h4>", std::string(" {_5 год_1999"_w), " " + b,
                     std::string(" {_5 год 1930 и старше"_w), " " + a, " // @"}));
    int protocol_lines = 0;
    for (const std::string& line : console.lines()) protocol_lines += line.rfind(" pc_print(3,number_recl)=", 0) == 0;
    EXPECT_EQ(protocol_lines, 2);
}

TEST_F(ClassifyJobs, YearCatalogKeepsEveryBookOfAClassCatalog) {
    // Three heads in a row, a "NO KEYWORD" block, and a folder named "classics"
    // that does not make a plain catalog topic-classified.
    const std::string class_catalog = lines({" <h4>TABLE OF CONTENTS</h4>", "  ", "{_3 OPTICS", " {_4 interference",
                                             " " + kBorn, "  ", "{_3 EMPTY", "{_3 LASERS", " {_4 laser", " " + kSmith,
                                             " {_3 NO KEYWORD: Books other subjects", " " + kGoodman, " // @"});
    testing::write_bytes(dir.file("c.class.txt"), class_catalog);
    ConsoleCapture console;
    EXPECT_EQ(run_job9(dir.file("c.class.txt"), job9_answers(dir.file("c.class.txt"), "2000"), console),
              lines({"  <h4>TABLE OF CONTENTS</h4>", " {_3 OPTICS", "  {_4 interference", std::string(" {_5 год 1999 и старше"_w),
                     "  " + kBorn, " {_3 LASERS", "  {_4 laser", std::string(" {_5 год 1999 и старше"_w), "  " + kSmith,
                     "  {_3 NO KEYWORD: Books other subjects", std::string(" {_5 год_2007"_w), "  " + kGoodman, " // @"}));

    reset_state();
    testing::write_bytes(dir.file("classics/catalog.txt"), plain_catalog());
    ConsoleCapture console2;
    const std::string plain = run_job9(dir.file("classics/catalog.txt"),
                                       job9_answers(dir.file("classics/catalog.txt"), "2000"), console2);
    EXPECT_NE(plain.find(" {_5 год_2007\n"_w), std::string::npos) << plain;
}

// Every line of a year catalog with the leading blank it is written with.
std::string year_lines(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += " " + item + "\n";
    return out;
}

TEST_F(ClassifyJobs, YearCatalogKeepsEveryBookAndLine) {
    const std::string long_book = "* " + std::string(600, 'L') + ", 1999. href=\"long.djvu\"";
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> catalog;
        std::vector<std::string> year_catalog;  // each line without its leading blank
    };
    const Case cases[] = {
        {"a class catalog whose only block is NO KEYWORD keeps its first book", "n.class.txt",
         {" <h4>TABLE OF CONTENTS</h4>", "  ", "  ", " {_3 NO KEYWORD: Books other subjects", " " + kBorn,
          " " + kGoodman, " // @"},
         {" <h4>TABLE OF CONTENTS</h4>", " {_3 NO KEYWORD: Books other subjects", std::string("{_5 год_2007"_w),
          " " + kGoodman, std::string("{_5 год_1980"_w), " " + kBorn, "// @"}},
        {"keyword lines before the first book are copied", "stray.txt",
         {"<h4>TABLE OF CONTENTS</h4>", "KEYWORDS:  stray (t);", kSmith, "// @"},
         {"<h4>TABLE OF CONTENTS</h4>", "KEYWORDS:  stray (t);", std::string("{_5 год 1930 и старше"_w), kSmith,
          "// @"}},
        // One head line between two blocks: the record two back is a book,
        // whose braces do not make it a head line of the next block.
        {"a book line holding braces, the last of its block", "braces.class.txt",
         {" <h4>TABLE OF CONTENTS</h4>", "  ", std::string("{_3 ФИЗИКА"_w), std::string(" {_4 механика"_w),
          " " + kBraces, " " + kBornKeywords, std::string(" {_4 оптика"_w), " " + kBorn, "  ", "{_3 LASERS",
          " {_4 laser", " " + kBracesToo, " " + kSmith, " // @"},
         {" <h4>TABLE OF CONTENTS</h4>", std::string("{_3 ФИЗИКА"_w), std::string(" {_4 механика"_w),
          std::string("{_5 год_1988"_w), " " + kBraces, " " + kBornKeywords, std::string(" {_4 оптика"_w),
          std::string("{_5 год_1980"_w), " " + kBorn, "{_3 LASERS", " {_4 laser", std::string("{_5 год_1980"_w),
          " " + kBracesToo, std::string("{_5 год 1930 и старше"_w), " " + kSmith, "// @"}},
        {"a book line over 500 characters and a \"}_\" line without \"{_\"", "long.txt",
         {"<h4>TABLE OF CONTENTS</h4>", long_book, "}_ end of a block", kBorn, kBornKeywords, "// @"},
         {"<h4>TABLE OF CONTENTS</h4>", std::string("{_5 год_1999"_w), long_book, std::string("{_5 год_1980"_w),
          kBorn, kBornKeywords, "// @"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_state();
        testing::write_bytes(dir.file(c.file), lines(c.catalog));
        ConsoleCapture console;
        EXPECT_EQ(run_job9(dir.file(c.file), job9_answers(dir.file(c.file), ""), console), year_lines(c.year_catalog));
    }
}

TEST_F(ClassifyJobs, TheYearRangeFollowsTheClockPast2030) {
    platform::set_fixed_time(2065219200);  // 2035-06-12 UTC
    const std::string a = "* A, 2036. href=\"a.pdf\"", b = "* B, 2033. href=\"b.pdf\"", c = "* C, 1931. href=\"c.pdf\"";
    testing::write_bytes(dir.file("c.txt"), lines({"<h4>TABLE OF CONTENTS</h4>", a, b, c, "// @"}));
    struct Case {
        std::vector<std::string> bound_answers;
        std::vector<std::string> year_catalog;
    };
    const Case cases[] = {
        {{""},
         {"<h4>TABLE OF CONTENTS</h4>", std::string("{_5 год_2036"_w), a, std::string("{_5 год_2033"_w), b,
          std::string("{_5 год_1931"_w), c, "// @"}},
        {{"2037", "2036"},
         {"<h4>TABLE OF CONTENTS</h4>", std::string("{_5 год_2036"_w), a, std::string("{_5 год 2035 и старше"_w), b,
          c, "// @"}},
        // The oldest bound typed is taken at once, as the blank answer.
        {{"1931"},
         {"<h4>TABLE OF CONTENTS</h4>", std::string("{_5 год_2036"_w), a, std::string("{_5 год_2033"_w), b,
          std::string("{_5 год_1931"_w), c, "// @"}},
    };
    for (const Case& k : cases) {
        reset_state();
        std::vector<std::string> answers = {"", dir.file("c.txt"), "0", ""};
        answers.insert(answers.end(), k.bound_answers.begin(), k.bound_answers.end());
        answers.insert(answers.end(), {"", "", ""});
        ConsoleCapture console;
        EXPECT_EQ(run_job9(dir.file("c.txt"), answers, console), year_lines(k.year_catalog));
        EXPECT_TRUE(console.contains(" current year: 2035"));
    }
}

TEST_F(ClassifyJobs, HeadingEntriesOfAClassCatalogGoToEveryKeyOrToTheFirst) {
    testing::write_bytes(dir.file("c.class.txt"), lines({" <h4>TABLE OF CONTENTS</h4>", "{_3 OPTICS", " {_4 interference",
                                                         " " + kBorn, " " + kSmith, " // @"}));
    testing::write_bytes(dir.file("topics.txt"), "T:laser;born;\n");
    struct Case {
        char mode;
        std::vector<std::string> class_catalog;
    };
    const Case cases[] = {
        {'2', {"  <h4>TABLE OF CONTENTS</h4>", "  ", "{_3 T", " {_4 laser", " {_3 OPTICS", "  {_4 interference",
               "  " + kSmith, " {_4 born", " {_3 OPTICS", "  {_4 interference", "  " + kBorn, "  ", " // @"}},
        {'1', {"  <h4>TABLE OF CONTENTS</h4>", "  ", "{_3 T", " {_4 laser", " {_3 OPTICS", "  {_4 interference",
               "  " + kSmith, " {_4 born", "  " + kBorn, "  ", " // @"}},
    };
    for (const Case& c : cases) {
        reset_state();
        ConsoleCapture console;
        ScriptedAnswers answers(job7_answers(c.mode, '1', dir.file("topics.txt"), dir.file("c.class.txt"), "0"));
        CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();
        EXPECT_EQ(testing::read_bytes(dir.file("c.class.class.txt")), lines(c.class_catalog)) << c.mode;
    }
}

TEST_F(ClassifyJobs, KeysAreEvaluatedWholeAndTheCaretDiagnosticComesOnce) {
    // A name without its ")" is refused by the syntax check and left out (its
    // "smith|q" would take Smith); "^mirror" alone is searched
    // literally and reported once for the three books; a book line of over
    // 500 characters is searched and written whole; a "}_" line without "{_"
    // is a heading; a keyword line before the first entry is copied.
    const std::string long_book = "* " + std::string(600, 'w') + " holography, 1999. href=\"h.djvu\"";
    testing::write_bytes(dir.file("catalog.txt"), lines({"<h4>TABLE OF CONTENTS</h4>", "KEYWORDS:  stray (t);", kBorn,
                                                         "}_ closing", long_book, kSmith, "// @"}));
    testing::write_bytes(dir.file("topics.txt"), "T:poly(smith|q;^mirror;holography;\n");
    ConsoleCapture console;
    std::vector<std::string> answers = job7_answers('2', '1', dir.file("topics.txt"), dir.file("catalog.txt"), "0");
    answers.push_back("");  // the "--???--" pause, once
    ScriptedAnswers scripted(answers);
    CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();
    EXPECT_EQ(scripted.consumed(), answers.size());
    EXPECT_EQ(testing::read_bytes(dir.file("catalog.class.txt")),
              lines({" <h4>TABLE OF CONTENTS</h4>", " KEYWORDS:  stray (t);", "  ", "{_3 T", " {_4 ^mirror", " }_ closing",
                     " {_4 holography", " }_ closing", " " + long_book, "  ", " {_3 NO KEYWORD: Books other subjects",
                     " " + kBorn, " " + kSmith, " // @"}));
}

TEST_F(ClassifyJobs, StopsOnBadInputLeaveTheEarlierCatalogAsItWas) {
    testing::write_bytes(dir.file("catalog.txt"), plain_catalog());
    testing::write_bytes(dir.file("bookfirst.txt"), lines({kSmith, "<h4>TABLE OF CONTENTS</h4>", "// @"}));
    testing::write_bytes(dir.file("wide.txt"), lines({"<h4>TABLE OF CONTENTS</h4>", "* " + std::string(4095, 'w'), "// @"}));
    testing::write_bytes(dir.file("nosemicolon.txt"), "a;\nTOPIC:\n");
    testing::write_bytes(dir.file("longline.txt"), std::string(499, 'k') + ";m;\n");
    const std::string job7 = "class.txt", job9 = "year.txt";
    struct Case {
        const char* what;
        std::string suffix;  // the job's output name
        std::string catalog;
        std::vector<std::string> answers;
        std::string message;
    };
    const auto topic_answers = [&](const std::string& topics, std::vector<std::string> more) {
        std::vector<std::string> answers = {"", "", "1", "", dir.file(topics)};
        answers.insert(answers.end(), more.begin(), more.end());
        return answers;
    };
    const Case cases[] = {
        {"a topic line without \";\"", job7, "catalog.txt", topic_answers("nosemicolon.txt", {""}), "-- Error--"},
        {"a topic line over 500 characters", job7, "catalog.txt",
         topic_answers("longline.txt", {"1", "", "", dir.file("catalog.txt"), "0", ""}),
         "-----the number of characters per line-----NEXT STOP--"},
        {"a catalog line over 4096 characters", job9, "wide.txt", {"", dir.file("wide.txt"), "0", ""},
         "max Length records .GT. 4096 bytes. Stop"},
        {"a book line before the first head", job9, "bookfirst.txt",
         {"", dir.file("bookfirst.txt"), "0", "", "", "", "", ""}, "------!!!!! ????????????            ------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_state();
        const std::string output = derived_catalog_path(dir.file(c.catalog), c.suffix);
        testing::write_bytes(output, "edited by the user\n");
        ConsoleCapture console;
        ScriptedAnswers answers(c.answers);
        try {
            if (c.suffix == job7) {
                CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG();
            } else {
                YEAR_CLASSIFICATION_OF_STRING_LIBRARY_CATALOG();
            }
            ADD_FAILURE() << "no stop";
        } catch (const platform::Stop& stop) {
            EXPECT_EQ(stop.status, platform::ExitStatus::error);
        }
        EXPECT_EQ(answers.consumed(), c.answers.size()) << console.utf8();
        EXPECT_TRUE(console.contains(c.message)) << console.utf8();
        EXPECT_EQ(testing::read_bytes(output), "edited by the user\n");
    }
}

}  // namespace
}  // namespace quillary::classify
