#pragma once
// Interface builds (jobs 2 and 3) through the real quillary binary: a program
// folder with its records, book folders below it, the sample book of
// examples/, and readers of what a build leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "contents/numbered_forms.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "program_folder.hpp"
#include "support/book_fixtures.hpp"
#include "support/support.hpp"

namespace quillary::e2e::job23 {

namespace fs = std::filesystem;

inline std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += s + "\n";
    return out;
}

// A windows-1251 text file as UTF-8 records.
inline std::vector<std::string> utf8_records(const fs::path& file) {
    std::vector<std::string> out;
    for (const std::string& r : platform::read_lines(platform::from_fs_path(file)))
        out.push_back(platform::cp1251_to_utf8(r));
    return out;
}

inline std::string utf8_text(const fs::path& file) { return joined(utf8_records(file)); }

// Writes UTF-8 lines as a windows-1251 text file.
inline void write_text(const fs::path& file, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += platform::utf8_to_cp1251(l) + "\n";
    testing::write_bytes(file, bytes);
}

// The atlas's texts in `book` (its interface folder): a contents with two
// sections and a linked text, each of which gets a page of its own (shift=1:
// the printed page p is file page p + 1); the book file is atlas.djvu or
// atlas.pdf beside the folder.
inline void write_atlas(const fs::path& book, bool pdf) {
    const std::string base = pdf ? "atlas_p" : "atlas";
    write_text(book / ("param_" + base + ".txt"),
               {std::string(" file_name_book_djvu=atlas.") + (pdf ? "pdf" : "djvu"), " index_charset=rus", " shift=1",
                " name_base=" + base, pdf ? " document=.pdf" : " document=.djvu",
                " document_type=1", " bookmarks=1", " Locate_doc=local",
                " Format_doc=bundled", "remove_leadering=yes"});
    write_text(book / "content_atlas.txt", {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1",
                                            "[==Часть первая==] 2", "[==Часть вторая==] 6",
                                            "Примечания {==notes==} 9", "// @"});
    write_text(book / "part_one.txt", {"Реки 2", "Озёра 4"});
    write_text(book / "part_two.txt", {"Горы 6", "Долины 8"});
    write_text(book / "notes.txt", {"Примечание первое 9", "Примечание второе 10", "Конец примечаний"});
}

// The contents text of the three-volume garden book: two or three headings
// in each of the volumes I to III.
inline void write_garden_contents(const fs::path& file) {
    write_text(file, {" <h4>Энциклопедия сада</h4>", " <h4>ОГЛАВЛЕНИЕ</h4>", " Том I I, 1", " Глава 1. Деревья I, 2",
                      " Глава 2. Кустарники I, 5", " Том II II, 1", " Глава 3. Цветы II, 3", " Глава 4. Травы II, 6",
                      " Том III III, 1", " Глава 5. Овощи III, 2", " // @"});
}

// A book of one volume, `root`.djvu or `root`.pdf with `pages` pages, beside
// its interface folder books/`root`, which gets the parameter file (shift=1:
// the printed page p is file page p + 1; `prepared`: the contents editing is
// done) and the contents text. Returns the folder.
inline fs::path write_one_volume_book(const fs::path& books, const std::string& root, bool pdf, int pages,
                                      bool prepared, const std::vector<std::string>& contents) {
    const fs::path folder = books / root;
    const std::string book = root + (pdf ? ".pdf" : ".djvu");
    if (pdf) testing::make_pdf_book(books / book, pages);
    else testing::make_djvu_book(books / book, std::vector<testing::PageText>(static_cast<std::size_t>(pages)));
    std::vector<std::string> params = {" file_name_book_djvu=" + book, " index_charset=rus", " shift=1",
                                       " name_base=" + root, pdf ? " document=.pdf" : " document=.djvu",
                                       " document_type=1", " bookmarks=1", " Locate_doc=local",
                                       " Format_doc=bundled"};
    if (prepared) params.push_back("remove_leadering=yes");
    write_text(folder / ("param_" + root + ".txt"), params);
    write_text(folder / ("content_" + root + ".txt"), contents);
    return folder;
}

// The answers that start job 3 (embedding asked for) on such a book, up to
// its contents file.
inline std::vector<std::string> job3_answers(const fs::path& folder, const std::string& root) {
    return {"1069", "", "1037", "", (folder / ("param_" + root + ".txt")).string(), "content_" + root + ".txt"};
}

// The entries of bookmarks.htm with the number of lists open around each,
// their titles with blanks squeezed.
inline std::vector<std::pair<int, std::string>> bookmark_entries(const fs::path& file) {
    std::vector<std::pair<int, std::string>> out;
    int depth = 0;
    for (const std::string& r : utf8_records(file)) {
        if (r.starts_with(" <ul>")) ++depth;
        else if (r.starts_with(" </ul>")) --depth;
        const std::size_t link = r.find("<a href=");
        const std::size_t title = r.find('>', link);
        const std::size_t end = r.find("</a>", title);
        if (link != std::string::npos && title != std::string::npos && end != std::string::npos)
            out.emplace_back(depth, testing::numbered::squeezed(r.substr(title + 1, end - title - 1)));
    }
    return out;
}

// The entries of bookmarks.htm below its "ОГЛАВЛЕНИЕ" item, each with its
// depth counted from that item.
inline std::vector<std::pair<int, std::string>> contents_entries(const fs::path& file) {
    std::vector<std::pair<int, std::string>> out;
    int top = -1;
    for (const auto& [depth, title] : bookmark_entries(file)) {
        if (title == "ОГЛАВЛЕНИЕ") top = depth;
        else if (top >= 0) out.emplace_back(depth - top, title);
    }
    return out;
}

// The items of an embedded outline below its "ОГЛАВЛЕНИЕ" item, in order:
// depth from 1, title with blanks squeezed, and link.
struct OutlineItem {
    int depth;
    std::string title;
    std::string link;
};
inline std::vector<OutlineItem> contents_items(const std::vector<testing::OutlineNode>& tree) {
    std::vector<OutlineItem> out;
    std::function<void(const std::vector<testing::OutlineNode>&, int)> walk =
        [&](const std::vector<testing::OutlineNode>& nodes, int depth) {
            for (const testing::OutlineNode& n : nodes) {
                out.push_back({depth, testing::numbered::squeezed(n.title), n.link});
                walk(n.children, depth + 1);
            }
        };
    for (const testing::OutlineNode& n : tree)
        if (n.title == "ОГЛАВЛЕНИЕ") walk(n.children, 1);
    return out;
}

// The names in a folder (files and subfolders), sorted.
inline std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

// The page links of a page: (file page, printed number) for each link that the
// page-opening script serves, with the volume ("" for a book of one volume).
struct ScriptLink {
    int file_page;
    int printed;
    std::string volume;
};
inline std::vector<ScriptLink> script_links(const std::string& page_text) {
    // openDJVU('0004')" target=main > 2   or   openDJVU('0004','2 ')" target=main > 1
    std::vector<ScriptLink> out;
    const std::string call = "openDJVU('";
    const std::string tail = ")\" target=main >";
    for (std::size_t p = page_text.find(call); p != std::string::npos; p = page_text.find(call, p + 1)) {
        const std::size_t args = p + call.size();
        const std::size_t end = page_text.find(tail, args);
        if (end == std::string::npos) break;
        const std::string inside = page_text.substr(args, end - args);  // 0004' or 0004','2 '
        ScriptLink link{std::stoi(inside.substr(0, 4)), 0, ""};
        if (const std::size_t comma = inside.find("','"); comma != std::string::npos)
            link.volume = inside.substr(comma + 3, inside.size() - comma - 4);
        std::size_t digits = end + tail.size();
        while (digits < page_text.size() && page_text[digits] == ' ') ++digits;
        link.printed = std::stoi(page_text.substr(digits, 5));
        out.push_back(link);
    }
    return out;
}

class InterfaceRun : public ::testing::Test {
protected:
    void SetUp() override { write_program_records(program); }

    testing::BinaryRun run(const std::vector<std::string>& answers) { return run_text(joined(answers)); }
    testing::BinaryRun run_text(const std::string& answers) {
        last = testing::run_binary("quillary", {}, program, answers, env);
        return last;
    }
    std::string report() const { return last.describe(); }
    // The environment of the runs beside the test's own (a locale, for one).
    std::vector<std::string> env;
    bool said(const std::string& utf8) const { return last.out.find(utf8) != std::string::npos; }
    // The same for a message that the console printer wrapped at 78 characters:
    // its full-width records are joined again.
    bool said_wrapped(const std::string& utf8) const { return unwrapped(last.out).find(utf8) != std::string::npos; }

    // The sample book of examples/ in its DjVu (folder "sample") or PDF
    // (folder "sample_p") form, below the program folder as its answers file
    // expects.
    fs::path sample_book(bool pdf = false) {
        const fs::path examples = fs::path(testing::source_dir()) / "examples";
        const std::string folder = pdf ? "sample_p" : "sample";
        const fs::path book = books / folder;
        fs::create_directories(book);
        for (const char* text : {"content_sample.txt", "index_sample.txt"})
            fs::copy_file(examples / "sample" / text, book / text);
        fs::copy_file(examples / folder / ("param_" + folder + ".txt"), book / ("param_" + folder + ".txt"));
        if (pdf) testing::make_pdf_book(books / "sample.pdf", 16);
        else testing::make_djvu_book(books / "sample.djvu", std::vector<testing::PageText>(16));
        return book;
    }
    // The atlas: a 12-page DjVu book with a letter-set index and a one-line
    // contents, its parameter file ready for job 2 (the letter files are the
    // test's own).
    fs::path atlas_book() {
        const fs::path book = books / "atlas";
        testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
        write_text(book / "param_atlas.txt",
                   {" file_name_book_djvu=atlas.djvu", " path_cont=" + (book / "content_atlas.txt").string(),
                    " index_type=set", " index_charset=rus", " document_type=3", " shift=1", " name_base=atlas",
                    " bookmarks=1", " Locate_doc=local", " Format_doc=bundled", "remove_leadering=yes"});
        write_text(book / "content_atlas.txt", {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "// @"});
        return book;
    }
    // A DjVu book of eight pages named `root`, with a three-line contents,
    // built by job 3 for the local reading page or, `web`, for a web page
    // (its links lead straight into the book file). Returns its folder.
    fs::path build_small_book(const std::string& root, bool web) {
        const fs::path folder = write_one_volume_book(
            books, root, false, 8, true,
            {"<h4>Ёлки</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Ёлки и сосны 3", "№ 5 по каталогу 5", "// @"});
        const fs::path param = folder / ("param_" + root + ".txt");
        if (web) {
            std::vector<std::string> params = utf8_records(param);
            std::replace(params.begin(), params.end(), std::string(" Locate_doc=local"), std::string(" Locate_doc=remoute"));
            write_text(param, params);
        }
        std::vector<std::string> answers = {"1069", "", "", param.string()};
        if (web) answers.push_back("z");  // the final stage of a web interface
        answers.insert(answers.end(), {"content_" + root + ".txt", "", ""});
        run(answers);
        return folder;
    }
    std::string sample_answers(bool pdf = false) const {
        return testing::read_bytes(fs::path(testing::source_dir()) / "examples" /
                                   (pdf ? "sample-answers-pdf.txt" : "sample-answers.txt"));
    }

    testing::TempDir dir;
    fs::path program = dir.path() / "Quillary";
    fs::path books = program / "books";
    testing::BinaryRun last;
};

}  // namespace quillary::e2e::job23
