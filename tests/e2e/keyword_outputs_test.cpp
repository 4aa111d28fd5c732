// The files that the keyword search writes, byte for byte: job 6 in keyword
// mode with the subject indexes searched, then job 7 in both grouping modes on
// the catalog it wrote, over a small library whose keyword lists and texts
// hold every kind of key and every rule of the matching (first occurrences and
// the "(i)" window, whole words, "&", "^", "|", named and nameless
// expressions, keys found again, lists switched by the title's letters). The
// expected files lie in tests/fixtures/keywords/; QUILLARY_WRITE_GOLDEN=1
// writes them from the binary under test instead of comparing.
#include <cstdlib>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

const std::vector<std::string> kEpoch = {"SOURCE_DATE_EPOCH=1781222400"};

fs::path golden_dir() { return fs::path(testing::source_dir()) / "tests" / "fixtures" / "keywords"; }

bool writing_golden() {
    const char* v = std::getenv("QUILLARY_WRITE_GOLDEN");
    return v && *v;
}

class KeywordOutputs : public InterfaceRun {
protected:
    void SetUp() override {
        InterfaceRun::SetUp();
        testing::write_bytes(program / "Path_to_word_processor.dat", " \"/bin/true\" end_Path \n");
    }

    void book(const std::string& folder, const std::vector<std::string>& param, const std::vector<std::string>& contents,
              const std::vector<std::string>& index = {}) {
        fs::create_directories(library / folder);
        write_text(library / folder / ("param_" + folder + ".txt"), param);
        write_text(library / folder / ("content_" + folder + ".txt"), contents);
        if (!index.empty()) write_text(library / folder / ("index_" + folder + ".txt"), index);
    }

    void make_library() {
        // An English book with its index searched: first occurrences followed
        // by "(i)", whole words at the text's ends and inside longer words,
        // groups, named keys found by their last alternative.
        book("optics", {"path_index=index_optics.txt", "file_name_book_djvu=optics.djvu", "shift=2"},
             {"<h4> Optics and Lasers </h4>", "<h5> E. Hecht </h5>", "<h6> Addison-Wesley, 2002 </h6>",
              "<h4>TABLE OF CONTENTS</h4>", "Fourier optics 1", "never searched: speckle 1", "Prism 1", "Grating 1",
              "1. Light, Lenses and Mirrors 2", "2. Physics (i) notes 3", "3. Physics of lasers, physics (i) 4",
              "4. totototo to 5", "5. ab b b 6", "6. A rectangle and a wave 7", "7. LASER&MIRROR 9",
              "8. Maser and laser 10", "9. Air-box, (air), an air. 11", "10. Optics (i); optics 12",
              "11. Tomography, Том 2 13"},
             {"<h5>H</h5>", "Holography, 7", "Grating (i), 9", "Speckle phenomena 12", "Fourier optics, 3",
              "Triangle, 5", "b b, 4"});
        // A Russian book: its title's letters choose the Russian list.
        book("Лазеры_p", {"path_index=index_Лазеры_p.txt", "file_name_book_djvu=Лазеры.pdf", "shift=0"},
             {"<h4>Лазеры и Голография</h4>", "<h5>О.Звелто</h5>", "<h6>Мир, 1990</h6>", "<h4>ОГЛАВЛЕНИЕ</h4>", "1",
              "2", "3", "4", "Глава 1. Излучение и шум 1", "Глава 2. Интерференция волн 9", "Глава 3. Частица, том 3 20",
              "Глава 4. Томография 30"},
             {"Волна, 3", "Лазер (i), 4"});
        // Digits only: the list of the book before (the Russian one) stays.
        book("Числа", {"file_name_book_djvu=numbers.djvu", "shift=1"},
             {"<h4>2001</h4>", "<h5>A</h5>", "<h6>P</h6>", "<h4>ОГЛАВЛЕНИЕ</h4>", "1", "2", "3", "4",
              "Лазер и излучение 1", "Laser optics 2"});
        // Many finds: the keyword lines wrap.
        book("speckle", {"file_name_book_djvu=speckle.djvu", "shift=0"},
             {"<h4>Speckle Phenomena in Optics</h4>", "<h5>J. Goodman</h5>", "<h6>Roberts, 2007</h6>",
              "<h4>TABLE OF CONTENTS</h4>", "1", "2", "3", "4",
              "Lenses, mirrors, prisms, gratings, lasers, masers, holography, triangles, waves, physics", "to be"});
        write_text(dir.path() / "keys_en.txt",
                   {"Topic:optics;\"laser\";lens&mirror;laser&^maser;prism|grating;poly(triangle|rectangle);",
                    "(hidden|wave);physics;\"to\";\"b b\";x\"air\"y;^mirror&^grating;^nothing;",
                    "optics;speckle phenomena;fourier optics;holography;a_rather_long_keyword_name_that_wraps(lasers|masers);",
                    "\"\";laser&mirror|zzz;"});
        write_text(dir.path() / "keys_ru.txt",
                   {"лазер;\"том\";излучение&^шум;голография|интерференция;вол(частица|волна);"});
        write_text(dir.path() / "topics.txt",
                   {"OPTICS:optics;\"lens\";lens&mirror;prism|grating;poly(triangle|rectangle);", "physics;laser&^maser;",
                    "LASERS:лазер;\"laser\";las(xyz|maser);^q&^z;holography;"});
    }

    // Job 6 in keyword mode: the English file, the Russian one, no mixed one,
    // no printing, indexes searched; the whole library; the caret key's pause.
    void run_catalog() {
        const std::vector<std::string> answers = {
            "1064", "", "", "s", "1", "", (dir.path() / "keys_en.txt").string(), "y", "",
            (dir.path() / "keys_ru.txt").string(), "n", "n", "1", "", (library / "any.txt").string(), "", "a", "n",
            "", "", "", "n", "n", ""};
        last = testing::run_binary("quillary", {}, program, joined(answers), kEpoch);
    }

    void run_classification(const fs::path& catalog, char mode, char scope, char print) {
        last = testing::run_binary("quillary", {}, program,
                                   joined({"1090", "", "", "", std::string(1, mode), "", (dir.path() / "topics.txt").string(),
                                           std::string(1, scope), "", "", catalog.string(), std::string(1, print), ""}),
                                   kEpoch);
    }

    // Compares a written file with its golden copy (or writes that copy).
    void compare(const fs::path& written, const std::string& golden) {
        ASSERT_TRUE(fs::exists(written)) << written << "\n" << report();
        const std::string bytes = testing::read_bytes(written);
        if (writing_golden()) {
            fs::create_directories(golden_dir());
            testing::write_bytes(golden_dir() / golden, bytes);
            return;
        }
        EXPECT_EQ(bytes, testing::read_bytes(golden_dir() / golden)) << golden;
    }

    fs::path library = dir.path() / "lib";
};

TEST_F(KeywordOutputs, CatalogAndClassCatalogsAreTheGoldenFiles) {
    make_library();
    testing::write_bytes(library / "any.txt", "");
    run_catalog();
    ASSERT_EQ(last.status, 0) << report();
    // The key with "^" alone shows its diagnostic once in the run.
    std::size_t shown = 0;
    for (std::size_t p = last.out.find("Простое ключевое слово:"); p != std::string::npos;
         p = last.out.find("Простое ключевое слово:", p + 1))
        ++shown;
    EXPECT_EQ(shown, 1u) << report();
    compare(library / "Catalog_Library" / "content_Catalog_Library_keyword.txt", "content_Catalog_Library_keyword.txt");
    compare(library / "Catalog_Library_p" / "content_Catalog_Library_p_keyword.txt",
            "content_Catalog_Library_keyword.txt");
    compare(library / "Library_catalog._Search_for_books.htm", "Library_catalog._Search_for_books.htm");
    compare(library / "Processed_folder.txt", "Processed_folder.txt");

    run_classification(library / "Catalog_Library_p" / "content_Catalog_Library_p_keyword.txt", '2', '2', '1');
    ASSERT_EQ(last.status, 0) << report();
    compare(library / "Catalog_Library_p" / "content_Catalog_Library_p_keyword.class.txt", "mode2.class.txt");
    run_classification(library / "Catalog_Library" / "content_Catalog_Library_keyword.txt", '1', '1', '0');
    ASSERT_EQ(last.status, 0) << report();
    compare(library / "Catalog_Library" / "content_Catalog_Library_keyword.class.txt", "mode1.class.txt");
}

// The same library with keys of blanks added to every keyword file and to
// the topic file (blanks, hard blanks, a quoted word of them, after a blank
// line): each is the empty key, left out with its file and line, so the
// catalog, its search page and both class catalogs are the golden files still.
TEST_F(KeywordOutputs, KeysOfBlanksChangeNoFile) {
    make_library();
    testing::write_bytes(library / "any.txt", "");
    const auto add_lines = [](const fs::path& file, const std::vector<std::string>& added) {
        std::vector<std::string> lines = utf8_records(file);
        lines.insert(lines.end(), added.begin(), added.end());
        write_text(file, lines);
    };
    add_lines(dir.path() / "keys_en.txt", {"", "` `; ;\"`\";"});
    add_lines(dir.path() / "keys_ru.txt", {"``;  ;"});
    add_lines(dir.path() / "topics.txt", {"", "` `; ;\" \";"});
    run_catalog();
    ASSERT_EQ(last.status, 0) << report();
    const auto times = [this](const std::string& said) {
        const std::string out = without_padding(last.out);
        std::size_t n = 0;
        for (std::size_t p = out.find(said); p != std::string::npos; p = out.find(said, p + 1)) ++n;
        return n;
    };
    const auto left_out = [](const fs::path& file, int line) {
        return " Пустое ключевое слово в строке номер " + std::to_string(line) + " пропущено: файл\n " + file.string() +
               "\n";
    };
    // Line 4 holds the quoted empty word "" of the golden list.
    EXPECT_EQ(times(left_out(dir.path() / "keys_en.txt", 4)), 1u) << report();
    EXPECT_EQ(times(left_out(dir.path() / "keys_en.txt", 6)), 3u) << report();
    EXPECT_EQ(times(left_out(dir.path() / "keys_ru.txt", 2)), 2u) << report();
    compare(library / "Catalog_Library" / "content_Catalog_Library_keyword.txt", "content_Catalog_Library_keyword.txt");
    compare(library / "Library_catalog._Search_for_books.htm", "Library_catalog._Search_for_books.htm");

    run_classification(library / "Catalog_Library_p" / "content_Catalog_Library_p_keyword.txt", '2', '2', '1');
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(times(left_out(dir.path() / "topics.txt", 5)), 3u) << report();
    compare(library / "Catalog_Library_p" / "content_Catalog_Library_p_keyword.class.txt", "mode2.class.txt");
}

}  // namespace
}  // namespace quillary::e2e::job23
