// The page head of every interface page, with its page-opening script.
#include "html/page_head.hpp"

#include "html/reading_frames.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/file_writes.hpp"
#include "text/buffer.hpp"
#include "text/escape.hpp"
#include "tools/downloads.hpp"
#include "tools/embed.hpp"

namespace quillary::html {

using namespace quillary::literals;

void PROLOG_HTML_UNIV(std::string_view book_name) {
    platform::OutputFile& page = state().page;
    const params::BookParameters& b = params::book();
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
    // Every file is an origin of its own to a current browser, so the frame
    // "main" is navigated, by its name, to the start page with the page (and
    // volume) in its query; the start page then shows the book at that page.
    line("  var e = window.event;");
    line("  if (e) {");
    line("    // the link's own javascript: address would be sent to the frame too");
    line("    e.preventDefault();");
    line("    if (e.type != \"click\" && e.currentTarget) e.currentTarget.onclick = function () { return false; };");
    line("  }");
    page.write_plain("  var address = \"" + text::url_text(start_page_name(book_name)) + "?page=\" + page;");
    if (b.volumes != 0) line("  address += \"&vol=\" + parseInt(vol, 10);");
    line("  myWin= open(address, \"" + std::string(tools::kMainFrame) + "\", ");
    line("    \"width=500,height=400,status=yes,toolbar=yes,menubar=yes\");");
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

}  // namespace quillary::html
