// Jobs 2 and 3, second stage: the pages of the interface in their order.
//
// The page generator leaves each page open; this stage adds the page's link
// paragraphs, letter bars and end, and closes it. A paragraph meant for a page
// that was closed already is not written (nothing goes to a stray file), and
// every page is closed before the final spacing pass rewrites the pages.
#include "frame/job23_generate.hpp"

#include <set>

#include "editor/control_symbols.hpp"
#include "editor/dot_leaders.hpp"
#include "editor/editor.hpp"
#include "frame/job23.hpp"
#include "frame/job23_check_texts.hpp"
#include "frame/job23_detail.hpp"
#include "frame/job23_setup.hpp"
#include "frame/state.hpp"
#include "html/finishing.hpp"
#include "html/generator.hpp"
#include "html/pages.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/input.hpp"
#include "subject_index/headings.hpp"
#include "subject_index/repair.hpp"
#include "subject_index/state.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "services/state.hpp"
#include "services/print.hpp"

namespace quillary::frame {

using services::cat;
using services::right;

using namespace quillary::literals;
using namespace job23;

namespace {

html::GeneratorState& gen() { return html::state(); }
bool page_open() { return gen().page.is_open(); }

// The page's end and its close; nothing when it is closed already.
void close_page() {
    if (!page_open()) return;
    html::EPILOG_HTML(gen().page);
    gen().page.close();
}

void index_heading() {
    if (page_open()) html::CALL_INDEX_VOL();
}

// Both bars for "all", the Latin bar for "eng", the Cyrillic bar otherwise.
void letter_bars() {
    if (!page_open()) return;
    const params::BookParameters& b = params::book();
    if (b.index_charset == params::IndexCharset::all) {
        html::EPILOG_HTML_VOL_E(b.name_base);
        html::EPILOG_HTML_VOL_R(b.name_base);
    } else if (b.index_charset == params::IndexCharset::eng) {
        html::EPILOG_HTML_VOL_E(b.name_base);
    } else {
        html::EPILOG_HTML_VOL_R(b.name_base);
    }
}

void call_index(std::string_view index_page) {
    if (page_open()) html::CALL_INDEX(gen().page, index_page);
}

void back_content() {
    if (page_open()) html::BACK_CONTENT(gen().page, interface_build().contents_page);
}

// The page name of a text: the prefix, the text's name less its extension, ".htm".
std::string page_name_of(std::string_view path) {
    const text::ChosenFile split = text::split_chosen_path(std::string(path));
    return html::NAME_WRITE(path, split.K, split.LN);
}

std::string index_page_name() {
    const std::string& name = interface_build().index_name;
    return html::NAME_WRITE(name, 1, static_cast<int>(name.size()));
}

void file_row(std::string_view page, std::string_view mark = " ") {
    text::say_used(cat(right(gen().generated_file_count, 7), mark, page, "     ", right(gen().url_count_file, 7)));
}

// A text of the book: job 3 asks for it, job 2 takes the parameter file's path.
std::string text_path(std::string_view request, std::string_view what, std::string_view recorded,
                      std::string_view fallback) {
    if (services::state().option_block.job == 3) {
        open_file_notice(request);
        const std::string path = chosen_text(what);
        check_chosen_text(path, what);
        return path;
    }
    const std::string path(text::used(recorded));
    return path.empty() ? std::string(fallback) : path;
}

// The contents text; the book's index chosen at job 3's prompt is said and
// asked again.
std::string contents_text_path() {
    const params::BookParameters& b = params::book();
    for (;;) {
        std::string path =
            text_path(" Select Contents File, type : *.txt   ", "файл оглавления"_w, b.path_cont, default_contents_text());
        if (services::state().option_block.job != 3 || !index_chosen_as_contents(path)) return path;
    }
}

// The contents text: control characters always cleaned; dot leaders and the
// interactive check once per book, the file written once its questions are
// answered.
void prepare_contents(const std::string& path) { editor::PREPARE_CONTENTS(path, params::book().remove_leadering); }

// A section's text, asked for under its number and title.
std::string ask_section_text(int i, std::string_view title) {
    text::say_used(cat(right(i, 3), ". раздел ОГЛАВЛЕНИЯ:"_w));
    text::say_used(title);
    text::say_used("Укажите текстовый файл, соответствующий этому разделу"_w);
    platform::pause("press \"Enter\" для открытия окна выбора файла Д}П}ЛНИТЕЛЬН}Г} }ГЛмВЛЕНИЯ  (тип -.txt)"_oem);
    std::string text = chosen_text("текстовый файл раздела оглавления"_w);
    while (utf8_text_said(text, "текстовый файл раздела оглавления"_w))
        text = chosen_text("текстовый файл раздела оглавления"_w);
    check_chosen_text(text, "текстовый файл раздела оглавления"_w);
    return text;
}

// The sections the contents names between "[==" and "==]" (and those the
// parameter file's content_suppl= adds): each one's text is asked for in the
// order of the titles, before any page is written.
std::vector<std::string> choose_section_texts(const std::string& contents_text) {
    const params::BookParameters& b = params::book();
    std::vector<std::string> texts;
    std::vector<std::string> titles(static_cast<std::size_t>(std::max(b.content_suppl, 0)));
    for (std::string& t : html::section_titles(contents_text)) titles.push_back(std::move(t));
    if (titles.empty()) return texts;
    text::say_used(cat("}ГЛмВЛЕНИЕ имеет два уровня. Количество дополнтельных  разделов="_w,
                       right(static_cast<int>(titles.size()), 3)));
    for (std::size_t k = 0; k < titles.size(); ++k)
        texts.push_back(ask_section_text(static_cast<int>(k + 1), titles[k]));
    return texts;
}

// The one-file subject index: job 3 asks for it, job 2 takes the parameter
// file's path; refused here, before anything is built, when it is the
// contents, would give another page than the contents links, or is empty.
std::string choose_index_text(const std::string& contents_text) {
    const params::BookParameters& b = params::book();
    const InterfaceBuild& ib = interface_build();
    if (ib.index_name.empty()) return {};
    text::say_used("   ");
    const std::string path = text_path(" Select Index, type : *.txt   ", "файл предметного указателя"_w, b.path_index,
                                       ib.index_name);
    refuse_contents_as_index(path, contents_text);
    refuse_index_of_another_page(path);
    refuse_empty_text(path, params::TextKind::index);
    return path;
}

// The contents page as the book needs it closed after a pass.
void finish_contents_page() {
    const params::BookParameters& b = params::book();
    const InterfaceBuild& ib = interface_build();
    if (b.volumes != 0) {
        if (services::state().bookmark_composition == 3) {
            index_heading();
            letter_bars();
            close_page();
        }
        if (b.document_type == params::DocumentType::index_file) {
            call_index(ib.index_page);
            close_page();
        }
        return;
    }
    if (b.content_suppl != 0 && b.document_type == params::DocumentType::index_file) {
        call_index(ib.index_page);
        close_page();
    }
    if (b.document_type == params::DocumentType::letter_set) {
        index_heading();
        letter_bars();
        close_page();
    }
}

// A section that the contents pass finds beyond those chosen before the first
// page: the one prompt for a text of the writing stage; what the run has
// written stays staged while it asks.
std::string section_text_beyond(int i, std::string_view title) { return ask_section_text(i, title); }

// The pages of the sections named between "[==" and "==]".
void generate_sections(const InterfaceTexts& texts) {
    params::BookParameters& b = params::book();
    html::GeneratorState& g = gen();
    InterfaceBuild& ib = interface_build();
    const int sections = b.content_suppl;
    for (int i = 1; i <= sections; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        if (g.content_section_titles.size() <= k) g.content_section_titles.resize(k + 1);
        g.generation_pass = 2;
        // Chosen before the first page; a section the page pass finds beyond
        // those is asked for now.
        const std::string text =
            k < texts.section_texts.size() ? texts.section_texts[k] : section_text_beyond(i, g.content_section_titles[k]);
        const std::string page = page_name_of(text);
        g.content_section_titles[k] = page;
        html::GENER_HTML(text, page, ib.book_name);

        if (b.volumes != 0) {
            index_heading();
            letter_bars();
            back_content();
            close_page();
        } else if (b.index_in_letter_files()) {
            index_heading();
            if (b.index_charset == params::IndexCharset::all) {
                letter_bars();
                back_content();
                close_page();
                file_row(page, "-8-");
            } else {
                if (services::state().bookmark_composition == 3 && page_open()) {
                    if (b.index_charset == params::IndexCharset::eng) html::EPILOG_HTML_VOL_E(b.name_base);
                    else html::EPILOG_HTML_VOL_R(b.name_base);
                }
                if (b.document_type == params::DocumentType::index_file) {
                    platform::pause("-------?\?\?\?----------");
                    ib.index_page = index_page_name();
                }
                back_content();
                close_page();
            }
        } else {
            if (b.document_type == params::DocumentType::index_file) {
                ib.index_page = index_page_name();
                call_index(ib.index_page);
            }
            back_content();
            close_page();
        }
    }
}

// The one-file subject index.
void generate_index_page(const std::string& index_text) {
    params::BookParameters& b = params::book();
    html::GeneratorState& g = gen();
    InterfaceBuild& ib = interface_build();
    g.generation_pass = 3;
    b.text_kind = params::TextKind::index;
    g.content_pass = 1;
    b.displacement = 0;
    const std::string& path = index_text;
    const int length = static_cast<int>(path.size());
    if (!b.convert_string_of_index) subject_index::REPAIR_AND_HEAD_INDEX_FILE(path, 1, length);
    else subject_index::INSERT_COMMAND_COMMENT_IN_INDEX_FILE(path, 1, length);
    const std::string page = page_name_of(path);
    html::GENER_HTML(path, page, ib.book_name);
    back_content();
    close_page();
    file_row(page);
}

// Every text named between "{==" and "==}" gets a page of its own, once
// (a contents page made twice names its texts twice). The names a linked text
// adds are not followed, so two texts naming each other end.
void generate_linked_pages() {
    params::BookParameters& b = params::book();
    html::GeneratorState& g = gen();
    const std::vector<std::string> names = g.linked_file_names;
    std::set<std::string> done;
    for (const std::string& linked : names) {
        const std::string name(text::used(linked));
        if (!done.insert(name).second) continue;
        g.generation_pass = 3;
        b.text_kind = params::TextKind::index;
        b.displacement = 0;
        html::GENER_HTML(cat(name, ".txt"), cat(g.html_file_prefix, name, ".htm"), interface_build().book_name);
        if (page_open()) {
            html::EPILOG_EXT_IND(g.page);
            g.page.close();
        }
    }
}

void print_totals_and_warnings() {
    const params::BookParameters& b = params::book();
    const html::GeneratorState& g = gen();
    text::say_used("   ");
    text::say_used(cat("Было сгенерировано URL   =   "_w, right(g.url_count_total, 7)));
    text::say_used("   ");
    colour(text::kWarningColour);
    if (b.page_error_report_written == 1) {
        text::say_used(" ");
        text::say_used(" ");
        text::say_used(" Имеются предупреждения о возможных ошибочных значениях номеров страниц"_w);
        text::say_used("Ознакомтесь с одержанием файла \"Error_value_of_a_page.txt\""_w);
    }
    if (g.volume_tag_missing == 1) {
        text::say_used(" ");
        text::say_used(" ");
        text::say_used(" Имеются предупреждения об отсутствии указания номеров томов "_w);
        text::say_used("для некоторых номеров страниц"_w);
    }
    colour(text::kNormalColour);
    text::say_used(" ");
    if (b.page_error_report_written == 1 || g.volume_tag_missing == 1) {
        text::say_used(" ");
        text::say_used(" ");
        platform::pause("---- Warning ----");
    }
}

}  // namespace

InterfaceTexts choose_interface_texts() {
    params::BookParameters& b = params::book();
    InterfaceTexts texts;

    gen().generation_pass = 2;
    b.text_kind = params::TextKind::contents;
    text::say_used("   ");
    texts.contents_text = contents_text_path();
    refuse_empty_text(texts.contents_text, params::TextKind::contents);
    refuse_utf8_linked_texts(texts.contents_text);
    // The record changes once the contents is taken: a contents refused at
    // job 3's prompt leaves it whole.
    record_parameter_file();
    prepare_contents(texts.contents_text);
    texts.contents_page = page_name_of(texts.contents_text);
    texts.section_texts = choose_section_texts(texts.contents_text);
    texts.index_text = choose_index_text(texts.contents_text);
    return texts;
}

void generate_interface_pages(const InterfaceTexts& texts) {
    params::BookParameters& b = params::book();
    html::GeneratorState& g = gen();
    InterfaceBuild& ib = interface_build();
    ib.contents_page = texts.contents_page;

    // Every input is chosen: the writes begin.
    repair_letter_set();
    html::DEL_FILE_FROM_TEMP();

    // The contents page; made again when sections or the index set ask for
    // links that exist only after their pages.
    for (;;) {
        g.generation_pass = 2;
        b.text_kind = params::TextKind::contents;
        html::GENER_HTML(texts.contents_text, ib.contents_page, ib.book_name);
        if (b.content_suppl == 0 && page_open()) html::TIPS();
        text::say_used(" ");
        text::say_used("                      GENERATION  FILES:");
        text::say_used("                 Name File                    Number  URL");
        file_row(ib.contents_page);
        if (!ib.index_name.empty() && g.content_pass == 1) {
            b.document_type = params::DocumentType::index_file;
            ib.index_page = index_page_name();
        }
        const std::size_t extension = text::used(b.document.extension()).size();
        ib.book_stem = ib.book_name.substr(0, ib.book_name.size() - std::min(extension, ib.book_name.size()));
        state().message_text.clear();
        finish_contents_page();

        if (b.content_suppl != 0) generate_sections(texts);

        if (!ib.index_name.empty()) {
            if (b.content_suppl != 0) {
                b.content_suppl = 0;
                g.content_pass = 2;
                continue;
            }
            ib.index_page = index_page_name();
            call_index(ib.index_page);
            close_page();
            generate_index_page(texts.index_text);
            break;
        }
        b.text_kind = params::TextKind::index;
        if (b.index_in_letter_files()) {
            if (b.content_suppl != 0 && b.document_type == params::DocumentType::letter_set) {
                index_heading();
                letter_bars();
                back_content();
            }
            if (b.content_suppl == 0 &&
                (services::state().bookmark_composition == 3 || b.document_type == params::DocumentType::letter_set))
                html::GENER_FILE_INDEX_SET(b.name_base, ib.book_stem, ib.contents_page);
            if (b.content_suppl != 0) {
                b.content_suppl = 0;
                g.content_pass = 2;
                continue;
            }
        }
        if (b.document_type == params::DocumentType::contents_only && b.content_suppl != 0) {
            b.content_suppl = 0;
            g.content_pass = 2;
            continue;
        }
        g.generation_pass = 3;
        b.displacement = 0;
        break;
    }

    // The page still open gets its end, unless the generator wrote it already.
    if (page_open()) {
        if (g.epilog_written == 0) html::EPILOG_HTML(g.page);
        g.page.close();
    }
    generate_linked_pages();
    print_totals_and_warnings();
    // The list of untagged numbers is complete now.
    if (g.volume_report.is_open()) g.volume_report.close();
    html::DEL_CNTL_SPACE();
    html::GENER_HYPERLINK(g.url_count_total);
}

}  // namespace quillary::frame
