// Jobs 2 and 3 stopped before they have every input they need, through the
// real quillary binary: ended (end of input) or cancelled at each prompt, a
// run leaves every file of the books folder as it was, byte for byte, and
// says that nothing was built. And the user's typed texts that a run rewrites
// (the contents, the index, a letter file) are kept first as <name>.old.
#include "job_runs.hpp"

namespace quillary::e2e::job23 {
namespace {

class StoppedRun : public InterfaceRun {
protected:
    // The atlas: a letter-set index not yet repaired (its letter files join
    // lines when repaired), a prepared contents naming two sections.
    // `remote`: placed on a web site, the run asks which stage it builds.
    fs::path atlas(bool remote = false) {
        const fs::path book = books / "atlas";
        testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
        write_text(book / "param_atlas.txt",
                   {" file_name_book_djvu=atlas.djvu", " path_cont=" + (book / "content_atlas.txt").string(),
                    " index_type=set", " index_charset=rus", " document_type=3", " shift=1", " name_base=atlas",
                    " bookmarks=1", remote ? " Locate_doc=remoute" : " Locate_doc=local", " Format_doc=bundled",
                    "remove_leadering=yes"});
        write_text(book / "content_atlas.txt", {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1",
                                                "[==Часть первая==] 2", "[==Часть вторая==] 6", "// @"});
        write_text(book / "part_one.txt", {"Реки 2", "Озёра 4"});
        write_text(book / "part_two.txt", {"Горы 6", "Долины 8"});
        write_text(book / "a_Index_r.txt", {" А", " Атолл 3,", " 5"});
        write_text(book / "b_Index_r.txt", {" Б", " Бухта 4"});
        return book;
    }
    // The book "one": a one-file index not yet repaired (a page list on the
    // next line), a contents that the editor still has to walk, or a
    // prepared one.
    fs::path one(bool prepared) {
        const fs::path book = write_one_volume_book(
            books, "one", false, 20, prepared,
            prepared ? std::vector<std::string>{"<h4>Справочник</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1",
                                                "Глава 1. Операторы 4", "Предметный указатель 16", "// @"}
                     : raw_contents());
        std::vector<std::string> params = utf8_records(book / "param_one.txt");
        std::replace(params.begin(), params.end(), std::string(" document_type=1"), std::string(" document_type=2"));
        params.push_back(" file_name_index=index_one.txt");
        write_text(book / "param_one.txt", params);
        write_text(book / "index_one.txt", {"Алгебра, 5,", "7", "Базис, 11"});
        return book;
    }
    // A contents as typed: a running head the dot-leader pass asks about
    // (k/o), dot leaders, and a heading without its page before a line the
    // editor asks whether to join (d/y/n).
    static std::vector<std::string> raw_contents() {
        return {"<h4>Справочник</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Оглавление 3",  "Глава 1. Основы ...... 5",
                "Глава 2. Методы",     "Решения задач 9",     "Глава 3. Итоги 12", "Предметный указатель 16"};
    }
    std::vector<std::string> job3(const std::string& root) const {
        return {"1069", "", "", (books / root / ("param_" + root + ".txt")).string()};
    }
    // Job 2 takes the book its record names.
    void record(const std::string& root) const {
        testing::write_bytes(program / "Path_to_param.dat",
                             " \"" + (books / root / ("param_" + root + ".txt")).string() + "\" end_Path \n");
    }
    // Everything below books/ but job 3's record of the last book, which is
    // written once the contents is taken.
    std::map<std::string, std::string> files() const { return snapshot(books, "Path_to_param.dat"); }
    // Everything below books/, job 3's record included, but the run's TEMP
    // folders (its working copies, which the next run empties).
    std::map<std::string, std::string> outside_temp() const {
        std::map<std::string, std::string> all = snapshot(books);
        std::erase_if(all, [](const auto& file) {
            return file.first.starts_with("TEMP/") || file.first.find("/TEMP/") != std::string::npos;
        });
        return all;
    }
};

struct StopCase {
    const char* name;
    const char* book;  // "atlas", "remote" (the atlas placed on a web site), "one" (prepared) or "raw" (the
                       // book "one" before its editing)
    int job;
    std::vector<std::string> after;  // the answers after the parameter file (job 3) or the menu (job 2)
    int status;
};

const StopCase kStops[] = {
    {"Job3EndAtWebStageQuestion", "remote", 3, {}, 2},
    {"Job3EndAtContents", "atlas", 3, {}, 2},
    {"Job3CancelAtContents", "atlas", 3, {""}, 0},
    {"Job3EndAtFirstSectionPause", "atlas", 3, {"content_atlas.txt"}, 2},
    {"Job3CancelAtFirstSectionText", "atlas", 3, {"content_atlas.txt", "", ""}, 0},
    {"Job3EndAtSecondSectionPause", "atlas", 3, {"content_atlas.txt", "", "part_one.txt"}, 2},
    {"Job2EndAtFirstSectionPause", "atlas", 2, {}, 2},
    {"Job2CancelAtFirstSectionText", "atlas", 2, {"", ""}, 0},
    {"Job3EndAtIndex", "one", 3, {"content_one.txt"}, 2},
    {"Job3CancelAtIndex", "one", 3, {"content_one.txt", ""}, 0},
    {"Job3EndAtRunningHeadQuestion", "raw", 3, {"content_one.txt"}, 2},
    {"Job3EndAtJoinQuestion", "raw", 3, {"content_one.txt", "o"}, 2},
};

// A table over the stops: each run ends with its status, its books folder as
// it was, and the line saying that nothing was built.
TEST_F(StoppedRun, BeforeEveryInputIsChosenWritesNothing) {
    for (const StopCase& c : kStops) {
        SCOPED_TRACE(c.name);
        fs::remove_all(books);
        fs::remove(program / "Path_to_param.dat");
        const std::string book(c.book);
        const std::string root = book == "atlas" || book == "remote" ? "atlas" : "one";
        if (root == "atlas") atlas(book == "remote");
        else one(book == "one");
        std::vector<std::string> answers;
        if (c.job == 3) {
            answers = job3(root);
        } else {
            record(root);
            answers = {"1074", "", ""};
        }
        answers.insert(answers.end(), c.after.begin(), c.after.end());
        const auto before = files();
        run(answers);
        EXPECT_EQ(last.status, c.status) << report();
        EXPECT_EQ(files(), before) << report();
        EXPECT_TRUE(said(" Интерфейс не создан: ни одна страница не записана, указатель не изменен.")) << report();
    }
}

// The questions and pauses that come while the pages are written, after a
// good build and a change to the book (a chapter added, a page past the book,
// a "#$" line, an unbalanced bracket): a run that ends at one of them, or is
// stopped there by its answer, builds nothing. Every file of the books folder
// (the run's TEMP aside) stays byte for byte as the change left it, the
// console says that the interface was not built and why, and the status is
// never 0.
struct WritingStop {
    const char* name;
    const char* change;  // "open" (a chapter open at the end, no end mark), "past" (a page past
                         // the book), "hash" (a "#$" line), "bracket" (a "// [" never closed)
    int job;
    bool embed;
    std::vector<std::string> after;  // the answers after the texts are chosen
    const char* question;            // what the run asked last
    int status;
    const char* reason;
};

const WritingStop kWritingStops[] = {
    {"Job3EndAtTheOpenChapterPause", "open", 3, false, {}, "Продолжаем (c) или завершем работу", 2, "ввод кончился"},
    {"Job3EndAtTheOpenChapterQuestion", "open", 3, false, {""}, "Продолжаем (c) или завершем работу", 2,
     "ввод кончился"},
    {"Job3StopAnsweredAtTheOpenChapterQuestion", "open", 3, false, {"", "s", ""}, "Завершаем работу.", 1,
     "работа остановлена"},
    {"Job3EndAfterTheStopAnswer", "open", 3, false, {"", "s"}, "Завершаем работу.", 2, "ввод кончился"},
    {"Job2StopAnsweredAtTheOpenChapterQuestion", "open", 2, false, {"", "s", ""}, "Завершаем работу.", 1,
     "работа остановлена"},
    {"Job3EndAtThePagePastTheBookPause", "past", 3, false, {}, "Этот номер вне допустимого диапазона", 2,
     "ввод кончился"},
    {"Job2EndAtThePagePastTheBookPause", "past", 2, false, {}, "Этот номер вне допустимого диапазона", 2,
     "ввод кончился"},
    {"Job3EndAtTheHashLinePause", "hash", 3, false, {}, "--html_point---", 2, "ввод кончился"},
    {"Job3EndAtTheBracketQuestion", "bracket", 3, true, {}, "Надо ли выдать комментарий", 2, "ввод кончился"},
    {"Job3EndAtTheBracketPause", "bracket", 3, true, {"n"}, "Для продолжения программы нажмите ENTER", 2,
     "ввод кончился"},
    {"Job2EndAtTheBracketQuestion", "bracket", 2, true, {}, "Надо ли выдать комментарий", 2, "ввод кончился"},
};

// The book "one" after its good build, changed as `change` says.
void change_book(const fs::path& book, std::string_view change) {
    std::vector<std::string> contents = {"<h4>Справочник</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1",
                                         "Глава 1. Операторы 4", "Глава 2. Функции 9", "Предметный указатель 16",
                                         "// @"};
    std::vector<std::string> params = utf8_records(book / "param_one.txt");
    if (change == "open") {
        // A part whose last chapter is still open at the end: no end mark,
        // no index heading that would close it.
        contents = {"<h4>Справочник</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Часть 1. Основы 2",
                    "Глава 1. Операторы 4", "Глава 2. Функции 9", "Итоги 12"};
    }
    if (change == "past") {
        contents.insert(contents.end() - 1, "Глава 3. Итоги 30");
        params.push_back(" the maximum number of pages=20");
    }
    // In the index, whose page comes after the contents page and the outline.
    if (change == "hash") write_text(book / "index_one.txt", {"Алгебра, 5,", "7", "#$ Заметка для себя", "Базис, 11"});
    if (change == "bracket") contents.insert(contents.begin() + 3, "// [");
    write_text(book / "content_one.txt", contents);
    write_text(book / "param_one.txt", params);
}

TEST_F(StoppedRun, AtAQuestionWhilePagesAreWrittenBuildsNothing) {
    for (const WritingStop& c : kWritingStops) {
        SCOPED_TRACE(c.name);
        fs::remove_all(books);
        fs::remove(program / "Path_to_param.dat");
        const fs::path book = one(true);
        // The menu, the job's dialog (with the embedding asked for, or not), the texts.
        std::vector<std::string> start = {c.job == 3 ? "1069" : "1074", ""};
        if (c.embed) start.push_back("1037");
        start.push_back("");
        if (c.job == 3) start = start + std::vector<std::string>{(book / "param_one.txt").string(), "content_one.txt",
                                                                 "index_one.txt"};
        if (c.job == 2) record("one");
        // The good build the stop must leave in place.
        run(start + empties(12));
        ASSERT_EQ(last.status, 0) << report();
        ASSERT_TRUE(fs::exists(book / "R_d_content_one.htm")) << report();
        change_book(book, c.change);
        // Job 3 records its parameter file anew: another book was built since.
        if (c.job == 3) testing::write_bytes(books / "Path_to_param.dat", " \"/elsewhere/param_other.txt\" end_Path \n");
        const auto before = outside_temp();

        run(start + c.after);
        EXPECT_TRUE(said(c.question)) << report();
        EXPECT_EQ(last.status, c.status) << report();
        EXPECT_EQ(outside_temp(), before) << report();
        EXPECT_TRUE(said(std::string(" Интерфейс не создан: ") + c.reason + " до конца сборки.")) << report();
        EXPECT_TRUE(said(" Файлы книги оставлены как были.")) << report();
    }
}

// The typed texts a run rewrites are kept first under a free ".old" name, and
// the console names it; a run that rewrites nothing keeps nothing; a later
// rewrite takes ".old2".
TEST_F(StoppedRun, TypedTextsRewrittenAreKeptAsOld) {
    const fs::path book = one(false);
    const std::string contents = testing::read_bytes(book / "content_one.txt");
    const std::string index = testing::read_bytes(book / "index_one.txt");
    const std::vector<std::string> answers = job3("one") + std::vector<std::string>{"content_one.txt", "o", "y"};
    const std::vector<std::string> build = answers + empties(1) + std::vector<std::string>{"index_one.txt"} + empties(10);
    const fs::path atlas_book = atlas();
    const std::string letter_a = testing::read_bytes(atlas_book / "a_Index_r.txt");
    const std::string letter_b = testing::read_bytes(atlas_book / "b_Index_r.txt");
    struct Kept {
        fs::path text;
        std::string typed;  // the bytes its .old holds
    };

    // The contents rewritten by the editor and the index repaired.
    run(build);
    ASSERT_EQ(last.status, 0) << report();
    for (const Kept& k : {Kept{book / "content_one.txt", contents}, Kept{book / "index_one.txt", index}}) {
        SCOPED_TRACE(k.text.filename().string());
        ASSERT_NE(testing::read_bytes(k.text), k.typed) << "the run rewrote nothing" << report();
        EXPECT_EQ(testing::read_bytes(fs::path(k.text.string() + ".old")), k.typed);
        EXPECT_TRUE(said("Прежний файл " + k.text.filename().string() + " сохранен как " +
                         k.text.filename().string() + ".old"))
            << report();
    }

    // The letter files repaired (the repair ends each with two empty lines):
    // each is kept; the contents and the section texts, left as they are, are not.
    run(job3("atlas") + std::vector<std::string>{"content_atlas.txt", "", "part_one.txt", "", "part_two.txt"} +
        empties(10));
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(testing::read_bytes(atlas_book / "a_Index_r.txt.old"), letter_a);
    EXPECT_TRUE(said("Прежний файл a_Index_r.txt сохранен как a_Index_r.txt.old")) << report();
    EXPECT_EQ(testing::read_bytes(atlas_book / "b_Index_r.txt.old"), letter_b);
    EXPECT_FALSE(fs::exists(atlas_book / "part_one.txt.old"));
    EXPECT_FALSE(fs::exists(atlas_book / "content_atlas.txt.old"));

    // A build that rewrites nothing keeps nothing.
    const auto before = names_in(book);
    run(job3("one") + std::vector<std::string>{"content_one.txt", "index_one.txt"} + empties(10));
    ASSERT_EQ(last.status, 0) << report();
    for (const std::string& name : names_in(book)) {
        if (name.find(".old") == std::string::npos) continue;
        EXPECT_TRUE(before.contains(name)) << name;
    }
    EXPECT_FALSE(said("Прежний файл")) << report();

    // The contents typed anew and edited again: its text goes to ".old2".
    write_text(book / "content_one.txt", raw_contents());
    std::vector<std::string> params = utf8_records(book / "param_one.txt");
    std::erase(params, std::string("remove_leadering=yes"));
    write_text(book / "param_one.txt", params);
    run(build);
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_EQ(testing::read_bytes(book / "content_one.txt.old2"), contents);
    EXPECT_EQ(testing::read_bytes(book / "content_one.txt.old"), contents);
    EXPECT_TRUE(said("Прежний файл content_one.txt сохранен как content_one.txt.old2")) << report();
}

// The repaired letter files are named as kept by their own names: a letter
// file whose name holds ".old" before its end (an earlier copy the user kept
// as a letter file), and one that is a link to a file in a folder below, in a
// book folder whose name holds ".old" too.
TEST_F(StoppedRun, RepairedLetterFilesAreNamedAsKeptByTheirOwnNames) {
    books = program / "архив.old";
    const fs::path book = atlas();
    write_text(book / "c_Index_r.old.txt", {" В", " Вулкан 7,", " 9"});
    fs::create_directories(book / "letters");
    fs::rename(book / "b_Index_r.txt", book / "letters" / "b_Index_r.txt");
    fs::create_symlink(fs::path("letters") / "b_Index_r.txt", book / "b_Index_r.txt");
    run(job3("atlas") + std::vector<std::string>{"content_atlas.txt", "", "part_one.txt", "", "part_two.txt"} +
        empties(10));
    ASSERT_EQ(last.status, 0) << report();
    for (const fs::path& kept : {book / "a_Index_r.txt.old", book / "letters" / "b_Index_r.txt.old",
                                book / "c_Index_r.old.txt.old"}) {
        const std::string name = kept.filename().string();
        EXPECT_TRUE(fs::exists(kept)) << kept;
        EXPECT_TRUE(said("Прежний файл " + name.substr(0, name.size() - 4) + " сохранен как " + name))
            << name << "\n" << report();
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
