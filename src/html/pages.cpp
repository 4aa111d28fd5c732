// Page names, link paragraphs, page ends, notice box, picture tags, the
// link-count page, letter bars and the per-letter subject-index pages.
#include "html/pages.hpp"

#include "html/detail.hpp"
#include "text/escape.hpp"
#include "html/generator.hpp"
#include "html/letters.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/file_writes.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::html {

using namespace quillary::literals;

namespace {

using detail::holds;
using text::right_aligned;

void write_letter_bar(std::string_view name_base, bool latin) {
    platform::OutputFile& page = state().page;
    const params::BookParameters& b = params::book();
    const std::string stem = letter_name_stem(b.index_page_naming, name_base);
    for (const IndexLetter& l : latin ? latin_letters() : cyrillic_letters()) {
        const std::string target = letter_page_name(state().html_file_prefix, l, stem, latin);
        page.write_plain("<a href=\"" + text::url_text(target) + "\" >" + std::string(l.letter) + "</a>&nbsp;");
    }
    page.write_plain("<hr>");
}

}  // namespace

// ---- page names, link paragraphs and epilogues ------------------------------------

std::string NAME_READ(std::string_view path, int n) { return text::piece(path, 1, n); }

std::string NAME_WRITE(std::string_view path, int k, int l) {
    return state().html_file_prefix + text::piece(path, k, k + l - 5) + ".htm";
}

void CALL_INDEX(platform::OutputFile& page, std::string_view index_page_name) {
    page.write_plain("<p> <i><font color=\"#000000\" size=\"2\" ><b> ");
    page.write_plain("Переход к предметному указателю( к Index)"_w);
    page.write_plain("  <a href=\"" + text::url_text(index_page_name) +
                     "\" target =\"menu\" >======&gt;&gt;</a></b></font></i></p>");
    CALL_SUB_READ_TEXT();
}

void CALL_INDEX_VOL() {
    platform::OutputFile& page = state().page;
    page.write_plain("<hr>");
    page.write_plain(" <i><b><font color=\"#000000\" size=\"2\" > ");
    page.write_plain("Переход к предметному указателю( к Index)"_w);
    page.write_plain("</font></b></i><br>");
}

void BACK_CONTENT(platform::OutputFile& page, std::string_view contents_page_name) {
    if (params::book().document_type == params::DocumentType::index_file) page.write_plain(" <hr>");
    page.write_plain("<p><b><i><a href=\"" + text::url_text(contents_page_name) + "\" target=\"menu\">" +
                     std::string("&lt;&lt;=======</a><font color=\"#000000\" size=2 >Возврат к оглавлению"
                                 "</font></font></i></b></p>"_w));
}

void EPILOG_HTML(platform::OutputFile& page) {
    state().epilog_written = 1;
    page.write_plain("</body>");
    page.write_plain("</html>");
}

void EPILOG_EXT_IND(platform::OutputFile& page) {
    page.write_plain("<hr>");
    page.write_plain("<b>Возврат по кнопке броузера</b>"_w);
    page.write_plain("</body>");
    page.write_plain("</html>");
}

void CALL_SUB_READ_TEXT() {
    for (const std::string& entry : state().sub_text_lines)
        if (text::used_length(entry) != 0) text::print_line(text::used(entry));
}

// ---- notice box -----------------------------------------------------------------

void TIPS() {
    platform::OutputFile& page = state().page;
    const params::BookParameters& b = params::book();
    const auto line = [&](std::string_view t) { page.write_plain(text::used(t)); };
    const bool bundled = b.is_bundled();
    const bool local = b.is_local();
    const bool remote = b.is_remote();

    constexpr std::string_view A = " <TABLE width=\"90%\" border=0> <TBODY><TR><TD bgColor=#eee5ee>";
    constexpr std::string_view B = "<DIV align=center><FONT face=\"Times New Roman, Times, serif \"";
    constexpr std::string_view C = "color=#1000000><B><I><FONT size=\"2\" color=\"#0000FF\">Внимание<br>"_w;
    constexpr std::string_view D = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Этот файл предназначен &nbsp;"_w;
    constexpr std::string_view E = "</FONT> </I></B> </FONT></DIV></TD></TR><TR><TD";
    constexpr std::string_view F = "</FONT></I></B></FONT></DIV>  </TR>  <TR>  <TD";
    constexpr std::string_view G = "height=\"48\"><A name=scrollingCode></A>";
    constexpr std::string_view H = "<MARQUEE onmouseover=this.stop() onmouseout=this.start()";
    constexpr std::string_view I = "scrollAmount=1 scrollDelay=FONT direction=up bgColor=#fff6ff";
    constexpr std::string_view J =
        " height=50 align=\"center\"><FONT face=\"Times New Roman, Times, serif\" color=#1000033 size=\"1\">";
    constexpr std::string_view K =
        "<FONT face=\"Times New Roman, Times, serif\" color=#1000033 size=\"1\"><FONT color=\"#0000FF\" size=\"1\">";
    constexpr std::string_view L =
        "<FONT color=\"#1000000\">Переход&nbsp;&nbsp;  по&nbsp;&nbsp; гиперссылкам &nbsp;&nbsp;"_w;
    constexpr std::string_view M = " </FONT><FONT color=\"#FF0000\">&nbsp;&nbsp;";
    constexpr std::string_view N = "&nbsp;1.&nbsp;&nbsp;Cтраницы книги формата DJVU вызываются путём"_w;
    constexpr std::string_view O = "<FONT color=\"#FF0000\">&nbsp;&nbsp;&nbsp;  &nbsp;&nbsp;&nbsp;";
    constexpr std::string_view Q = " НАВЕДЕНИЯ КУРСОРА </FONT>&nbsp;&nbsp;на ссылку.<br>"_w;
    constexpr std::string_view R = "&nbsp;<FONT color=\"#0000FF\" size=\"1\">2.&nbsp;&nbsp;Переход к html-файлам"_w;
    constexpr std::string_view S = "  <FONT color=\"#FF0000\">";
    constexpr std::string_view T = " КЛИКОМ  МЫШИ.</FONT></FONT><FONT color=\"#00FF00\"></FONT>"_w;
    constexpr std::string_view U = " </FONT></MARQUEE>  </TR></TBODY></TABLE>";
    const std::string P = std::string("для работы с книгой  формата PDF"_w) + (bundled ? "(Book)" : "(Multipage)");
    const auto djvu_line = [&](std::string_view mode) {
        return std::string("для работы с книгой   формата DJVU"_w) + (bundled ? "(Bundled)" : "(Indirect)") +
               std::string(" в режиме "_w) + std::string(mode);
    };
    const auto scrolling = [&] {
        for (std::string_view t : {G, H, I, J, K, L, M}) line(t);
    };

    line("<hr>");
    for (std::string_view t : {A, B, C, D}) line(t);
    if (b.document.is_pdf()) {
        line(P);
        line(E);
        scrolling();
    } else if (local && bundled) {
        line(djvu_line("OFF-LINE"));
        line(F);
        if (b.call_page == 2)
            for (std::string_view t : {G, H, I, J, N, O, Q, R, S}) line(t);
    } else if (local) {
        line(djvu_line("OFF-LINE"));
        line(F);
        scrolling();
    } else {
        line(djvu_line("ON-LINE"));
        line(F);
        scrolling();
    }
    if ((b.call_page == 2 && local) || remote) line(T.substr(0, T.size() - 7));
    line(U);
    // A book whose index is no letter set (or of no layout yet) closes the box with a rule.
    if (b.document_type == params::DocumentType::unset || b.document_type == params::DocumentType::contents_only ||
        b.document_type == params::DocumentType::index_file)
        line("<hr>");
}

// ---- pictures ---------------------------------------------------------------------

bool REPLACE_NAME_TEG_IMAGE(std::string& line) {
    const std::string extension(text::used(params::book().image));
    std::string out;
    std::size_t from = 0;
    bool changed = false;
    const std::size_t length = static_cast<std::size_t>(text::used_length(line));
    while (from < length) {
        const std::size_t open = line.find('^', from);
        if (open == std::string::npos || open >= length) break;
        const std::size_t close = line.find('^', open + 1);
        // A picture name has at most 24 characters; a longer one ends the work on the line.
        if (close == std::string::npos || close >= length || close - open > 25) break;
        const std::string_view name = std::string_view(line).substr(open + 1, close - open - 1);
        out.append(line, from, open - from);
        if (text::unsafe_linked_name(name)) {
            report_refused_name("Имя рисунка"_w, name);
            out.append(line, open, close - open + 1);
        } else {
            // A blank of the name reaches here as "&nbsp;" (the page line's hard blank).
            std::string file(name);
            for (std::size_t p = file.find("&nbsp;"); p != std::string::npos; p = file.find("&nbsp;", p + 1))
                file.replace(p, 6, " ");
            out += "<img src=\"images/" + text::url_text(file) + "." + text::url_text(extension) + "\">";
            changed = true;
        }
        from = close + 1;
    }
    if (!changed) return false;
    out.append(line, from, std::string::npos);
    line = std::move(out);
    line.resize(static_cast<std::size_t>(text::used_length(line)));
    return true;
}

// ---- link count and ruler ---------------------------------------------------------

void GENER_HYPERLINK(int count) {
    platform::OutputFile page("hyperlink.htm");
    const auto line = [&](std::string_view t) { page.write_plain(t); };
    line("<html>");
    line("<TITLE> Общее количество гиперссылок  </TITLE>"_w);
    line("<head>");
    line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    line("</head>");
    line("<body bgcolor=#EFFFE2 text=\"#000000\" >");
    line(" ");
    // The count stands right-aligned in five places; a larger count widens it.
    line(std::string("&nbsp;&nbsp;&nbsp; Всего сгенерировано "_w) + " " + right_aligned(count, 5) +
         std::string(" гиперссылок."_w));
    line(" ");
    line("</body>");
    line("</html>");
    page.close();
}

void PRINT_NUMBER_COLUMN() {
    text::print_straight("123456789111111111122222222223333333333444444444455555555556666666666777");
    text::print_straight("         012345678901234567890123456789012345678901234567890123456789012");
}

// ---- letter bars and per-letter pages -------------------------------------------

void EPILOG_HTML_VOL_E(std::string_view name_base) { write_letter_bar(name_base, true); }

void EPILOG_HTML_VOL_R(std::string_view name_base) { write_letter_bar(name_base, false); }

void GENER_FILE_INDEX_SET(std::string_view name_base, std::string_view book_stem,
                          std::string_view contents_page_name) {
    params::BookParameters& b = params::book();
    GeneratorState& g = state();
    const std::string stem = letter_name_stem(b.index_page_naming, name_base);
    b.text_kind = params::TextKind::index;
    if (!b.index_in_letter_files()) return;
    const auto letter_pages = [&](bool latin) {
        for (const IndexLetter& l : latin ? latin_letters() : cyrillic_letters()) {
            const std::string text_name = letter_text_name(l, stem, latin);
            const std::string page_name = letter_page_name(g.html_file_prefix, l, stem, latin);
            // A letter without a text still gets its page: the bars link to it.
            convert_text(text_name, page_name, book_stem, TextRole::index_letter);
            CALL_INDEX_VOL();
            if (latin) EPILOG_HTML_VOL_E(name_base);
            else EPILOG_HTML_VOL_R(name_base);
            BACK_CONTENT(g.page, contents_page_name);
            EPILOG_HTML(g.page);
            g.page.close();
            const std::string row = right_aligned(g.generated_file_count, 7) + " " + page_name + "     " +
                                    right_aligned(g.url_count_file, 7);
            text::TYPE_OEM(row, text::used_length(row));
        }
    };
    if (b.latin_letters()) letter_pages(true);
    if (b.cyrillic_letters()) letter_pages(false);
}

std::vector<std::string> letter_texts(std::string_view name_base) {
    const params::BookParameters& b = params::book();
    const std::string stem = letter_name_stem(b.index_page_naming, name_base);
    std::vector<std::string> texts;
    const auto add = [&](bool latin) {
        for (const IndexLetter& l : latin ? latin_letters() : cyrillic_letters())
            texts.push_back(letter_text_name(l, stem, latin));
    };
    if (b.latin_letters()) add(true);
    if (b.cyrillic_letters()) add(false);
    return texts;
}

}  // namespace quillary::html
