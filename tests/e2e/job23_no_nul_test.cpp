// Job 3 through the real quillary binary on contents of several shapes (rank
// headings of every kind and their block ends, bare-number chapters and
// appendices, an index heading without end mark, a list line before keyword
// chapters) and on the sample book with its subject index: no file the run
// writes, in the interface folder, its TEMP or the folders above, holds a NUL
// byte, since none of the texts held one.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

struct Shape {
    std::string name;
    std::vector<std::string> contents;
    bool pdf = false;
};

const std::vector<Shape> kShapes = {
    {"AListLineBeforeKeywordChapters",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Таблица 6.5 Единицы 4", "Глава 1. Это нужно знать 5", "1.1 Понятия 6", "1.2 Термины 7",
      "Глава 2. Методы 12", "2.1 Первый 13", "// @"}},
    {"AListLineBeforeKeywordChaptersOfAPdfBook",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Таблица 6.5 Единицы 4", "Глава 1. Это нужно знать 5", "1.1 Понятия 6", "1.2 Термины 7",
      "Глава 2. Методы 12", "2.1 Первый 13", "// @"},
     true},
    {"EveryRankWithItsBlockEnd",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Том первый 1", "Часть первая 1", "Раздел первый 2", "Глава 1. Начало 2",
      "{_5 Упражнения 3", "Задачи 3", "}_5", "Итоги 4", "}_Г", "}_С", "}_Ч", "}_Т", "Заключение 5", "// @"}},
    {"BareNumberChaptersAndAnAppendix",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "1 Основы 1", "1.1 Понятия 1", "1.1.1 Термины 2", "2 Методы 3",
      "Приложение А Таблицы 4", "А.1 Константы 5", "// @"}},
    {"AnIndexHeadingWithoutEndMark",
     {"<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Indexing 2", "Поиск 3", "Словарь 4"}},
};

class NoNulWritten : public InterfaceRun {
protected:
    // The files below the program folder (the book files aside) that hold a
    // NUL byte, with the first line that holds one.
    std::string files_with_nul() const {
        std::string found;
        for (const auto& e : fs::recursive_directory_iterator(program)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || ext == ".djvu" || ext == ".pdf") continue;
            const std::string bytes = testing::read_bytes(e.path());
            const std::size_t nul = bytes.find('\0');
            if (nul == std::string::npos) continue;
            const std::size_t line = static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + nul, '\n')) + 1;
            found += fs::relative(e.path(), program).string() + ", line " + std::to_string(line) + "\n";
        }
        return found;
    }
};

TEST_F(NoNulWritten, ByJob3OnContentsOfEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        fs::remove_all(books);
        const fs::path folder = write_one_volume_book(books, "tn", shape.pdf, 16, true, shape.contents);
        std::vector<std::string> answers = job3_answers(folder, "tn");
        answers.insert(answers.end(), {"", "", ""});
        run(answers);
        ASSERT_EQ(last.status, 0) << report();
        ASSERT_TRUE(fs::exists(folder / "TEMP" / "content_tn.txt")) << report();
        ASSERT_TRUE(fs::exists(folder / (shape.pdf ? "R_p_content_tn.htm" : "R_d_content_tn.htm"))) << report();
        EXPECT_EQ(files_with_nul(), "");
    }
}

TEST_F(NoNulWritten, ByJob3OnTheSampleBookWithItsIndex) {
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "pdf" : "djvu");
        fs::remove_all(books);
        const fs::path folder = sample_book(pdf);
        run_text(sample_answers(pdf));
        ASSERT_EQ(last.status, 0) << report();
        ASSERT_TRUE(fs::exists(folder / "TEMP" / "content_sample.txt")) << report();
        EXPECT_EQ(files_with_nul(), "");
    }
}

// A contents line that links a file whose address escapes a NUL: the
// outline text and the new PDF book keep the escape as written (no file name
// holds a NUL), the run says so with the link, and ends normally.
TEST_F(NoNulWritten, ByJob3OnALinkThatEscapesANul) {
    const fs::path folder = write_one_volume_book(
        books, "tn", true, 4, true, {"<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Приложение href='a%00b.pdf'", "// @"});
    std::vector<std::string> answers = job3_answers(folder, "tn");
    answers.insert(answers.end(), {"", "", ""});
    run(answers);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(files_with_nul(), "");
    EXPECT_TRUE(said("Ссылка \"a%00b.pdf\" (файл bookmarks.htm, строка ")) << report();
    EXPECT_TRUE(said(") кодирует управляющий символ %00.")) << report();
    const std::vector<std::string> text = utf8_records(folder / "bookmarks.txt");
    EXPECT_NE(std::find(text.begin(), text.end(), "~Приложение |-1,#0000FF,close,FitWidth,96,Launch,a%00b.pdf"),
              text.end())
        << utf8_text(folder / "bookmarks.txt");
    ASSERT_TRUE(fs::exists(books / "tn.new.pdf")) << report();
    EXPECT_EQ(testing::read_bytes(books / "tn.new.pdf").find(std::string("a\0b", 3)), std::string::npos);
    EXPECT_NE(testing::outline_text(testing::read_pdf_outline(books / "tn.new.pdf")).find("Приложение -> launch:a%00b.pdf\n"),
              std::string::npos)
        << testing::outline_text(testing::read_pdf_outline(books / "tn.new.pdf"));
}

}  // namespace
}  // namespace quillary::e2e::job23
