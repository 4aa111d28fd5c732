// A tool record that names a program no longer there (removed, moved, a
// folder, not allowed to run, a name found nowhere on PATH), through the real
// quillary binary: every job that runs the program, or names it in a script
// it writes, says which record names which program and why it cannot be
// started, in Russian, and how to mend the record, and ends with status 1
// before it writes anything.
#include <map>

#include "job_runs.hpp"

namespace quillary::e2e::job23 {
namespace {

struct RecordCase {
    const char* job;
    std::function<PromptRun(const fs::path& program)> prepare;
    const char* record;
};

// Job 1 on a PDF book: its embedding script names the PDF companion.
PromptRun job1_pdf(const fs::path& program) {
    const fs::path book = program / "books" / "sample.pdf";
    testing::make_pdf_book(book, 4);
    return {{"1068", "", "", book.string(), "", "", ""}};
}

const RecordCase kCases[] = {
    {"job 3, DjVu book, embedding", [](const fs::path& p) { return job3_embedding(p, false); }, "Path_to_djvused.dat"},
    {"job 3, DjVu book, embedding", [](const fs::path& p) { return job3_embedding(p, false); },
     "Path_to_EmbedBookmarks.dat"},
    {"job 3, PDF book, embedding", [](const fs::path& p) { return job3_embedding(p, true); },
     "Path_to_jpdfbookmarkse.dat"},
    {"job 2, DjVu book, embedding", job2_embedding, "Path_to_djvused.dat"},
    {"job 2, DjVu book, embedding", job2_embedding, "Path_to_EmbedBookmarks.dat"},
    {"job 1, DjVu book, texts copied", [](const fs::path& p) { return job1_tools(p, false); }, "Path_to_djvused.dat"},
    {"job 1, DjVu book, web page files", [](const fs::path& p) { return job1_tools(p, true); }, "Path_to_djvmcvt.dat"},
    {"job 1, DjVu book, its script", job1_book, "Path_to_EmbedBookmarks.dat"},
    {"job 1, PDF book, its script", job1_pdf, "Path_to_jpdfbookmarkse.dat"},
    {"job 6, the catalog's scripts", [](const fs::path& p) { return job6(p, false); }, "Path_to_EmbedBookmarks.dat"},
    {"job 6, the catalog's scripts", [](const fs::path& p) { return job6(p, false); }, "Path_to_jpdfbookmarkse.dat"},
    {"job 6, the catalog documents' check", [](const fs::path& p) { return job6(p, false); }, "Path_to_djvused.dat"},
    {"job 8, the extractor", [](const fs::path& p) { return job8(p, false); }, "Path_to_ex_pdf_djvu.dat"},
    {"job 8, the editor", [](const fs::path& p) { return job8(p, false); }, "Path_to_ed_pdf_djvu.dat"},
};

class ToolRecordPrograms : public InterfaceRun {
protected:
    // Every file below the program folder, but the stub browser's log.
    std::map<std::string, std::string> files() const { return snapshot(program, "browser.log"); }

    // The job prepared in a fresh program folder whose start-up has written
    // its records, with `record` naming `named`; then the job's run.
    void run_case(const RecordCase& c, const std::string& named) {
        fs::remove_all(program);
        write_program_records(program);
        const PromptRun prepared = c.prepare(program);
        // A run that ends in the menu leaves the records start-up writes.
        testing::run_binary("quillary", {}, program, "");
        testing::write_bytes(program / c.record, " \"" + named + "\" end_Path \n");
        const std::map<std::string, std::string> before = files();
        std::vector<std::string> env = kEpoch;
        env.insert(env.end(), prepared.env.begin(), prepared.env.end());
        last = testing::run_binary("quillary", {}, program, joined(prepared.answers), env);
        EXPECT_EQ(files(), before) << c.job << ", " << c.record << ": nothing is written\n" << report();
    }

    void expect_said(const RecordCase& c, const std::string& named, const std::string& why) {
        const std::string what = std::string(c.job) + ", " + c.record + " naming " + named;
        EXPECT_EQ(last.status, 1) << what << "\n" << report();
        EXPECT_TRUE(said(" Программа из записи " + std::string(c.record) + " не запускается:"))
            << what << "\n" << report();
        EXPECT_TRUE(said("   " + (program / c.record).string() + "\n")) << what;
        EXPECT_TRUE(said("   " + named + " - " + why + ".\n")) << what << "\n" << report();
        EXPECT_TRUE(said(" Исправьте путь к программе в этой записи или удалите запись -")) << what;
        EXPECT_TRUE(said(" Без этой программы задание не может быть выполнено.")) << what;
        EXPECT_FALSE(said("No such file")) << what;
    }
};

TEST_F(ToolRecordPrograms, ARecordNamingAProgramNoLongerThereEndsTheJobBeforeItWrites) {
    for (const RecordCase& c : kCases) {
        const std::string named = (dir.path() / "removed" / "program").string();
        run_case(c, named);
        expect_said(c, named, "такого файла нет");
    }
}

// A record whose path holds Russian letters, corrected in an editor that
// saves UTF-8 (with a byte-order mark or without): read as windows-1251 it
// would name a path of other letters. The run stops at start-up, naming the
// record with the iconv line that converts it, and writes nothing.
TEST_F(ToolRecordPrograms, ARecordSavedAsUtf8IsNamedWithItsConversion) {
    const fs::path folder = dir.path() / "Программы";
    fs::create_directories(folder);
    const fs::path program_copy = folder / "просмотр";
    fs::copy_file("/bin/true", program_copy);
    const RecordCase cases[] = {
        {"job 3", job3_contents, "Path_to_djvused.dat"},
        {"job 3", job3_contents, "Path_to_browser_plug_pdf_djvu.dat"},
        {"job 6", [](const fs::path& p) { return job6(p, false); }, "Path_to_word_processor.dat"},
    };
    for (const RecordCase& c : cases)
        for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
            const char* record = c.record;
            SCOPED_TRACE(std::string(c.job) + ", " + record + (mark.empty() ? "" : ", BOM"));
            fs::remove_all(program);
            write_program_records(program);
            const PromptRun prepared = c.prepare(program);
            testing::run_binary("quillary", {}, program, "");
            testing::write_bytes(program / record, mark + " \"" + program_copy.string() + "\" end_Path \n");
            const std::map<std::string, std::string> before = files();
            std::vector<std::string> env = kEpoch;
            env.insert(env.end(), prepared.env.begin(), prepared.env.end());
            last = testing::run_binary("quillary", {}, program, joined(prepared.answers), env);
            EXPECT_EQ(last.status, 1) << report();
            const std::string path = (program / record).string();
            EXPECT_TRUE(said_wrapped(" Файл " + path + " записан в кодировке UTF-8, а не windows-1251:")) << report();
            EXPECT_TRUE(said(" iconv -f UTF-8 -t WINDOWS-1251//TRANSLIT '" + path + "' > '")) << report();
            EXPECT_EQ(files(), before) << report();
        }
}

// A djvused record naming a program that starts but opens no book (another
// program put there): the sound book is refused as DjVuLibre cannot open it,
// and the record and its program are named as the likely cause.
TEST_F(ToolRecordPrograms, ADjvusedRecordNamingAnotherProgramIsNamedWhenTheBookIsRefused) {
    const RecordCase& c = kCases[0];
    ASSERT_STREQ(c.record, "Path_to_djvused.dat");
    // A program folder of another name reads every tool record at start-up.
    program = dir.path() / "Программа";
    run_case(c, "/bin/false");
    EXPECT_EQ(last.status, 1) << report();
    EXPECT_TRUE(said(" Книгу открывала программа из записи Path_to_djvused.dat:")) << report();
    EXPECT_TRUE(said("   /bin/false\n")) << report();
    EXPECT_TRUE(said(" Если это не djvused из DjVuLibre, исправьте путь в записи или удалите запись.")) << report();
}

// Why a program cannot be started, told for the djvused record of job 3.
TEST_F(ToolRecordPrograms, EachReasonIsToldInRussian) {
    const RecordCase& c = kCases[0];
    const fs::path plain = dir.path() / "plain";
    testing::write_bytes(plain, "not a program\n");
    struct Why {
        std::string named;
        const char* why;
    };
    const Why whys[] = {
        {dir.path().string(), "это папка, а не программа"},
        {plain.string(), "нет права на ее запуск"},
        {"djvused-of-nowhere", "такой программы нет ни в одной папке PATH"},
    };
    for (const Why& w : whys) {
        run_case(c, w.named);
        expect_said(c, w.named, w.why);
    }
}

// The programs of a step that the job does without: the browser that shows
// the finished reading page (job 3) and the word processor of the catalog's
// search page (job 6). The step says the same and the job ends as it does
// without them.
TEST_F(ToolRecordPrograms, AStepThatGoesOnWithoutItsProgramSaysTheSame) {
    const std::string named = (dir.path() / "removed" / "program").string();
    struct Step {
        RecordCase job;
        const char* instead;  // what the step says it does without the program
    };
    const Step steps[] = {
        {{"job 3, the reading page", job3_contents, "Path_to_browser_plug_pdf_djvu.dat"}, " Откройте файл вручную:."},
        {{"job 6, the search page", [](const fs::path& p) { return job6(p, false); }, "Path_to_word_processor.dat"},
         " Не удалось запустить текстовый процессор:"},
    };
    for (const Step& s : steps) {
        fs::remove_all(program);
        write_program_records(program);
        const PromptRun prepared = s.job.prepare(program);
        testing::write_bytes(program / s.job.record, " \"" + named + "\" end_Path \n");
        last = testing::run_binary("quillary", {}, program, joined(prepared.answers), kEpoch);
        EXPECT_EQ(last.status, 0) << s.job.job << "\n" << report();
        EXPECT_TRUE(said(s.instead)) << s.job.job << "\n" << report();
        EXPECT_TRUE(said(" Программа из записи " + std::string(s.job.record) + " не запускается:")) << s.job.job;
        EXPECT_TRUE(said("   " + (program / s.job.record).string() + "\n")) << s.job.job;
        EXPECT_TRUE(said("   " + named + " - такого файла нет.\n")) << s.job.job << "\n" << report();
        EXPECT_TRUE(said(" Исправьте путь к программе в этой записи или удалите запись -")) << s.job.job;
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
