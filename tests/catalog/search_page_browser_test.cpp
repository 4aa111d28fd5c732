// The catalog's search page where readers open it: from disk in headless
// Chromium. Every icon must load (16 x 16, from the library folder's copies of
// the shipped icons), and clicking each icon must open its book file or branch
// catalog (a PDF in the tab, a DjVu file as a download), as
// tests/catalog/search_page_click.py reports it.
#include <gtest/gtest.h>

#include <sstream>

#include "catalog/search_page.hpp"
#include "catalog/state.hpp"
#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "support/book_fixtures.hpp"
#include "support/browser.hpp"
#include "support/support.hpp"

namespace quillary::catalog {
namespace {

namespace fs = std::filesystem;

std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }

// A file URL's path with its %XX escapes decoded (UTF-8 bytes).
std::string url_path(std::string_view url) {
    std::string out;
    for (std::size_t k = std::string_view("file://").size(); k < url.size(); ++k) {
        if (url[k] == '%' && k + 2 < url.size()) {
            out += static_cast<char>(std::stoi(std::string(url.substr(k + 1, 2)), nullptr, 16));
            k += 2;
        } else {
            out += url[k];
        }
    }
    return out;
}

TEST(SearchPageInChromium, IconsShowAndLinksOpenTheFiles) {
    const std::string chromium = testing::chromium_program();
    QUILLARY_NEED_PROGRAM(chromium, "chromium");

    testing::TempDir dir;
    reset_state();
    const fs::path library = dir.path() / "Библиотека";
    fs::create_directories(library / "Optics");
    CatalogJob& job = state().catalog_job;
    job.catalog_kind = CatalogKind::root;
    job.keyword_mode = 1;
    job.library_folder = w(library.string());

    // The library's files: books with awkward names, a branch catalog, and
    // the icons copied from the shipped Quick_Reference.
    const std::string shipped = platform::in_folder(platform::program_data_dir(), "Quick_Reference");
    for (const char* icon : {"pdf.jpg", "djvu.jpg"})
        ASSERT_FALSE(platform::copy_to_new_name(platform::in_folder(shipped, icon), w((library / icon).string())));
    testing::make_pdf_book(library / "my book #1 & 100%.pdf", 1);
    testing::make_djvu_book(library / "Книга.djvu");
    testing::make_pdf_book(library / "Optics" / "Catalog_Library.pdf", 1);

    const fs::path page_path = library / "Root_catalog._Search_for_books.htm";
    {
        platform::OutputFile page(w(page_path.string()));
        search_page_head(page);
        FORM_SEARCH_BOOK(w("Автор,Книга о лазерах,Изд., 2001,"), w(" href=\"my book #1 & 100%.pdf\""), page);
        FORM_SEARCH_BOOK("KEYWORDS: laser(t)", " ", page);
        FORM_SEARCH_BOOK(w("Иванов,Оптика,М., 1999,"), w(" href=\"Книга.djvu\""), page);
        FORM_SEARCH_BOOK("", " ", page);
        FORM_SEARCH_BOOK(w("Каталог раздела библиотеки Optics"), " href=\"Optics/Catalog_Library.pdf\"", page);
        search_page_tail(page);
        page.close();
    }

    const std::string script = testing::source_dir() + "/tests/catalog/search_page_click.py";
    platform::RunOptions options;
    options.capture_output = true;
    options.environment = {"TMPDIR=" + dir.str()};  // the driver's browser folder
    options.capture_errors = true;
    const platform::ProcessResult run =
        platform::run_program({"python3", script, w(chromium), w(page_path.string())}, options);
    ASSERT_TRUE(run.ok()) << run.output << run.errors;

    std::vector<std::string> images, links, clicks;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("IMAGE ")) images.push_back(line.substr(6));
        if (line.starts_with("LINK ")) links.push_back(line.substr(line.find(' ', 5) + 1));
        if (line.starts_with("CLICK ")) clicks.push_back(line.substr(line.find(' ', 6) + 1));
        EXPECT_FALSE(line.starts_with("ERROR") || line.starts_with("TIMEOUT")) << line;
    }
    EXPECT_TRUE(run.output.ends_with("DONE\n")) << run.output;

    // The head's two icons and one per link row.
    ASSERT_EQ(images.size(), 5u) << run.output;
    for (const std::string& image : images) {
        EXPECT_TRUE(image.ends_with(" 16x16 complete")) << image;
        EXPECT_TRUE(fs::is_regular_file(url_path(image.substr(0, image.find(' '))))) << image;
    }
    const std::vector<fs::path> targets = {library / "my book #1 & 100%.pdf", library / "Книга.djvu",
                                           library / "Optics" / "Catalog_Library.pdf"};
    ASSERT_EQ(links.size(), targets.size()) << run.output;
    for (std::size_t k = 0; k < links.size(); ++k) EXPECT_EQ(fs::path(url_path(links[k])), targets[k]) << links[k];
    ASSERT_EQ(clicks.size(), 3u) << run.output;
    EXPECT_EQ(clicks[0], "open " + links[0]);
    EXPECT_EQ(clicks[1], "download " + links[1]);
    EXPECT_EQ(clicks[2], "open " + links[2]);
}

}  // namespace
}  // namespace quillary::catalog
