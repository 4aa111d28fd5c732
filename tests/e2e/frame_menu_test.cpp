// The function menu and the entries of the book jobs, driven through the real
// quillary binary: answers on standard input, the protocol on standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/support.hpp"

namespace quillary::e2e {
namespace {

namespace fs = std::filesystem;

std::string answer_lines(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += s + "\n";
    return out;
}

std::vector<std::string> output_lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        while (!l.empty() && l.back() == ' ') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

// A program folder outside the product tree whose tool records all exist, so
// the start-up asks nothing.
class MenuRun : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* record : {"Path_to_djvused.dat", "Path_to_djvmcvt.dat", "Path_to_EmbedBookmarks.dat",
                                   "Path_to_jpdfbookmarkse.dat", "Path_to_browser_plug_pdf_djvu.dat"})
            testing::write_bytes(dir.path() / record, " \"/usr/bin/true\" end_Path \n");
    }
    testing::BinaryRun run(const std::vector<std::string>& answers) {
        last = testing::run_binary("quillary", {}, dir.path(), answer_lines(answers));
        return last;
    }
    std::string report() const { return last.describe(); }
    int count(const std::string& line) const {
        const auto lines = output_lines(last.out);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool has(const std::string& line) const { return count(line) > 0; }
    int menus() const { return count(" === Quillary. Ф У Н К Ц И И   П Р О Г Р А М М Ы. ==="); }

    testing::TempDir dir;
    testing::BinaryRun last;
};

TEST_F(MenuRun, CancelEndsTheRunWithStatusZero) {
    run({"2"});
    EXPECT_EQ(last.status, 0) << report();
    const auto lines = output_lines(last.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), " " + dir.str()) << "the first protocol line is the start folder";
    EXPECT_EQ(menus(), 1);
    EXPECT_EQ(lines.back(), "") << "Cancel prints one empty line";
    EXPECT_TRUE(has("  1068  radio  (*) \"Подготовка данных\"")) << report();
}

TEST_F(MenuRun, EndOfInputInTheMenuIsStatusTwo) {
    run({"1074"});
    EXPECT_EQ(last.status, 2) << report();
    EXPECT_NE(last.err.find("Quillary. Ф У Н К Ц И И"), std::string::npos) << last.err;
}

TEST_F(MenuRun, RefusedDialogLinesAreExplained) {
    run({"9999", "1068x", "2"});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_TRUE(has(" Строка не принята: \"9999\" - нет элемента 9999")) << report();
    EXPECT_TRUE(has(" Строка не принята: \"1068x\" - ожидается номер элемента, номер=текст или пустая строка"));
}

TEST_F(MenuRun, PageEntryErrorsReturnToTheMenu) {
    // Job 1 with extraction: a title page of 2001, then a contents range of
    // 5 to 0; each time the error pause and the menu again; then Cancel.
    run({"", "1004", "1023=2001", "", "", "", "1004", "1023=1", "1008=5", "1009=0", "", "", "2"});
    EXPECT_EQ(last.status, 0) << report();
    EXPECT_EQ(menus(), 3) << report();
    EXPECT_EQ(count(" Страницы для Титул не заданы."), 1);
    EXPECT_EQ(count(" Страницы для Оглавления не заданы"), 1);
    EXPECT_EQ(count("-- Error---"), 2);
    EXPECT_EQ(count("   П  Р  О  Т  О  Л     Р  А  Б  О  Т  Ы   П  Р  О  Г  Р  А  М  М  Ы"), 0);
}

TEST_F(MenuRun, TheSecondShowingKeepsThePagesTyped) {
    // The first pass lacks the contents pages; the second adds them only.
    run({"", "1004", "1023=3", "", "", "", "1004", "1008=4", "1009=6", "1006", ""});
    const auto lines = output_lines(last.out);
    EXPECT_TRUE(has("  1023  edit   [3] \"Титул\"  (недоступен)")) << report();
    EXPECT_EQ(count(" Страницы для Титул не заданы."), 0);
    EXPECT_EQ(count(" Страницы для Оглавления не заданы"), 1);
    EXPECT_EQ(count("   П  Р  О  Т  О  Л     Р  А  Б  О  Т  Ы   П  Р  О  Г  Р  А  М  М  Ы"), 1) << report();
}

TEST_F(MenuRun, OptionEchoOfJobOne) {
    run({"", "1003", "1022", "1012", "1019", "1024=2", "1028=3 4", ""});
    // What follows the echo is the job's own flow.
    EXPECT_TRUE(last.status == 1 || last.status == 2) << report();
    const std::vector<std::string> expected = {
        " --- П Р И Н Я Т Ы  С Л Е Д У Ю Щ И Е  О П Ц И И ---",
        "",
        " СОСТАВ BOOKMARK :",
        " Оглавление + Предметный указатель в виде алфавитного множества файлов.",
        "",
        " ЯЗЫК ПРЕДМЕТНОГО УКАЗАТЕЛЯ:",
        " Английский + Русский.",
        "",
        " РАЗМЕР СТРАНИЦЫ DJVU",
        " равен развороту книгы.",
        "",
        " СОГЛАСОВАНИЕ НОМЕРОВ КНИГИ И DJVU ФАЙЛА.",
        " Сдвиг нумерации первой страницы равен 0 (принят  по умолчанию )",
        " МНОГОТОМНИК DJVU",
        " Количество томов  2",
        " Сдвиг нумерации первой страницы равен:",
        " Том  1 ..........    3",
        " Том  2 ..........    4",
    };
    const auto lines = output_lines(last.out);
    const auto at = std::find(lines.begin(), lines.end(), expected.front());
    ASSERT_NE(at, lines.end()) << report();
    ASSERT_GE(static_cast<std::size_t>(lines.end() - at), expected.size());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_TRUE(has(" wd=T"));
}

TEST_F(MenuRun, JobsTwoAndThreeEcho) {
    const fs::path book = dir.path() / "books" / "opt";
    fs::create_directories(book);
    testing::write_bytes(book / "param_opt.txt", " shift=2\n");
    testing::write_bytes(dir.path() / "Path_to_param.dat", " \"" + (book / "param_opt.txt").string() + "\" end_Path \n");
    run({"1074", "", "1036", "1093", "1099", ""});
    EXPECT_TRUE(last.status == 1 || last.status == 2) << report();
    EXPECT_TRUE(has(" === Текущие данные. ===")) << report();
    EXPECT_TRUE(has("  Отмечены обе отметки, \"Блокировать\" и \"Повторить\":"));
    EXPECT_TRUE(has(" Формирование файла Interface на основе данных, сгенерированных"));
    EXPECT_TRUE(has(" и   в н е д р е н и е   файла  BOOKMARKS.HTM."));

    run({"1069", "", "1037", ""});
    EXPECT_TRUE(last.status == 1 || last.status == 2) << report();
    EXPECT_EQ(count(" Задание на внедрение Вookmarks."), 2) << report();
    EXPECT_TRUE(has(" их расположение запрашивается в режиме диалога в DOS-окне."));
}

TEST_F(MenuRun, CancelInAJobDialog) {
    for (const char* job : {"1068", "1074", "1069"}) {
        const fs::path book = dir.path() / "books" / "opt";
        fs::create_directories(book);
        testing::write_bytes(book / "param_opt.txt", " shift=0\n");
        testing::write_bytes(dir.path() / "Path_to_param.dat",
                             " \"" + (book / "param_opt.txt").string() + "\" end_Path \n");
        run({job, "", "2"});
        EXPECT_EQ(last.status, 0) << job << "\n" << report();
        EXPECT_EQ(count("   П  Р  О  Т  О  Л     Р  А  Б  О  Т  Ы   П  Р  О  Г  Р  А  М  М  Ы"), 0) << job;
    }
}

TEST_F(MenuRun, ADamagedRecordStopsWithStatusOne) {
    testing::write_bytes(dir.path() / "Path_to_djvmcvt.dat", " \"/usr/bin/djvmcvt\"\n");
    run({""});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(has("  Запись пути к программе djvmcvt затерта  !!!!")) << report();
    EXPECT_TRUE(has(" string= \"/usr/bin/djvmcvt\""));
    EXPECT_EQ(menus(), 0);
}

TEST_F(MenuRun, ADamagedParameterRecordStopsJobTwo) {
    testing::write_bytes(dir.path() / "Path_to_param.dat", " \"/b\" end_Path \n");
    run({"1074", "", ""});
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(has("  Запись пути к файлу параметров затерта  !!!!")) << report();
    EXPECT_TRUE(has("  Исправьте ошибку. Запустите программу вновь."));
}

}  // namespace
}  // namespace quillary::e2e
