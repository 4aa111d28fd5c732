// The catalog's search page: every book of the catalog with an icon that
// opens its file, for finding books with the browser's or word processor's
// search. Written in windows-1251 (the page declares it), one record a line.
#include "catalog/search_page.hpp"
#include "catalog/publish_detail.hpp"
#include "catalog/state.hpp"
#include "classify/book_line.hpp"
#include "text/escape.hpp"
#include "platform/file_writes.hpp"
#include "text/buffer.hpp"
#include "platform/codepage.hpp"

namespace quillary::catalog {

using namespace quillary::literals;

namespace {

// A line right-aligned in a field: blanks in front for the width the text
// leaves over. Readers of the page (and users diffing it) see these widths.
std::string in_field(std::string_view text, std::size_t width) {
    std::string line;
    if (text.size() < width) line.assign(width - text.size(), ' ');
    return line.append(text);
}

struct HeadLine {
    std::string_view text;
    std::size_t field;  // 0: written whole
};

// Lines 9 to 17 of every page.
constexpr HeadLine kCommonLines[] = {
    {"<h3 align=\"center\" style=\"text-align:center\"><span style=\"color:navy\">Файл предназначен для поиска книг "
     "в библиотеке<i>"_w,
     130},
    {"&nbsp; по авторам, по контексту из названия книги, по году издания</i></h3></span></p>"_w, 100},
    {"<p class=\"MsoNormal\">", 100},
    {"<i>&nbsp;<img border=\"0\" src=\"pdf.jpg\" width=\"16\" height=\"16\">&nbsp;- гиперссылка к файлу&nbsp;"_w, 100},
    {"формата <b>pdf</b>, &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; <img border=\"0\" src=\"djvu.jpg\""_w, 100},
    {" width=\"16\" height=\"16\">&nbsp; -&nbsp;гиперссылка к файлу формата <b>djvu</b><br>"_w, 100},
    {"Для файлов .doc переход по ссылке</span><span lang=\"EN-US\"><b>CTRL+&nbsp;\"клик\"</b><br>Поиск информации"_w, 0},
    {"&nbsp;<b><span lang=\"EN-US\">CTRL+F</span></b></span></i><span lang=\"EN-US\"><span lang=\"EN-US\"", 100},
    {"style=\"font-size: 12.0pt; font-family: Times New Roman\"><br><br>&nbsp;</span>", 100},
};

// Lines 18 to 22, in keyword mode: what the marks (t), (c), (i) of the
// keyword lines mean.
constexpr HeadLine kKeywordLines[] = {
    {"<i><span lang=\"ru\">Обозначение <b>(</b></span><b>t<span lang=\"ru\">)</span>,<span lang=\"ru\">"_w, 100},
    {"(</span>c<span lang=\"ru\">)</span>,<span lang=\"ru\">(</span>i</b><span lang=\"ru\"><b>)</b>", 100},
    {"в конце ключевого слова означает, что оно найдено: </span><b>(t)</b> - <span lang=\"ru\">"_w, 100},
    {"в заглавии, <b>(</b></span><b>c<span lang=\"ru\">)</span> </b>-<span lang=\"ru\">в файле"_w, 100},
    {"</span>content, <b>(i) </b>- <span lang=\"ru\">в файле </span>index</i></p>"_w, 100},
};

constexpr std::string_view kHeadingStart = "<h2 style=\"text-align:right\"><font color=\"#0707FF\" size=\"3\"><i>&nbsp;";
constexpr std::string_view kHeadingDocument = "<font color=\"#000080\" size=\"3\">_Search_for_books.doc";
constexpr std::string_view kHeadingEnd = "</i></font></h2>";

// Line 7: the name of the document the user saves from the page.
std::string heading_line() {
    switch (job_kind()) {
        case CatalogKind::branch:
            return std::string(kHeadingStart) + " Branch_catalog. </font>" + std::string(kHeadingDocument) +
                   std::string(kHeadingEnd);
        case CatalogKind::simple:
            return std::string(kHeadingStart) + job_part_name() + "_catalog._Search_for_books" + ".doc" + "</i></font>" +
                   std::string(kHeadingEnd);
        default:
            return std::string(kHeadingStart) + " Root_catalog.</font>" + std::string(kHeadingDocument) +
                   std::string(kHeadingEnd);
    }
}

void write_line(platform::OutputFile& page, const HeadLine& line) {
    page.write_record(line.field == 0 ? std::string(line.text) : in_field(line.text, line.field));
}

// The link text (classify::book_link) with the file name inside href
// written as a URL path; a link of another form stays as it is.
std::string escaped_link(std::string_view link) {
    const std::string href = std::string(classify::kBookLinkMarker) + '"';
    const std::size_t open = link.find(href);
    if (open == std::string_view::npos) return std::string(link);
    const std::size_t start = open + href.size();
    std::size_t close = link.rfind('"');
    if (close < start) close = link.size();
    return std::string(link.substr(0, start)) + text::url_text(link.substr(start, close - start)) +
           std::string(link.substr(close));
}

std::string_view without_trailing_blanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

}  // namespace

void search_page_head(platform::OutputFile& page) {
    page.write_record("<html>");
    page.write_record("<body>");
    page.write_record("<head>");
    page.write_record("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"> ");
    page.write_record("<title>Search_for_books_in_the_library_catalog</title> ");
    page.write_record("</head>");
    page.write_record(heading_line());
    if (job_kind() == CatalogKind::branch) {
        page.write_record(
            "<h2 align=\"center\" style=\"text-align:center\"><i><span style=\"color:#0707FF\">Список&nbsp; файлов "
            "&nbsp; данного&nbsp;каталога.</span></i></h2>"_w);
    } else {
        write_line(page, {"<h2 align=\"center\" style=\"text-align:center\"><i><span style=\"color:navy\">Список&nbsp; "
                          "файлов &nbsp; библиотеки.</span></i></h2>"_w,
                          130});
    }
    for (const HeadLine& line : kCommonLines) write_line(page, line);
    if (job_keyword_mode() == 1)
        for (const HeadLine& line : kKeywordLines) write_line(page, line);
}

void FORM_SEARCH_BOOK(std::string_view text, std::string_view link, platform::OutputFile& page) {
    // The page is for people: a title's hard blanks show as blanks.
    const std::string shown = text::shown_hard_blanks(text);
    if (link.size() <= 1) {
        page.write_record("<b><font color=\"black\">" + shown + "</b></font><br>");
        return;
    }
    // The icon by the file's kind, matched with case: "djvu" wins when both occur.
    std::string_view kind;
    if (link.find(".pdf") != std::string_view::npos) kind = "pdf";
    if (link.find(".djvu") != std::string_view::npos) kind = "djvu";

    bool& started = state().link_row_started;
    std::string row = started ? "<br>" : "";
    started = true;
    row += "<b><font color=\"brown\">";
    row += shown;
    row += "</b><a ";
    row += escaped_link(link);
    row += "><img border=\"0\" src=\"";
    row += kind;
    row += ".jpg\" width=\"16\" height=\"16\" title=\"Чтобы открыть файл, кликните по картинке\" ></a></font><br>"_w;
    page.write_record(without_trailing_blanks(row));
}

void search_page_tail(platform::OutputFile& page) {
    page.write_record("</body>");
    page.write_record("</html>");
}

}  // namespace quillary::catalog
