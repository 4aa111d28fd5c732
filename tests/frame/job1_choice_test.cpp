// The book file choice of job 1: dialog settings turned into book values,
// the Open-file prompts per book or volume, Cancel, and the values set.
#include <cctype>
#include <filesystem>

#include "frame/job1_book_file.hpp"
#include "services/tool_records.hpp"
#include "frame_fixture.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "tools/commands.hpp"
#include "tools/state.hpp"
#include "services/state.hpp"

namespace quillary::frame::test {
namespace {

namespace fs = std::filesystem;

class BookChoice : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The embedding companion is known, so the choice asks nothing else.
        services::WRITE_PATH(services::record_path(services::Tool::embedbookmarks), "\"/usr/bin/true\" end_Path");
        services::state().bookmark_composition = 2;
        services::state().option_block.index_language = 2;
        services::state().option_block.djvu_page_size = 1;
    }
    // A file whose first bytes are those of the book kind its name says.
    std::string book(std::string_view name) {
        std::string lower(name);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        testing::write_bytes(dir.path() / std::string(name),
                             lower.ends_with(".pdf") ? "%PDF-1.4\nbook" : std::string("AT&TFORM\0\0\0\x04" "DJVMbook", 20));
        return dir.file(name);
    }
    std::optional<platform::ExitStatus> choose(std::vector<std::string> answers) {
        return run(std::move(answers), [] { BEGIN_PROMT(); });
    }
    int count(std::string_view cp866) const {
        int n = 0;
        for (const auto& r : console.records()) n += r.text.find(cp866) != std::string::npos;
        return n;
    }
    params::BookParameters& b = params::book();
};

TEST_F(BookChoice, DialogChoicesBecomeBookValues) {
    struct Case {
        int language, page_size, two_page, composition, volumes;
        std::string charset;  // expected
        int spread;
        int document_type;
        std::string index_type;
    };
    const Case cases[] = {
        {1, 1, 0, 1, 0, "eng", 0, 1, "   "},
        {3, 2, 0, 3, 0, "all", 1, 3, "set"},
        {0, 2, 1, 2, 0, "   ", 7, 2, "   "},  // language 0 and an odd-even spread leave their values
        {2, 1, 0, 3, 2, "rus", 0, 9, "   "},  // a multi-volume book keeps its document_type
    };
    for (const Case& c : cases) {
        params::reset_book();
        b.index_charset = params::IndexCharset::unset;
        b.spread = 7;
        b.two_page = c.two_page;
        b.volumes = c.volumes;
        b.document_type = params::document_type_of(9);
        services::OptionBlock& o = services::state().option_block;
        o.index_language = c.language;
        o.djvu_page_size = c.page_size;
        services::state().bookmark_composition = c.composition;
        std::vector<std::string> answers;
        for (int v = 0; v < std::max(1, c.volumes); ++v) answers.push_back(book("V" + std::to_string(v) + ".djvu"));
        ASSERT_EQ(choose(answers), std::nullopt) << console.utf8();
        EXPECT_EQ(params::charset_word(b.index_charset), c.charset);
        EXPECT_EQ(b.spread, c.spread);
        EXPECT_EQ(params::document_type_number(b.document_type), c.document_type);
        EXPECT_EQ(params::index_type_word(b.index_type), c.index_type);
    }
}

TEST_F(BookChoice, OneFileBook) {
    struct Case {
        const char* file;
        const char* root;
        const char* document;
        const char* prefix;
        const char* locate;
    };
    const Case cases[] = {
        {"Algebra.djvu", "Algebra", ".djvu", "R_d_", "remoute"},
        {"Algebra.pdf", "Algebra_p", ".pdf ", "R_p_", "local  "},
        {"Algebra.PDF", "Algebra_p", ".PDF ", "R_p_", "local  "},
        {"x.y.DJVU", "x.y", ".DJVU", "R_d_", "remoute"},
    };
    for (const Case& c : cases) {
        params::reset_book();
        html::reset_state();
        b.Locate_doc = params::BookPlace::remote;
        b.Format_doc = params::BookFormat::indirect;
        const std::string path = book(c.file);
        ASSERT_EQ(choose({path}), std::nullopt) << console.utf8();
        EXPECT_EQ(b.name_base, c.root);
        EXPECT_EQ(b.document.extension(), c.document);
        EXPECT_EQ(html::state().html_file_prefix, c.prefix);
        EXPECT_EQ(params::place_word(b.Locate_doc), c.locate);
        EXPECT_EQ(params::format_word(b.Format_doc), "indirect");
        EXPECT_EQ(tools::book_path(), "\"" + path);
        EXPECT_EQ(book_file_path(), path);
        EXPECT_EQ(book_folder(), dir.str());
        EXPECT_EQ(b.volume_name_list[0], c.file);
    }
    EXPECT_FALSE(console.contains("MULTIPAGE"));
}

TEST_F(BookChoice, ThreeVolumePdfBook) {
    b.volumes = 3;
    const std::string v1 = book("T1.pdf"), v2 = book("T2.pdf"), v3 = book("T3.djvu");
    ASSERT_EQ(choose({v1, v2, v3}), std::nullopt) << console.utf8();
    EXPECT_EQ(count("Том номер  1"_oem), 1);
    EXPECT_EQ(count("Том номер  3"_oem), 1);
    EXPECT_EQ(count("MULTIPAGE"), 1);
    EXPECT_EQ(params::format_word(b.Format_doc), "bundled ");
    EXPECT_EQ(params::place_word(b.Locate_doc), "local  ");
    EXPECT_EQ(b.name_base, "T1_p");
    EXPECT_EQ(tools::book_path(), "\"" + v1);
    EXPECT_EQ(b.document.extension(), ".djvu");  // from the last volume
    EXPECT_EQ(html::state().html_file_prefix, "R_p_");
    EXPECT_EQ(b.volume_name_list[1], "T2.pdf");
    EXPECT_EQ(PATH_VOL(2), "\"" + dir.str() + "/T2.pdf");
}

TEST_F(BookChoice, TwelfthVolumeIsAnnouncedWithTwoDigits) {
    b.volumes = 12;
    std::vector<std::string> answers;
    for (int v = 1; v <= 12; ++v) answers.push_back(book("T" + std::to_string(v) + ".djvu"));
    ASSERT_EQ(choose(answers), std::nullopt);
    EXPECT_EQ(count("Том номер 12"_oem), 1);
    EXPECT_EQ(b.volume_name_list[11], "T12.djvu");
}

TEST_F(BookChoice, CancelAsksAgainAndTwoCancelsEndTheRun) {
    const std::string path = book("opt.djvu");
    ASSERT_EQ(choose({"", path}), std::nullopt);
    EXPECT_EQ(b.name_base, "opt");
    EXPECT_EQ(count("<ИМЯ_КНИГИ>"_oem), 2);

    params::reset_book();
    EXPECT_EQ(choose({"", ""}), platform::ExitStatus::ok);
    EXPECT_TRUE(b.name_base.empty());
}

TEST_F(BookChoice, CancelInALaterVolumeDoesNotReuseThePreviousFile) {
    b.volumes = 2;
    const std::string v1 = book("T1.djvu"), v2 = book("T2.djvu");
    ASSERT_EQ(choose({v1, "", v2}), std::nullopt);
    EXPECT_EQ(b.volume_name_list[1], "T2.djvu");

    params::reset_book();
    b.volumes = 2;
    EXPECT_EQ(choose({v1, "", ""}), platform::ExitStatus::ok);
}

// A missing file is asked again by the prompt itself (its notice is not
// repeated); a renamed one after the notice again.
TEST_F(BookChoice, AMissingFileOrARenamedOneIsAskedForAgain) {
    const std::string good = book("good.djvu");
    const std::string faulty = book("a b.djvu");
    ASSERT_EQ(choose({dir.file("missing.djvu"), faulty, "_", "y", "", dir.file("a_b.djvu")}), std::nullopt)
        << console.utf8();
    EXPECT_EQ(b.name_base, "a_b");
    EXPECT_TRUE(console.contains(std::string(" Файл не найден: "_oem) + dir.file("missing.djvu")));
    EXPECT_EQ(count("<ИМЯ_КНИГИ>"_oem), 2);
    (void)good;
}

TEST_F(BookChoice, ANameWithoutStemOrExtensionIsAskedForAgain) {
    // Its interface folder would be the book file itself, or the book's folder.
    const std::string no_extension = book("opt");
    const std::string no_stem = book(".djvu");
    const std::string good = book("opt.djvu");
    ASSERT_EQ(choose({no_extension, no_stem, good}), std::nullopt) << console.utf8();
    EXPECT_EQ(b.name_base, "opt");
    EXPECT_EQ(count(" Имя файла книги должно состоять из имени и расширения"_oem), 2);
    EXPECT_EQ(count("<ИМЯ_КНИГИ>"_oem), 3);
    EXPECT_TRUE(fs::exists(no_extension));
    EXPECT_TRUE(fs::exists(no_stem));
}

}  // namespace
}  // namespace quillary::frame::test
