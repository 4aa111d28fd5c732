// The page generator: one text of the book into the body of one page.
#include "html/generator.hpp"

#include <algorithm>
#include <optional>

#include "contents/structure.hpp"
#include "html/detail.hpp"
#include "text/escape.hpp"
#include "html/finishing.hpp"
#include "html/page_head.hpp"
#include "html/page_links.hpp"
#include "html/pages.hpp"
#include "html/reading_frames.hpp"
#include "html/state.hpp"
#include "params/page_mapping.hpp"
#include "params/parameters.hpp"
#include "params/valid_characters.hpp"
#include "services/state.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "subject_index/letters.hpp"
#include "subject_index/state.hpp"
#include "subject_index/structure.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "text/numbers.hpp"
#include "html/catalog_link.hpp"
#include "tools/downloads.hpp"
#include "html/volume_bookmarks.hpp"

namespace quillary::html {

using namespace quillary::literals;

namespace {

using detail::holds;

constexpr char kTab = '\t';
constexpr char kSoftHyphen = '\xAD';
constexpr char kEnDash = '\x96';
constexpr char kEmDash = '\x97';

// The page's own file name: after the last folder separator, up to its last
// ".htm" (a text named "content_a.htm.txt" has the page "R_d_content_a.htm.htm").
std::string page_file_name(std::string_view page_path) {
    const std::string whole = platform::name_of(page_path);
    std::string_view own = whole;
    std::size_t ext = own.rfind(".htm");
    if (ext == std::string_view::npos) ext = own.rfind(".HTM");
    if (ext != std::string_view::npos) own = own.substr(0, ext + 4);
    return std::string(text::used(own));
}

// Replaces every occurrence of `from` by `to`.
std::string replace_all(std::string_view line, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    for (;;) {
        const std::size_t p = line.find(from, i);
        if (p == std::string_view::npos) break;
        out.append(line.substr(i, p - i));
        out.append(to);
        i = p + from.size();
    }
    out.append(line.substr(i));
    return out;
}

// Each "open ... close" of the line goes through `make`, which gets the text
// between them and gives what replaces the whole bracket.
template <class Make>
std::string replace_brackets(std::string_view line, std::string_view open, std::string_view close, Make make) {
    std::string out;
    std::size_t i = 0;
    for (;;) {
        const std::size_t p = line.find(open, i);
        if (p == std::string_view::npos) break;
        const std::size_t q = line.find(close, p + open.size());
        if (q == std::string_view::npos) break;
        out.append(line.substr(i, p - i));
        out += make(line.substr(p + open.size(), q - p - open.size()), line.substr(p, q + close.size() - p));
        i = q + close.size();
    }
    out.append(line.substr(i));
    return out;
}

[[noreturn]] void stop_on_blank_in_linked_name() {
    text::say_used("   ");
    text::say_used("В этом файле между скобкой \"{==\"   и  скобкой   \"==}\"  обнаружен пробел."_w);
    text::say_used("Между этими скобками должно находится имя текстового файла."_w);
    text::say_used("Пробел в имени недопустим. Удалите его и запустите программу снова."_w);
    text::say_used("   ");
    std::string prompt = "ENTER to continue";
    prompt.resize(77, ' ');
    platform::pause(prompt);
    throw platform::Stop{platform::ExitStatus::error};
}

// What a text line holding "// " is.
enum class Command { skip, write };

// The value a switch command sets: 1 for "<key><on>", 0 for "<key><off>",
// none for any other value.
std::optional<int> switch_value(std::string_view line, std::string_view key, std::string_view on,
                                std::string_view off) {
    if (holds(line, std::string(key) + std::string(on))) return 1;
    if (holds(line, std::string(key) + std::string(off))) return 0;
    return std::nullopt;
}

int number_after(const std::string& line, std::string_view key) {
    const int p = static_cast<int>(line.find(key) + key.size());
    return text::XO_NUMBER(line, p + 1, text::used_length(line));
}

Command command_line(const std::string& line, int& saved_displacement) {
    params::BookParameters& b = params::book();
    const bool opens = holds(line, "// [");
    const bool closes = holds(line, "// ]");
    // The second contents pass writes its list lines again (balanced; the
    // outline's readers take an empty list as nothing) but no items.
    if (b.makes_outline() && (b.contents_text() || b.index_text())) {
        if (opens) {
            open_outline_list();
            return Command::skip;
        }
        if (closes) {
            close_outline_list();
            return Command::skip;
        }
    } else if (opens || closes) {
        return Command::skip;
    }
    if (holds(line, "// book_bias=")) {
        b.book_bias = number_after(line, "// book_bias=");
        return Command::skip;
    }
    if (holds(line, "// increment_bias=")) {
        b.book_bias += number_after(line, "// increment_bias=");
        return Command::skip;
    }
    if (holds(line, "// absolute_page_number=")) {
        if (const auto v = switch_value(line, "// absolute_page_number=", "1", "0")) b.absolute_page_number = *v;
        return Command::skip;
    }
    if (holds(line, "// displacement=")) {
        saved_displacement = b.displacement;
        b.displacement = number_after(line, "// displacement=");
        return Command::skip;
    }
    // The last number and the "#" number exclude each other: setting one clears the other.
    if (holds(line, "// Last_number=")) {
        if (const auto v = switch_value(line, "// Last_number=", "yes", "no")) {
            b.Last_number = *v;
            if (*v == 1) b.hash_number = 0;
        }
        return Command::skip;
    }
    if (holds(line, "// #_number=")) {
        if (const auto v = switch_value(line, "// #_number=", "yes", "no")) {
            b.hash_number = *v;
            if (*v == 1) b.Last_number = 0;
        }
        return Command::skip;
    }
    if (holds(line, "// Link_to_Catalog")) {
        html::FORM_LINK_TO_CATALOG(line, 1);
    } else if (holds(line, "// spread=")) {
        if (const auto v = switch_value(line, "// spread=", "yes", "no")) b.spread = *v;
        return Command::skip;
    } else if (holds(line, "// two_page=")) {
        if (const auto v = switch_value(line, "// two_page=", "yes", "no")) b.two_page = *v;
        return Command::skip;
    } else if (holds(line, "// valid characters around the page number")) {
        params::VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER(line);
    }
    // A comment has its "// " in column 1 or 2; further right it is page text.
    return line.find("// ") <= 1 ? Command::skip : Command::write;
}

// A blank after every comma that lacks one (a comma that ends the line gets
// none). Most lines have a blank after each comma already and are left as
// they are; the others are copied once, a run between commas at a time.
void space_after_commas(std::string& line) {
    const auto lacks_blank = [&](std::size_t comma) { return comma + 1 < line.size() && line[comma + 1] != ' '; };
    std::size_t comma = line.find(',');
    while (comma != std::string::npos && !lacks_blank(comma)) comma = line.find(',', comma + 1);
    if (comma == std::string::npos) return;
    std::string spaced;
    spaced.reserve(line.size() + 16);
    std::size_t from = 0;
    for (; comma != std::string::npos; comma = line.find(',', comma + 1)) {
        if (!lacks_blank(comma)) continue;
        spaced.append(line, from, comma + 1 - from);
        spaced += ' ';
        from = comma + 1;
    }
    spaced.append(line, from, std::string::npos);
    line = std::move(spaced);
}

// A line of a library catalog that begins with "*" and names a file or a
// folder: a book line ("* " and href="..."), a call line ("*---" and
// href='...') or a rejected book ("***   " and its contents path). Its
// numbers are a book's dates and a file's name, never pages of the catalog.
bool catalog_entry_line(std::string_view line) {
    if (line.empty() || line[0] != '*') return false;
    return holds(line, "href=") || holds(line, "HREF=") || line.starts_with("***   ");
}

// Output steps of a page line: hard blanks, section and file links, pictures.
void write_page_line(std::string line, int& section_counter) {
    GeneratorState& g = state();
    line = replace_all(line, "~", "&nbsp;");
    if (g.content_pass == 2 && holds(line, "[==") && holds(line, "==]")) {
        ++section_counter;
        const std::size_t k = static_cast<std::size_t>(section_counter - 1);
        const std::string target =
            k < g.content_section_titles.size() ? std::string(text::used(g.content_section_titles[k])) : std::string();
        line = replace_brackets(line, "[==", "==]", [&](std::string_view t, std::string_view) {
            return "<a href=\"" + text::url_text(target) + "\"> " + std::string(t) + " </a>";
        });
    }
    if (holds(line, "{==") && holds(line, "==}")) {
        line = replace_brackets(line, "{==", "==}", [&](std::string_view name, std::string_view whole) {
            if (holds(name, "&nbsp;") || holds(name, " ")) stop_on_blank_in_linked_name();
            if (text::unsafe_linked_name(name) || name.empty()) {
                report_refused_name("Имя текстового файла"_w, name);
                return std::string(whole);
            }
            g.linked_file_names.emplace_back(name);
            return "<a href=\"" + text::url_text(g.html_file_prefix + std::string(name) + ".htm") + "\"> " +
                   std::string(name) + " </a>";
        });
    }
    REPLACE_NAME_TEG_IMAGE(line);
    g.page.write_record(text::used(line));
}

void write_line_outline(const LineReferences& refs) {
    const params::BookParameters& b = params::book();
    if (b.volumes == 0) {
        write_line_item(b.current_text_line, refs);
        return;
    }
    std::vector<html::VolumeReference> references;
    references.reserve(refs.linked.size());
    for (const LineReferences::Linked& r : refs.linked) references.push_back({r.page, r.segment, r.first, r.last});
    html::VOL_BOOKMARKS(references, state().file_page_text);
}

}  // namespace

void report_refused_name(std::string_view what, std::string_view name) {
    const GeneratorState& g = state();
    text::say_used(std::string(what) + " \"" + std::string(name) + "\" " +
        std::string("не может содержать \"..\" или кавычки; ссылка не создана."_w));
    text::say_used(std::string(" Файл "_w) + g.text.path + std::string(", строка "_w) + text::num(g.current_record));
}

std::vector<std::string> linked_texts(std::string_view text_path) {
    std::vector<std::string> texts;
    std::string bytes;
    try {
        if (!platform::is_regular_file(text_path)) return texts;
        bytes = platform::read_file(text_path);
    } catch (const platform::FileError&) {
        return texts;
    }
    // Most texts link none: one search of the bytes, no records made.
    if (bytes.find("{==") == std::string::npos) return texts;
    for (const std::string& line : platform::split_records(bytes)) {
        if (!holds(line, "{==") || !holds(line, "==}")) continue;
        replace_brackets(line, "{==", "==}", [&texts](std::string_view name, std::string_view whole) {
            if (!name.empty() && !holds(name, " ") && !holds(name, "~") && !text::unsafe_linked_name(name)) {
                std::string path = std::string(name) + ".txt";
                if (std::find(texts.begin(), texts.end(), path) == texts.end()) texts.push_back(std::move(path));
            }
            return std::string(whole);
        });
    }
    return texts;
}

std::string section_title(std::string_view line) {
    const std::size_t open = line.find("[==");
    const std::size_t close = open == std::string_view::npos ? open : line.find("==]", open + 3);
    if (close == std::string_view::npos) return {};
    return std::string(line.substr(open + 3, std::min<std::size_t>(close - open - 3, 70)));
}

std::vector<std::string> section_titles(std::string_view contents_path) {
    std::vector<std::string> titles;
    if (!platform::is_regular_file(contents_path)) return titles;
    // Most contents name no section: the text is looked at whole first.
    const std::string bytes = platform::read_file(contents_path);
    if (bytes.find("[==") == std::string::npos) return titles;
    for (const std::string& record : platform::split_records(bytes)) {
        if (record.find("[==") == std::string::npos || holds(record, "#$") || holds(record, "// ")) continue;
        std::string line(text::used(record));
        space_after_commas(line);
        const std::size_t open = line.find("[==");
        if (open != std::string::npos && line.find("==]", open + 3) != std::string::npos)
            titles.push_back(section_title(line));
    }
    return titles;
}

void GENER_HTML(std::string_view text_path, std::string_view page_path, std::string_view book_name) {
    convert_text(text_path, page_path, book_name, TextRole::given);
}

void convert_text(std::string_view text_path, std::string_view page_path, std::string_view book_name,
                  TextRole role) {
    GeneratorState& g = state();
    params::BookParameters& b = params::book();
    const int composition = services::state().bookmark_composition;

    // ---- set-up ----
    g.epilog_written = 0;
    if (b.call_page == 2) g.on_mouse_over = true;
    int section_counter = 0;
    ++g.generated_file_count;
    std::string name(text::used(text_path));
    const std::string page_name(text::used(page_path));
    const std::string page_own = page_file_name(page_name);

    // A letter's text that shows nothing (text::text_fill: blanks, line ends,
    // no-break spaces) is a letter without a text: its lines are no terms.
    const bool exists = platform::is_regular_file(name) &&
                        (role != TextRole::index_letter || text::text_fill(name) == text::TextFill::text);
    // The jobs refuse a text saved as UTF-8 before their first write; this
    // reader never builds a page from one that got past them.
    if (exists) text::refuse_utf8_text(name);
    if (exists && b.index_text() && is_checked_index_name(name)) INSET_VERIFY_NUMBER_PAGE(name);
    if (exists) {
        const bool letter_set = b.document_type == params::DocumentType::letter_set;
        if (b.volumes != 0 && b.index_text() && b.makes_outline() && (letter_set || composition == 3)) {
            subject_index::FORM_STRUCTURE_INDEX(name);
            subject_index::INSERT_STRUCTURE_INDEX(name);
        }
        if (b.index_text() && b.makes_outline() && (letter_set || b.document_type == params::DocumentType::index_file))
            name = subject_index::STRUCTURE_INDEX_2(name);
        if (b.makes_outline() && b.content_structure == 1 && b.contents_text())
            name = contents::STRUCTURE_TO_CONTENT(name);
    }
    if (b.content_structure == 1 && b.contents_text() && b.bookmarks == params::Bookmarks::none) {
        if (exists) name = contents::STRUCTURE_TO_CONTENT(name);
        b.bookmarks = params::Bookmarks::structure_only;
    }
    // Whether this text opened its letter's list, closed at its end.
    bool letter_list_open = false;
    if (b.makes_outline() && b.index_text()) {
        open_outline();
        letter_list_open = write_index_headings(name, role == TextRole::index_letter);
    }
    if (exists && b.index_text() && subject_index::state().index_block_count != 0 &&
        b.bookmarks != params::Bookmarks::none && !holds(name, "TEMP"))
        name = text::structured_copy_path(name);

    g.text = TextBeingRead{};
    g.text.path = std::string(text::used(text_path));
    // The block labels of a structured index copy (record numbers, ascending).
    const subject_index::SubjectIndexState& index_state = subject_index::state();
    const std::vector<std::size_t> labels = exists && b.index_text() && name == index_state.label_copy_path
                                                ? index_state.label_records
                                                : std::vector<std::size_t>{};
    std::size_t next_label = 0;
    if (exists) {
        g.text.records = platform::read_lines(name);
        g.text.is_open = true;
    } else if (role == TextRole::given) {
        text::say_used(std::string(" Текстовый файл не найден: "_w) + g.text.path);
    }
    ++g.generation_call_count;
    g.url_count_file = 0;
    if (b.volumes != 0 && !g.volume_report.is_open()) g.volume_report.open("Error_number_volume.txt");
    open_page(page_name);
    if (b.makes_outline()) open_outline();
    PROLOG_HTML_UNIV(book_name);
    if (b.contents_text()) write_reading_frames(page_own, book_name);
    if (g.generation_pass == 3 || b.index_text()) b.displacement = 0;
    int saved_displacement = b.displacement;

    // ---- the lines ----
    for (std::size_t r = 0; r < g.text.records.size(); ++r) {
        g.current_record = static_cast<int>(r) + 1;
        // Each record is converted once: it is taken, not copied.
        std::string line = std::move(g.text.records[r]);
        const bool label = next_label < labels.size() && labels[next_label] == r;
        if (label) ++next_label;
        if (line.empty()) continue;
        if (holds(line, "#$")) {
            platform::pause("--html_point---");
            continue;
        }
        ++g.text_line_count;
        for (char& c : line) {
            if (c == kTab) c = '~';
            else if (c == kSoftHyphen || c == kEnDash) c = '-';
        }
        b.current_text_line = line;

        LineReferences refs;
        if (holds(line, "// ")) {
            if (command_line(line, saved_displacement) == Command::skip) continue;
            b.displacement = saved_displacement;
            write_page_line(std::string(text::used(line)), section_counter);
            write_line_outline(refs);
            continue;
        }

        line.resize(static_cast<std::size_t>(text::used_length(line)));
        const bool entry = b.contents_text() && catalog_entry_line(line);
        space_after_commas(line);

        if (b.index_text() &&
            (b.bookmarks == params::Bookmarks::none || b.bookmarks == params::Bookmarks::structure_only)) {
            subject_index::GET_LITERA_ALPHABET(line, g.index_letter_current);
            g.index_letter_pair = subject_index::SEARCH_UPPER_TO_LOWER_CASE(g.index_letter_current);
            // The letter check's only effect here was a stop for a line over the
            // old buffer; the page has no line cap, so a longer line is kept whole.
            if (text::used_length(line) + 4 <= text::kTextLine)
                subject_index::SHIFT_ALPHABET_TXT(text::used_length(line), line, g.index_letter_pair);
        }

        int search_column = b.displacement + 1;
        const std::size_t heading = std::min(line.find("</H"), line.find("</h"));
        if (heading != std::string::npos) search_column = static_cast<int>(heading) + 1 + 4;
        if (b.volumes != 0) INSERT_SPACE_FIRST_POS_VOLUMES(line, b.volumes);

        if (g.content_pass == 1) {
            const std::size_t open = line.find("[==");
            const std::size_t close = open == std::string::npos ? open : line.find("==]", open + 3);
            if (open != std::string::npos && close != std::string::npos) {
                ++b.content_suppl;
                std::string title = section_title(line);
                g.content_section_titles.resize(static_cast<std::size_t>(std::max(b.content_suppl, 1)));
                g.content_section_titles[static_cast<std::size_t>(std::max(b.content_suppl, 1) - 1)] = title;
            }
        }

        for (char& c : line) {
            if (c == kEmDash) c = '-';
            else if (c == ' ') c = '~';
        }
        b.current_text_line = line;
        // A block label names its block in the outline (an item without a
        // link); its number is no page, whatever letter stands before it. Nor
        // is a number of a catalog's book line.
        std::string page_line = label || entry ? unlinked_page_line(line)
                                      : link_page_numbers(std::move(line), search_column, g.text.path, book_name,
                                                          page_own, refs);
        b.displacement = saved_displacement;
        write_page_line(std::move(page_line), section_counter);
        write_line_outline(refs);
    }

    // ---- end of text ----
    if (letter_list_open && b.document_type != params::DocumentType::index_file && b.makes_outline())
        close_outline_list();
    if (b.content_suppl == 0 && g.hyperlink_paragraph_written == 0 && g.generation_pass == 2 && b.contents_text()) {
        g.page.write_plain("<hr>");
        g.page.write_plain("<a href=\"hyperlink.htm\" target =\"" + std::string(tools::kMainFrame) + "\">" +
                           std::string("Общее количество гиперссылок.</a><br>"_w));
        if (b.Write_downlist && b.is_remote()) tools::WRITE_LINK_DOWNLOADS(g.page, b.volumes);
        g.hyperlink_paragraph_written = 1;
    }
    g.text.is_open = false;
}

}  // namespace quillary::html
