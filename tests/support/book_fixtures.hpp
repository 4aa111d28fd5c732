#pragma once
// Book fixtures for tests: small DjVu books made with DjVuLibre's own tools
// (pages drawn by code, cjb2, djvm, a text layer through djvused) and small
// PDF books made with libqpdf; and readers that give a book's outline back as
// a tree, so that tests compare what really went into the file.
//
// Paths are std::filesystem paths (UTF-8 on this system); texts handed in and
// handed back are UTF-8. Every maker throws std::runtime_error, naming the
// tool and its message, when a step fails.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quillary::testing {

// The text layer of one page: one entry per text line (UTF-8); an empty list
// gives a page without a text layer.
using PageText = std::vector<std::string>;

// A bundled DjVu book with one page per entry of `pages`, each page drawn
// differently (so the pages are distinct files) and given its text layer.
std::filesystem::path make_djvu_book(const std::filesystem::path& path, const std::vector<PageText>& pages);
// The three-page book most tests need: page N holds the lines "Страница N"
// and "Page N text".
std::filesystem::path make_djvu_book(const std::filesystem::path& path);

// The indirect form of a bundled book (djvmcvt -i): page files and the index
// file `index_name` in `folder` (made when missing). Returns the index path.
std::filesystem::path make_indirect_djvu(const std::filesystem::path& bundled, const std::filesystem::path& folder,
                                         const std::string& index_name = "directory.djvu");

// The compressed part of a book's directory (the component names, DIRM
// right after the outer FORM's header, as djvm and djvmcvt write it; a bundled
// book or an indirect book's index file): where it begins in the file and how
// many bytes it has.
struct DirectoryNames {
    std::size_t at = 0;
    std::size_t size = 0;
};
DirectoryNames directory_names(const std::string& book);
// The book `book` (bytes) with its directory's names decompressed by bzz,
// given to `change`, and what it returns compressed again in their place; a
// bundled book's component offsets and the FORM's size follow.
std::string with_directory_names(const std::string& book, const std::function<std::string(std::string)>& change);

// A PDF of `pages` pages (612 x 792), page N showing "Page N".
std::filesystem::path make_pdf_book(const std::filesystem::path& path, int pages = 3);

// A PDF of `pages` pages (as make_pdf_book's) damaged as some writers leave
// a book: its trailer lacks /Size, so libqpdf rebuilds the cross-reference
// table by scanning for "N 0 obj"; and its uncompressed XMP metadata holds
// the text of two such headers, a catalog and an empty page tree. The book
// reads whole, its real objects coming later in the file; a copy written
// without /Size and with its metadata after its catalog reads with no page.
std::filesystem::path make_damaged_pdf_book(const std::filesystem::path& path, int pages = 3);

// One entry of an outline as read back from a book.
struct OutlineNode {
    std::string title;  // UTF-8
    // DjVu: the link as stored ("#7", "file.djvu#3", "" ...).
    // PDF: "#N" for page N of the book itself, "uri:ADDR", "launch:FILE",
    // "gotor:FILE#N" (page N of another file), "" without a destination.
    std::string link;
    // PDF only: the destination's kind ("Fit", "FitH", "FitV", "XYZ"; "" when none),
    // the colour as "r g b" with three decimals ("" when none), the style flags
    // (1 italic, 2 bold) and whether the entry is open.
    std::string view;
    std::string color;
    int style = 0;
    bool open = true;
    std::vector<OutlineNode> children;
};

// djvused -u print-outline, parsed into a tree (empty without an outline).
std::vector<OutlineNode> read_djvu_outline(const std::filesystem::path& book);
// The outline of a PDF through libqpdf (empty without an outline). Throws
// std::runtime_error when the outline's /Parent, /First, /Last, /Prev, /Next
// or /Count links disagree.
std::vector<OutlineNode> read_pdf_outline(const std::filesystem::path& book);
// A tree as indented lines "title -> link", two blanks per level, for
// comparisons whose failure message shows the whole tree.
std::string outline_text(const std::vector<OutlineNode>& nodes);

// The number of pages of a DjVu book (djvused -e n) or a PDF (libqpdf).
int djvu_page_count(const std::filesystem::path& book);
int pdf_page_count(const std::filesystem::path& book);
// The plain text of one page of a DjVu book (djvused print-pure-txt), UTF-8.
std::string djvu_page_text(const std::filesystem::path& book, int page);

}  // namespace quillary::testing
