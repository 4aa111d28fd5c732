// Page head, frameset page and start page.
#include <string>

#include "html/detail.hpp"
#include "html/escape.hpp"
#include "html/pages.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "text/text.hpp"

namespace quillary::html {

using namespace quillary::literals;

namespace {

using detail::holds;

bool is_djvu() { return text::used(params::book().document) == ".djvu"; }

// "djvu" or "pdf": the document's extension without its point.
std::string document_word() {
    std::string_view d = text::used(params::book().document);
    if (d.starts_with('.')) d.remove_prefix(1);
    return std::string(d);
}

}  // namespace

void WRITE_NAME(platform::OutputFile& page, std::string_view name) {
    page.write_plain("\"../" + url_text(text::used(name)) + "\";");
}

std::string full_book_name(std::string_view book_name) {
    const std::string b(text::used(book_name));
    const std::string extension = text::used(params::book().document).starts_with(".djvu") ? ".djvu" : ".pdf";
    return detail::ends_with_extension(b, extension) ? b : b + extension;
}

void PROLOG_HTML_UNIV(std::string_view book_name) {
    platform::OutputFile& page = state().page;
    const params::BookParameters& b = params::book();
    const std::string book(text::used(book_name));
    const bool djvu = is_djvu();
    const auto line = [&](std::string_view t) { page.write_plain(t); };

    line("<html>");
    line("<TITLE> Contents  </TITLE>");
    line("<head>");
    line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    line("<body bgcolor=#EFFFE2 text=\"#000000\">");
    line("<script language=\"JavaScript\">");
    line("<!-- created by Quillary");
    line("<!--  index number page in book.djvu ");
    line("<!--  при использоании требуется замена book.djvu на теку.ее имя файла книги"_w);
    line(b.volumes == 0 ? "function openDJVU (page) {" : "function openDJVU (page,vol) {");
    line("  myWin= open(\"\", \"main\", ");
    line("    \"width=500,height=400,status=yes,toolbar=yes,menubar=yes\");");
    line("  // открыть объект document для последующей печати "_w);
    line(" ");
    line("  myWin.document.open();");
    line("  var page");
    line("  var tem_begin1");
    line("  var tem_begin2");
    line("  var doc_djvu");
    line("  var pdf_optin");
    line("  var vol");
    line("  var tem_end");
    line(" ");
    if (djvu) {
        line(" tem_begin1=' <embed type=\"image/x.djvu\" src=';");
        line(" tem_begin2=' width=\"100%\" height=\"100%\" page=';");
    } else {
        line(" tem_begin1=' <embed type=\"image/x.pdf\" src=';");
        line(" tem_begin2=' width=\"100%\" height=\"100%\" ' ;");
        line(" pdf_option='#page=';");
    }
    line(" tem_end=' menu=true   align=left  ></embed';");
    if (b.volumes == 0) {
        page.write_plain(" doc_djvu=\"../" + url_text(book) + "\";");
        if (b.text_kind == 2) {
            // A caller that passed the name without its extension; the later
            // assignment wins when the script runs.
            const std::string full = full_book_name(book);
            if (full != book) page.write_plain(" doc_djvu=\"../" + url_text(full) + "\";");
        }
    } else {
        for (int v = 1; v <= std::min(b.volumes, params::kMaxVolumes); ++v) {
            std::string number = text::num(v);
            number.resize(2, ' ');
            page.write_plain("if ( vol ==" + number + " )doc_djvu=");
            WRITE_NAME(page, b.volume_name_list[static_cast<std::size_t>(v - 1)]);
            page.write_record("");
        }
    }
    line("  // генерировать новый документ "_w);
    line("  myWin.document.write(\"<html><head><title>On-the-fly\");");
    line("  myWin.document.write(\"</title></head><body\");");
    line("  myWin.document.write(\" leftmargin=0 rightmargin=0 topmargin=0 bottommargin=0>\");");
    if (djvu)
        line("  myWin.document.write(tem_begin1+doc_djvu+tem_begin2+page+tem_end);");
    else
        line("  myWin.document.write(tem_begin1+doc_djvu+pdf_option+page+tem_begin2+tem_end);");
    line("  myWin.document.write(\"</font></center>\");");
    line("  myWin.document.write(\"</body></html>\");");
    line("  // закрыть документ - (но не окно!)"_w);
    line("  myWin.document.close();  ");
    line("}");
    line("// -->");
    line("</script>");
    line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    line("</head>");
    line("<body ");
    if (b.font == 0)
        line("<p><font face=\"Times New Roman, Times, serif\" color=\"#000000\" size=\"1\"><br>");
    else
        line("<p><font face=\"Courier New\" size=\"3\"> <br>");
    line(" ");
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
    line("<FRAME SRC=\"" + url_text(text::used(page_file_name)) + "\" name=\"menu\"   >");
    line("<FRAME SRC=\"" + url_text("Init_" + book + ".htm") + "\" name=\"main\">");
    line("</FRAMESET>");
    line("<NOFRAMES>");
    line("<body>");
    line("<p>This page uses frames, but your browser doesn't support them.</p>");
    line("</body>");
    line("</NOFRAMES>");
    line("</html>");
    frame.close();
}

void write_reading_frames(std::string_view page_file_name, std::string_view book_name) {
    GeneratorState& g = state();
    if (g.frames_written) return;
    g.frames_written = true;
    const params::BookParameters& b = params::book();
    const std::string book = full_book_name(book_name);
    MAIN_FRAME(page_file_name, book);

    platform::OutputFile start("Init_" + book + ".htm");
    const auto line = [&](std::string_view t) { start.write_plain(t); };
    const bool djvu = is_djvu();
    line("<html>");
    line("<TITLE>*** Init Book formata " + document_word() + " ***</TITLE>");
    line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    line("</head>");
    if (djvu) line("<body bgcolor=\"#C0C0C0\" text=\"#000000\">");
    if (djvu && text::used(b.Format_doc) == "indirect") {
        const std::string first_file =
            text::used(b.Locate_doc) == "local" ? "0001.djvu\"" : "directory.djvu\"";
        line("<embed type=\"image/x.djvu\" src=\"" + url_text(platform::name_of(text::used(g.volume_folders[0]))) + "/" +
             first_file + "  width=\"100%\" height=\"100%\"" + "  menu=true align=left ></embed>");
    } else if (djvu) {
        std::string size_field = "\" width=\"100%\" height=\"100%\"  page=\"1";
        size_field.resize(49, ' ');
        std::string end_field = "\"  menu=true align=left ></embed>";
        end_field.resize(55, ' ');
        line("<embed type=\"image/x.djvu\" src=\"../" + url_text(book) + size_field + end_field);
    } else {
        std::string size_field = "\" width=\"100%\" height=\"100%\"";
        size_field.resize(40, ' ');
        std::string end_field = " menu=true align=left ></embed>";
        end_field.resize(55, ' ');
        line("<embed type=\"image/x.pdf\"  src=\"../" + url_text(book) + size_field + end_field);
    }
    line("</body>");
    line("</html>");
    start.close();
}

}  // namespace quillary::html
