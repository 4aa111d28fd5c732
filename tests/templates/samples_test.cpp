// The contents template, the sample index files and the reference table.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "templates/contents_template.hpp"
#include "templates/index_samples.hpp"
#include "templates/reference_table.hpp"

namespace quillary::templates {
namespace {

using namespace quillary::literals;

std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }

TEST(ContentsTemplate, FrameAndSampleMakeSeventyFiveLines) {
    const std::vector<std::string> eng = CONTENT_ENG();
    const std::vector<std::string> rus = CONTENT_RUSS();
    const std::vector<std::string> sample = CONTENT_FILE_SAMPLE();
    ASSERT_EQ(eng.size(), 11u);
    ASSERT_EQ(rus.size(), 11u);
    ASSERT_EQ(sample.size(), 64u);
    EXPECT_EQ(eng[3], " <h4>TABLE OF CONTENTS</h4>");
    EXPECT_EQ(rus[3], w(" <h4>ОГЛАВЛЕНИЕ</h4>"));
    // The two frames differ in the heading and two comment lines only.
    int differences = 0;
    for (std::size_t i = 0; i < 11; ++i) differences += eng[i] != rus[i];
    EXPECT_EQ(differences, 3);
    EXPECT_EQ(eng[0], w(" <h4> НАЗВАНИЕ КНИГИ </h4>"));
    EXPECT_EQ(eng[4], " // absolute_page_number=1");
    EXPECT_EQ(eng[9], " // absolute_page_number=0");
    // The sample's own heading has two more blanks; the end mark comes before
    // the index headings.
    EXPECT_EQ(sample[13], w("   <h4>ОГЛАВЛЕНИЕ</h4>"));
    EXPECT_EQ(sample[9], " ");
    EXPECT_EQ(sample[14], " // absolute_page_number=1");
    EXPECT_EQ(sample[17], " // absolute_page_number=0");
    EXPECT_EQ(sample[60], " // @   ");
    EXPECT_EQ(sample[61].rfind(w(" ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ")), 0u);
    EXPECT_EQ(sample[62].rfind(" INDEX"), 0u);
    EXPECT_EQ(sample[63].rfind(" SUBJECT INDEX"), 0u);
    for (const auto* lines : {&eng, &rus, &sample})
        for (const std::string& l : *lines) {
            EXPECT_EQ(l.front(), ' ');
            EXPECT_LE(l.size(), 80u) << platform::cp1251_to_utf8(l);
        }
}

TEST(IndexSamples, LineCountsAndShapes) {
    const std::vector<std::string> eng = INDEX_ENG();
    const std::vector<std::string> rus = INDEX_RUS();
    const std::vector<std::string> all = INDEX_ALL();
    EXPECT_EQ(eng.size(), 70u);
    EXPECT_EQ(rus.size(), 73u);
    EXPECT_EQ(all.size(), 129u);
    EXPECT_EQ(eng[0], " Index");
    EXPECT_EQ(eng[1], " A");
    EXPECT_EQ(eng[5], " A_words I, 100");
    EXPECT_EQ(eng[eng.size() - 2], " Z");
    EXPECT_EQ(eng.back(), " Z_words I, 1");
    EXPECT_EQ(rus[0], w(" Предметный указатель"));
    EXPECT_EQ(rus[3], w(" А_слова I, 10"));
    EXPECT_EQ(rus.back(), w(" Я_слова I, 1"));
    EXPECT_EQ(all[0], " Index");
    EXPECT_EQ(all[14], " // [     all   eng ");
    EXPECT_EQ(all[70], w(" <h4>ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</h4>"));
    EXPECT_EQ(all.back(), w(" Я_слова I, 1"));
    for (const auto* lines : {&eng, &rus, &all})
        for (const std::string& l : *lines) {
            EXPECT_EQ(l.front(), ' ');
            EXPECT_LE(l.size(), 76u) << platform::cp1251_to_utf8(l);
        }
}

TEST(IndexSamples, LetterFilesInTheirOrder) {
    const std::vector<LetterFile> latin = latin_letter_files();
    const std::vector<LetterFile> cyrillic = cyrillic_letter_files();
    ASSERT_EQ(latin.size(), 26u);
    ASSERT_EQ(cyrillic.size(), 28u);
    std::string order;
    for (const LetterFile& f : latin) order += f.name.substr(0, f.name.find('_')) + " ";
    EXPECT_EQ(order, "a b c d e f g i k l m n o p r s t u v z j q w x y h ");
    EXPECT_EQ(latin[0].name, "a_Index_e.txt");
    EXPECT_EQ(latin[0].record, " A_term I, 1");
    order.clear();
    for (const LetterFile& f : cyrillic) order += f.name.substr(0, f.name.rfind("Index")) + " ";
    EXPECT_EQ(order, "a_ b_ v_ g_ d_ e_ z_ i_ k_ l_ m_ n_ o_ p_ r_ s_ t_ u_ f_ c_ zh_ kh_ ch_ sh_ eh_ ju_ ja_ shch_ ");
    EXPECT_EQ(cyrillic[0].record, w(" А_термин I, 1"));
    EXPECT_EQ(cyrillic[20].record, w(" Ж_термин I, 1"));
    EXPECT_EQ(cyrillic.back().name, "shch_Index_r.txt");
    EXPECT_EQ(cyrillic.back().record, w(" <h5>Щ</h5>"));
}

TEST(ReferenceTable, MatchesTheGoldenFile) {
    const std::vector<std::string> table = COMMENT();
    ASSERT_EQ(table.size(), 235u);
    const std::filesystem::path golden = std::filesystem::path(QUILLARY_TEMPLATE_FIXTURES) / "reference_table.txt";
    const std::vector<std::string> expected = platform::read_lines(golden.string());
    ASSERT_EQ(expected.size(), table.size()) << "golden file: " << golden;
    for (std::size_t i = 0; i < table.size(); ++i)
        ASSERT_EQ(platform::cp1251_to_utf8(table[i]), platform::cp1251_to_utf8(expected[i])) << "line " << i + 1;
}

TEST(ReferenceTable, CommentLinesAndBoxLayout) {
    const std::vector<std::string> table = COMMENT();
    int uncommented = 0;
    int box_lines = 0;
    for (const std::string& l : table) {
        ASSERT_EQ(l.front(), ' ');
        if (l.rfind(" //", 0) != 0) {
            ++uncommented;
            // Hint and empty lines: no key text the reader could take.
            EXPECT_EQ(l.find('='), std::string::npos) << platform::cp1251_to_utf8(l);
            continue;
        }
        if (l.rfind(" //  |", 0) == 0) {
            ++box_lines;
            EXPECT_EQ(l.size(), 95u) << platform::cp1251_to_utf8(l);
            EXPECT_EQ(l.back(), '|');
        }
    }
    EXPECT_EQ(uncommented, 5);
    EXPECT_GT(box_lines, 150);
    EXPECT_EQ(table[10], " Notepad.exe  или WordPad.exe."_w);
    EXPECT_EQ(table[14], " //  " + std::string(90, '_'));
    EXPECT_EQ(table[0].rfind(" // missing_pages=", 0), 0u);
    EXPECT_EQ(table[6].rfind(" // vol_equal_bookmarks=yes", 0), 0u);
}

}  // namespace
}  // namespace quillary::templates
