// The reading frames of a book's interface: the frameset page
// Read_<book>.htm and the start page Init_<book>.htm that shows the book at
// the page a link asks for.
#include "html/reading_frames.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "html/detail.hpp"
#include "html/page_numbers.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "text/buffer.hpp"
#include "text/escape.hpp"
#include "tools/downloads.hpp"
#include "tools/embed.hpp"

namespace quillary::html {

using namespace quillary::literals;

namespace {

using detail::holds;

bool is_djvu() { return params::book().document.is_djvu(); }

// "djvu" or "pdf": the document's extension without its point.
std::string document_word() {
    std::string_view d = text::used(params::book().document.extension());
    if (d.starts_with('.')) d.remove_prefix(1);
    return std::string(d);
}

// The file that a DjVu viewer is to open for `book_file` (a name relative to
// the folder above the interface folder `folder`): the book's copy with its
// outline, "<stem>.new.djvu", where it lies beside the book file and holds
// the book as it is now, else the book file itself. A copy of an earlier
// book file goes to `stale` (once, with the volume whose file it copies).
std::string viewer_file(std::string_view folder, std::string_view book_file, int volume,
                        std::vector<StaleCopy>& stale) {
    const std::string parent = platform::in_folder(folder, "..");
    const std::string book = platform::in_folder(parent, book_file);
    tools::DjvuCopy copy = tools::judge_djvu_copy(book);
    using Verdict = tools::DjvuCopy::Verdict;
    if (copy.verdict == Verdict::current) return tools::embedded_result_name(book_file, ".djvu");
    if (copy.verdict != Verdict::none) {
        copy.path = platform::absolute_path(copy.path);
        const auto same = std::find_if(stale.begin(), stale.end(),
                                       [&](const StaleCopy& s) { return s.copy.path == copy.path; });
        if (same == stale.end()) stale.push_back({volume, platform::absolute_path(book), std::move(copy)});
        else if (same->volume == 0) same->volume = volume;
    }
    return std::string(book_file);
}

// The DjVu start page's script after doc_djvu is set: where the browser has
// a DjVu viewer (a plug-in for the embed's type) it shows the book at the
// page; where it has none, as no current browser has, the frame says so and
// names the page (and volume) clicked and the file to open in a DjVu viewer.
void write_djvu_viewer_script(platform::OutputFile& start, std::string_view folder, std::string_view book,
                              std::vector<StaleCopy>& stale) {
    const params::BookParameters& b = params::book();
    const auto line = [&](std::string_view t) { start.write_plain(t); };
    start.write_plain("var viewer_file=\"../" + text::url_text(viewer_file(folder, book, 0, stale)) + "\";");
    line("var volume=\"\";");
    for (int v = 1; v <= std::min(b.volumes, params::kMaxVolumes); ++v) {
        std::string number = text::num(v);
        number.resize(2, ' ');
        const std::string file =
            viewer_file(folder, text::used(b.volume_name_list[static_cast<std::size_t>(v - 1)]), v, stale);
        start.write_plain("if ( vol ==" + number + " ){viewer_file=\"../" + text::url_text(file) + "\";volume=\"" +
                          std::string(roman_numeral(v)) + "\";}");
    }
    line("if ((navigator.mimeTypes && navigator.mimeTypes[\"image/x.djvu\"]) || \"ActiveXObject\" in window)");
    line("document.write('<embed type=\"image/x.djvu\" src=\"' + doc_djvu + '\" width=\"100%\" height=\"100%\" "
         "page=\"' + (page || \"1\") + '\" menu=true align=left ></embed>');");
    line("else {");
    line("document.write('<div id=\"no_djvu_viewer\" style=\"margin:2em;padding:0.5em 1.5em;background:#EFFFE2;"
         "color:#000000;border:1px solid #808080;font-family:Times New Roman,Times,serif\">'");
    // Russian texts in windows-1251, like the page; a name is shown decoded from its address.
    const std::string w_heading("Этот браузер не показывает страницы книг DjVu."_w);
    const std::string w_page("Выбрана страница "_w), w_file(" файла "_w), w_volume("тома "_w), w_book("книги"_w);
    const std::string w_open("Откройте файл в программе просмотра DjVu, например djview"_w);
    const std::string w_go(", и перейдите на эту страницу"_w);
    line(" + '<p><b>" + w_heading + "</b></p>'");
    line(" + (page ? '<p>" + w_page + "<b id=\"djvu_page\">' + Number(page) + '</b>" + w_file + "' + (volume ? '" +
         w_volume + "<b id=\"djvu_volume\">' + volume + '</b>' : '" + w_book + "') + '.</p>' : '')");
    line(" + '<p>" + w_open + "' + (page ? '" + w_go + "' : '') + ':</p>'");
    line(" + '<p><a id=\"djvu_file\" href=\"' + viewer_file + '\"></a></p></div>');");
    line("var link = document.getElementById(\"djvu_file\");");
    line("try { link.textContent = decodeURIComponent(viewer_file.slice(3)); } catch (e) { link.textContent = viewer_file.slice(3); }");
    line("}");
}

}  // namespace

void WRITE_NAME(platform::OutputFile& page, std::string_view name) {
    page.write_plain("\"../" + text::url_text(text::used(name)) + "\";");
}

std::string start_page_name(std::string_view book_name) { return "Init_" + full_book_name(book_name) + ".htm"; }

std::string full_book_name(std::string_view book_name) {
    const std::string b(text::used(book_name));
    const std::string extension = params::book().document.is_djvu() ? ".djvu" : ".pdf";
    return detail::ends_with_extension(b, extension) ? b : b + extension;
}

void AUTONAME(std::string_view book_name, std::string_view number_field, std::string_view page_file_name) {
    std::string page = text::piece(number_field, 1, 4);
    state().file_page_text = page;
    write_reading_frames(page_file_name, book_name);
}

void MAIN_FRAME(std::string_view page_file_name, std::string_view book_name) {
    const std::string book(text::used(book_name));
    platform::OutputFile frame("Read_" + book + ".htm");
    const auto line = [&](std::string_view t) { frame.write_plain(t); };
    line("<HTML>");
    line("<HEAD>");
    line("<TITLE>*** Read Book format " + document_word() + " ***</TITLE>");
    line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    line("</HEAD>");
    line("<FRAMESET cols=\"30%,*\">");
    line("<FRAME SRC=\"" + text::url_text(text::used(page_file_name)) + "\" name=\"menu\"   >");
    line("<FRAME SRC=\"" + text::url_text("Init_" + book + ".htm") + "\" name=\"" + std::string(tools::kMainFrame) + "\">");
    line("</FRAMESET>");
    line("<NOFRAMES>");
    line("<body>");
    line("<p>This page uses frames, but your browser doesn't support them.</p>");
    line("</body>");
    line("</NOFRAMES>");
    line("</html>");
    frame.close();
}

namespace {

// The start page at `path` for the book file `book` (its full name). Returns
// the copies with the outline that it does not name, being out of date.
std::vector<StaleCopy> write_start_page(const std::string& path, const std::string& book) {
    std::vector<StaleCopy> stale;
    const GeneratorState& g = state();
    const params::BookParameters& b = params::book();
    platform::OutputFile start(path);
    const auto line = [&](std::string_view t) { start.write_plain(t); };
    const bool djvu = is_djvu();
    const bool indirect = djvu && b.is_indirect();
    const int volumes = std::min(b.volumes, params::kMaxVolumes);
    line("<html>");
    line("<TITLE>*** Init Book formata " + document_word() + " ***</TITLE>");
    line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    line("</head>");
    if (djvu) line("<body bgcolor=\"#C0C0C0\" text=\"#000000\">");
    std::string embed;
    if (indirect) {
        const std::string first_file =
            b.is_local() ? "0001.djvu\"" : "directory.djvu\"";
        embed = "<embed type=\"image/x.djvu\" src=\"" + text::url_text(platform::name_of(text::used(g.volume_folders[0]))) +
                "/" + first_file + "  width=\"100%\" height=\"100%\"" + "  menu=true align=left ></embed>";
    } else if (djvu) {
        std::string size_field = "\" width=\"100%\" height=\"100%\"  page=\"1";
        size_field.resize(49, ' ');
        std::string end_field = "\"  menu=true align=left ></embed>";
        end_field.resize(55, ' ');
        embed = "<embed type=\"image/x.djvu\" src=\"../" + text::url_text(book) + size_field + end_field;
    } else {
        std::string size_field = "\" width=\"100%\" height=\"100%\"";
        size_field.resize(40, ' ');
        std::string end_field = " menu=true align=left ></embed>";
        end_field.resize(55, ' ');
        embed = "<embed type=\"application/pdf\"  src=\"../" + text::url_text(book) + size_field + end_field;
    }
    if (indirect) {
        // The pages of a page set are plain links to their own files.
        line(embed);
    } else {
        // The page links open this page as Init_<book>.htm?page=N (&vol=V in a
        // book of volumes); it shows the book at that page. Only digits are
        // taken from the query.
        line("<script language=\"JavaScript\">");
        line("var page = \"\";");
        line("var vol = 1;");
        line("var found = /[?&]page=(\\d+)/.exec(location.search);");
        line("if (found) page = found[1];");
        line("found = /[?&]vol=(\\d+)/.exec(location.search);");
        line("if (found) vol = Number(found[1]);");
        start.write_plain("var doc_djvu=\"../" + text::url_text(book) + "\";");
        for (int v = 1; v <= volumes; ++v) {
            std::string number = text::num(v);
            number.resize(2, ' ');
            start.write_plain("if ( vol ==" + number + " )doc_djvu=");
            WRITE_NAME(start, b.volume_name_list[static_cast<std::size_t>(v - 1)]);
        }
        if (djvu) write_djvu_viewer_script(start, platform::folder_of(path), book, stale);
        else
            line("document.write('<embed type=\"application/pdf\" src=\"' + doc_djvu + (page ? \"#page=\" + page : \"\") "
                 "+ '\" width=\"100%\" height=\"100%\" menu=true align=left ></embed>');");
        line("</script>");
        line("<noscript>");
        line(embed);
        line("</noscript>");
    }
    line("</body>");
    line("</html>");
    start.close();
    return stale;
}

}  // namespace

void write_reading_frames(std::string_view page_file_name, std::string_view book_name) {
    GeneratorState& g = state();
    if (g.frames_written) return;
    g.frames_written = true;
    const std::string book = full_book_name(book_name);
    MAIN_FRAME(page_file_name, book);
    g.start_page_path = platform::in_folder(platform::current_dir(), start_page_name(book));
    g.start_page_book = book;
    write_start_page(g.start_page_path, book);
}

std::vector<StaleCopy> name_viewer_files() {
    const GeneratorState& g = state();
    if (g.frames_written && is_djvu()) return write_start_page(g.start_page_path, g.start_page_book);
    return {};
}

}  // namespace quillary::html
