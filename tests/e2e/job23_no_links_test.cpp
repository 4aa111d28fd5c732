// A run whose texts link no page, after a sound one, through the real quillary
// binary: a contents cut short in an editor, one long line without a page
// number, a shift that moves every page out of the book. The run says that no
// page number became a link and what to check, embeds nothing, keeps the
// outline and the book with the outline of the sound run byte for byte, and
// ends with status 1; with the embedding asked for or not, DjVu and PDF.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class NoLinks : public InterfaceRun {
protected:
    // The files of the sound run that a run without links must leave as they are.
    std::map<std::string, std::string> kept_files(const fs::path& book, bool pdf) const {
        std::map<std::string, std::string> files;
        const std::vector<fs::path> paths = {books / (pdf ? "sample.new.pdf" : "sample.new.djvu"), book / "bookmarks.htm",
                                             book / "bookmarks.txt"};
        for (const fs::path& p : paths)
            if (fs::exists(p)) files[p.string()] = testing::read_bytes(p);
        return files;
    }
};

struct Shape {
    const char* what;
    std::vector<std::string> contents;  // "" keeps the sample's
    std::vector<std::string> index;     // "" keeps the sample's
    std::string shift;                  // the shift= line, "" keeps the sample's
    bool report;                        // numbers without a page are reported
};

std::vector<Shape> shapes() {
    return {
        {"the contents cut to its heading line, the index to one letter heading",
         {"<h4>Сад на подоконнике</h4>"}, {" <h5>Б</h5>"}, "", false},
        {"a contents of one line of a megabyte without a page number, an index without numbers",
         {"<h4>Сад на подоконнике</h4>", std::string(1 << 20, 'x')}, {" <h5>Б</h5>", " Базилик", " Бегония"}, "", false},
        {"a shift that moves every page out of the book", {}, {}, " shift=-100", true},
    };
}

TEST_F(NoLinks, ARunThatLinksNoPageEmbedsNothingAndEndsWithStatusOne) {
    for (const bool pdf : {false, true}) {
        for (const bool embed : {true, false}) {
            for (const Shape& s : shapes()) {
                const std::string what =
                    std::string(pdf ? "PDF, " : "DjVu, ") + (embed ? "embedding, " : "no embedding, ") + s.what;
                fs::remove_all(books);
                const fs::path book = sample_book(pdf);
                const std::string param = book / (pdf ? "param_sample_p.txt" : "param_sample.txt");
                // The sound run embeds: the book with the outline is there to keep.
                run_text(sample_answers(pdf));
                ASSERT_EQ(last.status, 0) << what << "\n" << report();
                ASSERT_TRUE(fs::exists(books / (pdf ? "sample.new.pdf" : "sample.new.djvu"))) << what;
                const std::map<std::string, std::string> before = kept_files(book, pdf);
                ASSERT_EQ(before.size(), pdf ? 3u : 2u) << what;

                if (!s.contents.empty()) write_text(book / "content_sample.txt", s.contents);
                if (!s.index.empty()) write_text(book / "index_sample.txt", s.index);
                if (!s.shift.empty()) {
                    std::vector<std::string> lines = utf8_records(param);
                    for (std::string& l : lines)
                        if (l.starts_with(" shift=")) l = s.shift;
                    write_text(param, lines);
                }
                // Job 3, with "Внедряем Bookmarks." or without; then any pauses.
                std::vector<std::string> answers = {"1069", ""};
                if (embed) answers.push_back("1037");
                answers.insert(answers.end(), {"", param, "content_sample.txt", "index_sample.txt"});
                if (s.report) answers.push_back("");  // the pause at the first number without a page
                answers.insert(answers.end(), {"", "", "", ""});
                run(answers);
                EXPECT_EQ(last.status, 1) << what << "\n" << report();
                EXPECT_TRUE(said_wrapped(" Ни один номер страницы не стал ссылкой: в оглавлении и предметном указателе"))
                    << what << "\n" << report();
                EXPECT_TRUE(said_wrapped("  " + (book / "content_sample.txt").string() + "\n")) << what;
                EXPECT_TRUE(said_wrapped("  " + (book / "index_sample.txt").string() + "\n")) << what;
                EXPECT_TRUE(said_wrapped(" и параметры \"shift=\" и \"Last_number=\" в файле параметров")) << what;
                EXPECT_TRUE(said_wrapped("  " + param + "\n")) << what;
                EXPECT_EQ(said(" Номера без страницы книги названы выше, в протоколе."), s.report) << what;
                EXPECT_TRUE(said(pdf ? " Оглавление без ссылок не записано: bookmarks.htm и bookmarks.txt оставлены"
                                     : " Оглавление без ссылок не записано: bookmarks.htm оставлен как был,"))
                    << what;
                EXPECT_FALSE(said("успешно внедрен")) << what;
                EXPECT_FALSE(said("Ждите ... Запущена программа")) << what;
                EXPECT_FALSE(said("Запустите bat-файл")) << what;
                EXPECT_FALSE(said("Удачи !")) << what;
                EXPECT_EQ(kept_files(book, pdf), before) << what;
            }
        }
    }
}

// Index lines that link files or addresses, as a library catalog's book lines
// do, are links of the run: a contents without page numbers but with them is
// built and embedded.
TEST_F(NoLinks, LinesThatLinkAFileAreLinksOfTheRun) {
    const fs::path book = sample_book();
    write_text(book / "content_sample.txt",
               {"<h4>Сад на подоконнике</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Справка href='help.htm'", "// @"});
    write_text(book / "index_sample.txt", {" <h5>Б</h5>"});
    run_text(sample_answers() + "\n\n\n");
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_FALSE(said("Ни один номер страницы не стал ссылкой")) << report();
    EXPECT_TRUE(said("успешно внедрен")) << report();
}

}  // namespace
}  // namespace quillary::e2e::job23
