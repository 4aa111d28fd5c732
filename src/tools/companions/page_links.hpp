#pragma once
// The page links of an outline checked against the books they lead into: an
// item whose page lies past a book's last page opens nothing, so an outline
// holding one is not embedded. The embedding companions and the program's
// embedding step check alike, before anything is written.
//
//   const auto past = book_links_past_end(BookKind::pdf, "b.pdf", page_links(outline.items), "djvused");
//   if (past.count != 0) ... say past.count, past.first, past.book, past.pages

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/companions/outline_htm.hpp"
#include "tools/companions/outline_text.hpp"

namespace quillary::companions {

// An outline item that leads to a page: its title (windows-1251), the book
// file it leads into ("" for the book the outline goes into, else the name
// its link gives, relative to that book's folder) and the 1-based page.
struct PageLink {
    std::string title;
    std::string file;
    int page = 0;          // kPastEveryBook when its digits do not fit an int
    std::string written;   // then the digits as the link writes them, else ""
    // A page field that is no page of any book ("#0", "#5a", "#"): `page` is
    // 0 and `written` the field as the link writes it.
    bool no_page = false;
};
// The page of a link as its messages show it: its number, or its digits as
// written when they do not fit an int.
std::string page_text(const PageLink& link);

// The page links of bookmarks.htm's entries ("#7", "T2.djvu#7": a link into
// the book or into a DjVu book beside it; a web address and a link into
// another kind of file ("notes.htm#part") lead to no page) and of an outline
// text's items (a page, a page of GoToFile), in reading order, those whose
// page field is no page among them.
std::vector<PageLink> page_links(const std::vector<OutlineEntry>& entries);
std::vector<PageLink> page_links(const std::vector<TextItem>& items);

// The links whose page field is no page at all (read_page_field): how many,
// and the first of them in reading order. Such an outline is not embedded,
// as one past the end of a book is not.
struct NoPageLinks {
    std::size_t count = 0;
    PageLink first;
};
NoPageLinks links_to_no_page(const std::vector<PageLink>& links);
// "<outline>: закладок, ведущих не на страницу книги: N; первая из них -
// "<title>", стр. "<field>"" (windows-1251).
std::string no_page_text(std::string_view outline, const NoPageLinks& found);

// The links past the end of their books: how many, and the first of them in
// reading order with its book (as `pages_of` was asked for it) and that
// book's pages.
struct PagesPastEnd {
    std::size_t count = 0;
    PageLink first;
    std::string book;
    int pages = 0;
};
// `pages_of(file)` gives the pages of the book a link's file names (nullopt:
// not known, its links are not checked).
PagesPastEnd pages_past_end(const std::vector<PageLink>& links,
                            const std::function<std::optional<int>(const std::string& file)>& pages_of);

// "<outline>: закладок, ведущих за конец книги: N; первая из них - "<title>",
// стр. P, а в <book> страниц: K" (windows-1251).
std::string pages_past_end_text(std::string_view outline, const PagesPastEnd& past);

enum class BookKind { djvu, pdf };

// The links of an outline that goes into `book`, each against the book it
// leads into: `book` itself, or the file its link names beside `book`, its
// pages counted as book_pages (book_check.hpp) counts them. A book that is
// not there or cannot be counted is not checked; each is counted
// once, `book` not at all when its pages are known (`book_pages`).
// PagesPastEnd::book is `book` or the path beside it.
PagesPastEnd book_links_past_end(BookKind kind, const std::string& book, const std::vector<PageLink>& links,
                                 const std::string& djvused, std::optional<int> book_pages = std::nullopt);

}  // namespace quillary::companions
