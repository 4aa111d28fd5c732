#pragma once
// A run of each job through the real quillary binary, from the menu to its
// end: what the job reads, written below the program folder, and the answers
// that take it through every prompt. The Open-file prompt tests and the
// end-of-input sweep share them.
#include <functional>
#include <string>
#include <vector>

#include "job23_support.hpp"
#include "platform/process.hpp"

namespace quillary::e2e::job23 {

// The date of every run: dates written into results are the same in both runs.
inline const std::vector<std::string> kEpoch = {"SOURCE_DATE_EPOCH=1781222400"};

// A job's run from the menu to its end, and one of its Open-file prompts.
struct PromptRun {
    std::vector<std::string> answers;
    std::size_t at = 0;                 // the answer that is the prompt's right name
    std::vector<std::string> env = {};  // beside kEpoch
};

struct PromptCase {
    const char* name;
    // Writes what the job reads below the program folder.
    std::function<PromptRun(const fs::path& program)> prepare;
};

inline void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<std::string> empties(std::size_t n) { return std::vector<std::string>(n, ""); }

// The tool records a job may read, pointing at a program that does nothing.
inline void quiet_tool_records(const fs::path& program) {
    for (const char* record : {"Path_to_djvused.dat", "Path_to_djvmcvt.dat", "Path_to_EmbedBookmarks.dat",
                               "Path_to_jpdfbookmarkse.dat"})
        testing::write_bytes(program / record, " \"/usr/bin/true\" end_Path \n");
}

// A library of one DjVu book, its interface folder with a parameter file and a
// contents text whose title part the library jobs read.
inline fs::path one_book_library(const fs::path& program) {
    const fs::path library = program / "lib";
    testing::make_djvu_book(library / "optics.djvu");
    write_text(library / "optics" / "param_optics.txt", {"file_name_book_djvu=optics.djvu", "shift=2"});
    write_text(library / "optics" / "content_optics.txt",
               {"<h4> Optics </h4>", "<h5> E. Hecht </h5>", "<h6> Addison-Wesley, 2002 </h6>",
                "<h4>TABLE OF CONTENTS</h4>", "1. Light 1", "2. Lenses 2"});
    return library;
}

// Job 6 answers its word processor step with a script that notes its call.
inline void word_processor(const fs::path& program) {
    testing::write_bytes(program / "word.sh", "#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/word.log\"\n");
    fs::permissions(program / "word.sh", fs::perms::owner_all);
    testing::write_bytes(program / "Path_to_word_processor.dat", " \"" + (program / "word.sh").string() + "\" end_Path \n");
}

// Jobs 7 and 9: a keyword catalog and a topic file.
inline fs::path catalog_library(const fs::path& program) {
    quiet_tool_records(program);
    const fs::path library = program / "library";
    write_text(library / "content_Catalog_Library_p.txt",
               {"<h5>Library</h5>", "<h4>TABLE OF CONTENTS</h4>", "* Born M., Principles of Optics, 1980. href=\"born.djvu\"",
                "KEYWORDS:  interference (t);", "* Smith, Lasers, 2020. href=\"lasers.pdf\"", "// @"});
    write_text(library / "topics.txt", {"OPTICS:interference;", "LASERS:laser;"});
    return library;
}

// Job 8: a DjVu book with an outline, the extractor and an editor that notes
// what it was started on.
inline fs::path outlined_book(const fs::path& program) {
    const fs::path book = testing::make_djvu_book(program / "war.djvu");
    testing::write_bytes(program / "outline.txt", "(bookmarks (\"Глава 1\" \"#1\" (\"Раздел 1.1\" \"#2\")) (\"Глава 2\" \"#3\"))\n");
    EXPECT_EQ(std::system(("djvused -s -e 'set-outline " + (program / "outline.txt").string() + "' '" + book.string() + "'")
                              .c_str()),
              0);
    fs::remove(program / "outline.txt");
    testing::write_bytes(program / "editor.sh",
                         "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/editor.log\"\n");
    fs::permissions(program / "editor.sh", fs::perms::owner_all);
    testing::write_bytes(program / "Path_to_ex_pdf_djvu.dat", " \"" + testing::bin_dir() + "/quillary-bookmarks\" end_Path \n");
    quiet_tool_records(program);
    return book;
}

inline PromptRun job1_book(const fs::path& program) {
    const fs::path book = program / "books" / "sample.djvu";
    testing::make_djvu_book(book, std::vector<testing::PageText>(16));
    return {{"1068", "", "", book.string(), "", "", ""}, 3};
}

// The sample book of examples/ (the contents prompt of job 3).
inline PromptRun job3_contents(const fs::path& program) {
    const fs::path examples = fs::path(testing::source_dir()) / "examples";
    const fs::path folder = program / "books" / "sample";
    fs::create_directories(folder);
    for (const char* text : {"content_sample.txt", "index_sample.txt"}) fs::copy_file(examples / "sample" / text, folder / text);
    fs::copy_file(examples / "sample" / "param_sample.txt", folder / "param_sample.txt");
    testing::make_djvu_book(program / "books" / "sample.djvu", std::vector<testing::PageText>(16));
    return {std::vector<std::string>{"1069", "", "", (folder / "param_sample.txt").string(),
                                     (folder / "content_sample.txt").string(), "index_sample.txt"} +
                empties(20),
            4};
}

// Job 4 on one file with a table: the table's prompt (0) or the file's (1).
inline PromptRun job4_one_file(const fs::path& program, int prompt) {
    quiet_tool_records(program);
    const fs::path texts = program / "texts";
    write_text(texts / "tab.txt", {"1-1&1", "1-15&22"});
    write_text(texts / "index.txt", {"Термы, 1-1, 1-15", "<b>1-1</b>", "х"});
    return {{"1070", "", "", "", (texts / "tab.txt").string(), "y", "", (texts / "index.txt").string(), ""},
            prompt == 0 ? 4u : 7u};
}

inline PromptRun job4_group(const fs::path& program) {
    quiet_tool_records(program);
    const fs::path texts = program / "texts";
    write_text(texts / "tab.txt", {"1-1&1"});
    write_text(texts / "a.txt", {"p 11-15"});
    write_text(texts / "b.txt", {"q 1-1"});
    return {{"1070", "", "1048", "1076", "", "", (texts / "tab.txt").string(), "n", "", (texts / "b.txt").string(), "", ""},
            9};
}

inline PromptRun job5_folder(const fs::path& program) {
    quiet_tool_records(program);
    const fs::path texts = program / "texts";
    write_text(texts / "content_book.txt", {"ОГЛАВЛЕНИЕ", "Глава 1 ........ 12", "Глава 2 ........ 415"});
    write_text(texts / "index_book.txt", {"Термодинамика, 12, 45, 420, 430", "Энтропия 5-7, 398-405"});
    return {{"1089", "", "1001=2", "1052=1,400,401,800", "", "v", "", (texts / "index_book.txt").string(), "", ""}, 7};
}

// Job 6, a simple catalog of the whole library: the library's prompt, or
// (`keywords`) the English keyword file's.
inline PromptRun job6(const fs::path& program, bool keywords) {
    quiet_tool_records(program);
    word_processor(program);
    const fs::path library = one_book_library(program);
    write_text(program / "keys_en.txt", {"optics;lenses;"});
    const std::vector<std::string> mode =
        keywords ? std::vector<std::string>{"1", "", (program / "keys_en.txt").string(), "n", "n", "n", "0"}
                 : std::vector<std::string>{"0"};
    const std::vector<std::string> answers = std::vector<std::string>{"1064", "", "", "s"} + mode +
                                             std::vector<std::string>{"", (library / "optics.djvu").string(), "", "a",
                                                                      "n", "", "", "n", "n", ""};
    return {answers, keywords ? 6u : 4u + mode.size() + 1};
}

inline PromptRun job7(const fs::path& program, bool catalog) {
    const fs::path library = catalog_library(program);
    return {{"1090", "", "", "", "2", "", (library / "topics.txt").string(), "2", "", "",
             (library / "content_Catalog_Library_p.txt").string(), "1", ""},
            catalog ? 10u : 6u};
}

inline PromptRun job9(const fs::path& program) {
    const fs::path library = catalog_library(program);
    write_text(library / "content_Catalog_Library_p.class.txt",
               {" <h5>Library</h5>", " <h4>TABLE OF CONTENTS</h4>", "  ", "{_3 OPTICS", " {_4 interference",
                " * Born M., Principles of Optics, 1980. href=\"born.djvu\"", " KEYWORDS:  interference (t);", "  ",
                "{_3 LASERS", " {_4 laser", " * Smith, Lasers, 2020. href=\"lasers.pdf\"", "  ", " // @"});
    return {{"1094", "", "", (library / "content_Catalog_Library_p.class.txt").string(), "0", "", "", "", "", ""}, 3};
}

// Job 8: the extractor's prompt for the book, or the prompt of the editor's
// record, which a run asks for when no editor is to be found.
inline PromptRun job8(const fs::path& program, bool editor_record) {
    const fs::path book = outlined_book(program);
    if (!editor_record) {
        testing::write_bytes(program / "Path_to_ed_pdf_djvu.dat", " \"" + (program / "editor.sh").string() + "\" end_Path \n");
        return {{"1092", "", "", "", book.string(), "", ""}, 4};
    }
    // A PATH of DjVuLibre's tools only: no editor is found.
    const fs::path path = program / "djvulibre";
    fs::create_directories(path);
    for (const char* tool : {"djvused", "bzz"}) fs::create_symlink(platform::find_on_path(tool), path / tool);
    return {{"1092", "", "", "", book.string(), "", "", "", (program / "editor.sh").string()},
            8,
            {"PATH=" + path.string(), "EDITOR=", "VISUAL="}};
}

inline PromptRun job10(const fs::path& program) {
    quiet_tool_records(program);
    const fs::path library = one_book_library(program);
    return {std::vector<std::string>{"1065", "", "", (library / "optics.djvu").string()} + empties(6), 3};
}

// The sample book of examples/, DjVu or PDF, built by job 3 with its outline
// embedded; `shift`: the shift= line in place of the sample's (a shift that
// leaves a number without its page pauses while the pages are open).
inline PromptRun job3_embedding(const fs::path& program, bool pdf, const std::string& shift = "") {
    const fs::path examples = fs::path(testing::source_dir()) / "examples";
    const std::string root = pdf ? "sample_p" : "sample";
    const fs::path folder = program / "books" / root;
    fs::create_directories(folder);
    for (const char* text : {"content_sample.txt", "index_sample.txt"}) fs::copy_file(examples / "sample" / text, folder / text);
    const fs::path param = folder / ("param_" + root + ".txt");
    fs::copy_file(examples / root / ("param_" + root + ".txt"), param);
    if (!shift.empty()) {
        std::vector<std::string> lines = utf8_records(param);
        for (std::string& l : lines)
            if (l.starts_with(" shift=")) l = shift;
        write_text(param, lines);
    }
    if (pdf) testing::make_pdf_book(program / "books" / "sample.pdf", 16);
    else testing::make_djvu_book(program / "books" / "sample.djvu", std::vector<testing::PageText>(16));
    std::vector<std::string> answers = {"1069", "", "1037", "", param.string(), "content_sample.txt"};
    answers.push_back("index_sample.txt");
    if (!shift.empty()) answers.push_back("");  // the pause at the first number without its page
    return {answers + empties(8)};
}

// Job 2 on the sample book that Path_to_param.dat records, with its outline
// embedded and the contents edited first (its dot leaders and questions).
inline PromptRun job2_embedding(const fs::path& program) {
    job3_embedding(program, false);
    const fs::path param = program / "books" / "sample" / "param_sample.txt";
    std::vector<std::string> lines;
    for (const std::string& l : utf8_records(param))
        if (!l.starts_with("remove_leadering")) lines.push_back(l);
    lines.push_back(" path_cont=" + (program / "books" / "sample" / "content_sample.txt").string());
    lines.push_back(" path_index=" + (program / "books" / "sample" / "index_sample.txt").string());
    write_text(param, lines);
    testing::write_bytes(program / "Path_to_param.dat", " \"" + param.string() + "\" end_Path \n");
    return {std::vector<std::string>{"1074", "", "1036", ""} + empties(12)};
}

// Job 1 on a DjVu book with its pages' texts extracted (djvused), or made
// into page files for a web page (djvmcvt) with their download list.
inline PromptRun job1_tools(const fs::path& program, bool web) {
    const fs::path book = program / "books" / "opt.djvu";
    testing::make_djvu_book(book, std::vector<testing::PageText>(4));
    const std::vector<std::string> dialog = web ? std::vector<std::string>{"1029", "1051"}
                                                : std::vector<std::string>{"1004", "1023=1", "1008=2", "1009=2",
                                                                           "1010=3", "1011=3"};
    return {std::vector<std::string>{"1068", ""} + dialog + std::vector<std::string>{"", book.string()} + empties(4)};
}

}  // namespace quillary::e2e::job23
