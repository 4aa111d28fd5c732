// A book whose scan is no plain copy of the printed pages: missing pages,
// unnumbered plates, stretches of spreads and a shift table of several rows.
// Job 3 builds its interface through the real quillary binary, and every page
// link is checked against the file page worked out by hand:
//   file page = halved number (in a spread) + plates before it + row shift.
#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

struct Case {
    const char* what;
    std::vector<std::string> keys;                  // the page-table lines of the parameter file
    std::vector<std::pair<int, int>> printed_file;  // printed number -> file page, in contents order
};

const Case kCases[] = {
    // missing_pages=5, 9-10 on shift=2 derive (1,5,2), (6,10,1), (11,9999,-1);
    // two plates after page 7; spreads from page 14 on (file page k shows 2k, 2k+1).
    {"missing pages, plates and spreads",
     {" shift=2", " missing_pages=5, 9-10", " not_numbered_pages=(7,2)", " shift_mode={(1,13,norm),(14,9999,spread)}"},
     {{1, 3}, {4, 6}, {6, 7}, {8, 11}, {11, 12}, {13, 14}, {14, 8}, {17, 9}}},
    // Three shift rows; one plate after page 5 and two after page 15; spreads from 20 on.
    {"a shift table of three rows",
     {" shift={(1,9,1),(10,19,2),(20,9999,10)}", " not_numbered_pages=(5,1),(15,2)",
      " shift_mode={(1,19,norm),(20,9999,spread)}"},
     {{2, 3}, {5, 6}, {6, 8}, {10, 13}, {16, 21}, {20, 23}, {21, 23}, {22, 24}}},
    // A book scanned in spreads throughout, the spread of pages 12-13 missing:
    // (1,13,1), (14,9999,0).
    {"spreads throughout with a missing spread",
     {" shift=1", " spread=yes", " missing_pages=12-13"},
     {{2, 2}, {3, 2}, {5, 3}, {11, 6}, {12, 7}, {14, 7}, {15, 7}, {16, 8}}},
};

class PageTablesInterface : public InterfaceRun {};

TEST_F(PageTablesInterface, LinksOpenTheFilePagesWorkedOutByHand) {
    const fs::path scan = testing::make_djvu_book(dir.path() / "scan.djvu", std::vector<testing::PageText>(25));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(books);
        const fs::path book = books / "atlas";
        fs::create_directories(book);
        fs::copy_file(scan, books / "atlas.djvu");
        std::vector<std::string> params = {" file_name_book_djvu=atlas.djvu", " index_charset=rus", " name_base=atlas",
                                           " document_type=1", " bookmarks=1", " Locate_doc=local",
                                           " Format_doc=bundled", "remove_leadering=yes"};
        params.insert(params.end(), c.keys.begin(), c.keys.end());
        write_text(book / "param_atlas.txt", params);
        std::vector<std::string> contents = {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>"};
        for (std::size_t k = 0; k < c.printed_file.size(); ++k)
            contents.push_back("Глава " + std::to_string(k + 1) + ". Карта " + std::to_string(c.printed_file[k].first));
        contents.push_back("// @");
        write_text(book / "content_atlas.txt", contents);

        run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", "", ""});
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_FALSE(fs::exists(book / "Error_value_of_a_page.txt")) << report();

        const std::vector<ScriptLink> links = script_links(testing::read_bytes(book / "R_d_content_atlas.htm"));
        std::vector<std::pair<int, int>> got;
        for (const ScriptLink& l : links) got.emplace_back(l.printed, l.file_page);
        EXPECT_EQ(got, c.printed_file) << report();

        // The outline's items open the same file pages.
        std::vector<std::pair<int, int>> items;
        std::size_t k = 0;
        for (const std::string& line : utf8_records(book / "bookmarks.htm")) {
            const std::size_t at = line.find("<a href=\"#");
            if (at == std::string::npos || line.find("Глава") == std::string::npos || k >= c.printed_file.size())
                continue;
            items.emplace_back(c.printed_file[k++].first, std::stoi(line.substr(at + 10, 4)));
        }
        EXPECT_EQ(items, c.printed_file) << utf8_text(book / "bookmarks.htm");
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
