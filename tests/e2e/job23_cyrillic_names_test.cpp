// Job 3 on a book whose name holds Ё, ё and №, through the real quillary
// binary. In windows-1251 these three stand apart from the other Cyrillic
// letters (0xA8, 0xB8, 0xB9); the pages name the book, its start page and its
// pages in windows-1251 as they stand, so that a browser, which reads the
// page in its charset and sends the name in UTF-8, finds every file.
#include "job23_support.hpp"
#include "support/browser.hpp"

namespace quillary::e2e::job23 {
namespace {

const std::string kRoot = "Ёлка_ёж_№2";

// The addresses that the pages of `folder` give a browser: every href and
// src written out (not put together by a script), the start page that the
// page-opening script loads and the files that the start page offers.
std::vector<std::pair<fs::path, std::string>> page_addresses(const fs::path& folder) {
    std::vector<std::pair<fs::path, std::string>> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".htm" || e.path().filename() == "bookmarks.htm") continue;
        const std::string page = testing::read_bytes(e.path());
        for (const std::string opening :
             {"href=\"", "HREF=\"", "src=\"", "SRC=\"", "var address = \"", "viewer_file=\"", "doc_djvu=\""}) {
            for (std::size_t p = page.find(opening); p != std::string::npos; p = page.find(opening, p + 1)) {
                const std::size_t from = p + opening.size();
                const std::string address = page.substr(from, page.find('"', from) - from);
                if (address.empty() || address.starts_with("javascript:") || address.starts_with("http") ||
                    address.starts_with("#") || address.find('\'') != std::string::npos)
                    continue;
                out.emplace_back(e.path(), address);
            }
        }
    }
    return out;
}

// The file an address leads to as a browser reads it: the page's
// windows-1251 text in UTF-8, then its %XX escapes as bytes of the path.
fs::path file_addressed(const fs::path& page, const std::string& address) {
    const std::string path = address.substr(0, address.find_first_of("?#"));
    return page.parent_path() / testing::percent_decoded(platform::cp1251_to_utf8(path));
}

class CyrillicNames : public InterfaceRun {};

// A local book (links through the start page) and a book for the web (links
// straight into the book file): every address of every page leads to a file
// that exists, and the book's own name stands in them as written.
TEST_F(CyrillicNames, EveryAddressOfThePagesFindsItsFile) {
    for (const bool web : {false, true}) {
        SCOPED_TRACE(web ? "web" : "local");
        const fs::path folder = build_small_book(kRoot, web);
        ASSERT_EQ(last.status, 0) << report();

        const std::string book = platform::utf8_to_cp1251(kRoot + ".djvu");
        std::set<std::string> named;  // the addresses that name the book, UTF-8
        for (const auto& [page, address] : page_addresses(folder)) {
            EXPECT_TRUE(fs::exists(file_addressed(page, address)))
                << page.filename() << ": " << platform::cp1251_to_utf8(address);
            if (address.find(book) != std::string::npos) named.insert(platform::cp1251_to_utf8(address));
        }
        // The reading page's frame and the page's script name the start page;
        // the page links (web) or the start page (local) name the book.
        const std::string wanted = web ? "../" + kRoot + ".djvu?djvuopts&amp;page=0004" : "../" + kRoot + ".djvu";
        for (const std::string& address : {"Init_" + kRoot + ".djvu.htm", wanted})
            EXPECT_TRUE(named.contains(address)) << address << "\n" << joined({named.begin(), named.end()});
        fs::remove_all(books);
    }
}

}  // namespace
}  // namespace quillary::e2e::job23
