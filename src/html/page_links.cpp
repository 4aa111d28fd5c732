// Page references of a text line and their hyperlinks.
#include "html/page_links.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "html/detail.hpp"
#include "text/escape.hpp"
#include "html/reading_frames.hpp"
#include "html/state.hpp"
#include "params/page_mapping.hpp"
#include "params/page_tables.hpp"
#include "params/parameters.hpp"
#include "params/valid_characters.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/numbers.hpp"
#include "tools/downloads.hpp"

namespace quillary::html {

using namespace quillary::literals;

namespace {

using detail::holds;

// A replacement of columns first..last of the line (last = first - 1: an
// insertion before first).
struct Splice {
    int first;
    int last;
    std::string text;
};

// The line with its splices made. The line's own text between them is text
// (`as_text`, any line but a title or link line): its "<" and ">" outside the bold,
// italic and line-break tags are written as references, so that the page
// shows them and never takes them for tags. Splices stand at digits, which
// no tag holds.
std::string assemble(std::string_view line, std::vector<Splice> splices, bool as_text) {
    std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.first < b.first; });
    std::string out;
    out.reserve(line.size() + 64 * splices.size());
    const auto text = [&](std::string_view piece) {
        if (as_text) text::append_text_angles_escaped(out, piece);
        else out.append(piece);
    };
    std::size_t from = 0;
    for (const Splice& s : splices) {
        text(line.substr(from, static_cast<std::size_t>(s.first - 1) - from));
        out += s.text;
        from = static_cast<std::size_t>(std::max(s.last, s.first - 1));
    }
    text(line.substr(std::min(from, line.size())));
    return out;
}

// The page line: the text line with its links spliced in and "<br>" added.
std::string page_line(std::string& line, std::vector<Splice>&& splices) {
    // A line without "<" and ">" (most of a book) holds no tag and no
    // bracket to show as text: one look decides.
    const bool angles = text::holds_angle(line);
    const bool needs_break = !angles || (!holds(line, "<br>") && !holds(line, "</h") && !holds(line, "</H"));
    line.resize(static_cast<std::size_t>(text::used_length(line)));
    const bool markup = angles && text::is_markup_line(line);
    std::string out = assemble(line, std::move(splices), angles && !markup);
    // A comment that a markup line leaves open ends with it: else it would
    // hide the rest of the page.
    if (const std::size_t comment = markup ? out.rfind("<!--") : std::string::npos;
        comment != std::string::npos && out.find("-->", comment + 4) == std::string::npos)
        out += " -->";
    if (needs_break) out += "    <br>";
    return out;
}

// Untagged numbers in a book of volumes: shown once a run, listed in
// Error_number_volume.txt under the name of their text.
void report_untagged_line(std::string_view line, std::string_view text_name) {
    GeneratorState& g = state();
    std::string example(line.substr(0, std::min<std::size_t>(72, text::used(line).size())));
    std::replace(example.begin(), example.end(), '~', ' ');
    const bool first_of_run = !g.volume_warning_shown;
    if (first_of_run) {
        g.volume_tag_missing = 1;
        text::say_used(" Обрабатывается многотомный документ. Встретилось число, которое по."_w);
        text::say_used("правилам программы может быть номером страницы."_w);
        text::say_used(" В данном случае для этого  числа(или чисел) гиперссылки сформированы"_w);
        text::say_used("не будут,для их формирования укажите том и запустите программу снова"_w);
        text::say_used("");
        text::say_used(std::string(" Однако номер тома не указан.Смотрите файл "_w) + "\"Error_number_volume.txt\"");
        text::say_used(" там приведен полный список таких чисел. Ниже приведен пример:"_w);
        text::say_used("");
        text::say_used("F i l e:" + std::string(text_name));
        text::say_used("");
        text::say_used(example);
        text::say_used("");
    }
    if (!g.volume_report.is_open()) g.volume_report.open("Error_number_volume.txt");
    if (g.volume_report_call != g.generation_call_count) {
        g.volume_report.write_record(" F i l e:");
        g.volume_report.write_record(" " + std::string(text_name));
        g.volume_report_call = g.generation_call_count;
    }
    g.volume_report.write_record(" " + example);
    if (first_of_run) {
        platform::pause("ENTER to continue");
        g.volume_warning_shown = true;
    }
}

// Whether a candidate stands outside the tags of the line (the number of a
// rank heading's page, "<b>Глава 2. </b> 5"), not inside one ("<font size=2>").
bool any_run_outside_tags(std::string_view line, const DigitRuns& runs) {
    if (!text::holds_angle(line)) return !runs.empty();
    std::size_t r = 0;
    bool in_tag = false;
    for (std::size_t i = 0; i < line.size() && r < runs.size(); ++i) {
        if (line[i] == '<') in_tag = true;
        else if (line[i] == '>') in_tag = false;
        // Runs count their columns from 1.
        while (r < runs.size() && static_cast<std::size_t>(runs[r].first) == i + 1) {
            if (!in_tag) return true;
            ++r;
        }
    }
    return false;
}

// The candidates of one window of the line, after the position filters.
DigitRuns window_candidates(std::string& line, int from, int to) {
    const params::BookParameters& b = params::book();
    DigitRuns runs = text::GEN_TAB_D_POS(line, from, to);
    if (b.hash_number == 1 && b.contents_text()) {
        INSERT_NUMERO_NUMBER(line, runs, b.text_kind);
    } else {
        if (b.valid_characters_on == 1)
            params::EXPANDING_THE_LIST_OF_VALID_CHARACTERS(line, static_cast<int>(runs.size()), runs);
        DEL_NUMB_AFTER_MINUS(line, runs);
        DELETE_NUMBER_MINUS_NO_D_OR_BLNK(line, runs, b.after_number_minus);
    }
    // A number of five or more digits stays a candidate: the page mapping
    // reports it and leaves it unlinked, and no earlier number of the line
    // takes its place as the line's page.
    return runs;
}

// With Last_number in a contents text, a line whose only number stands in
// column 1 gets no link.
bool lone_number_in_column_one(const DigitRuns& runs) {
    const params::BookParameters& b = params::book();
    return b.Last_number == 1 && !b.index_text() && b.hash_number == 0 && runs.size() == 1 && runs[0].first == 1;
}

}  // namespace

namespace {

// The parts of a page link that the book's settings decide, made again only
// when those settings change: the form of the link, the start of a script
// link, and each volume folder's address.
struct LinkParts {
    enum class Form { script, folder_page, indirect, web };
    // The settings they were made from.
    params::BookPlace Locate_doc = params::BookPlace::local;
    params::BookDocument document;
    params::BookFormat Format_doc = params::BookFormat::unset;
    bool on_mouse_over = false;
    bool made = false;
    // The forms.
    bool known_location = false;
    Form form = Form::script;
    std::string document_used;
    std::string script_head;  // the link up to the page of its call
    std::vector<std::string> folders = std::vector<std::string>(20);      // volume_folders they were made from
    std::vector<std::string> folder_urls = std::vector<std::string>(20);  // and their addresses
};

LinkParts& link_parts() {
    static LinkParts f;
    const GeneratorState& g = state();
    const params::BookParameters& b = params::book();
    if (f.made && f.Locate_doc == b.Locate_doc && f.document == b.document && f.Format_doc == b.Format_doc &&
        f.on_mouse_over == g.on_mouse_over)
        return f;
    f.made = true;
    f.Locate_doc = b.Locate_doc;
    f.document = b.document;
    f.Format_doc = b.Format_doc;
    f.on_mouse_over = g.on_mouse_over;
    const bool local = b.is_local();
    f.known_location = local || b.is_remote();
    f.document_used = std::string(text::used(b.document.extension()));
    const bool djvu = b.document.is_djvu();
    const bool pdf = b.document.is_pdf();
    if (pdf || (local && djvu && b.is_bundled())) f.form = LinkParts::Form::script;
    else if (local && djvu) f.form = LinkParts::Form::folder_page;
    else if (b.is_indirect()) f.form = LinkParts::Form::indirect;
    else f.form = LinkParts::Form::web;
    f.script_head = std::string("<a HREF=\"javascript:void(0)\"") + (g.on_mouse_over ? "onMouseOver=" : "onClick  =  ") +
                    "\"openDJVU('";
    return f;
}

// The address of the interface folder of a volume (0: the book's own).
const std::string& folder_url(int volume) {
    const std::size_t k = static_cast<std::size_t>(std::clamp(volume == 0 ? 1 : volume, 1, 20) - 1);
    LinkParts& f = link_parts();
    const std::string& folder = state().volume_folders[k];
    if (f.folders[k] != folder || f.folder_urls[k].empty()) {
        f.folders[k] = folder;
        f.folder_urls[k] = text::url_text(platform::name_of(text::used(folder)));
    }
    return f.folder_urls[k];
}

// The number as shown: a blank, then the printed digits in four columns.
void append_shown(std::string& out, std::string_view printed) {
    const std::string_view digits = text::used(printed).substr(0, 4);
    out += ' ';
    out += digits;
    out.append(4 - digits.size(), ' ');
}

}  // namespace

std::string page_link(std::string_view page, std::string_view printed, int volume, std::string_view book_name) {
    const LinkParts& f = link_parts();
    if (!f.known_location) {
        platform::pause("Command not recognized; read  help");
        throw platform::Stop{platform::ExitStatus::error};
    }
    static const std::string kTarget = "\" target=" + std::string(tools::kMainFrame) + " >";
    std::string out;
    out.reserve(128);
    switch (f.form) {
        case LinkParts::Form::script:
            out += f.script_head;
            out += page;
            if (volume == 0) {
                out += "')";
                out += kTarget;
                append_shown(out, printed);
                out += "</a>";
            } else {
                char digits[24];
                const auto [end, error] = std::to_chars(digits, digits + sizeof digits, volume);
                std::string_view field(digits, static_cast<std::size_t>(end - digits));
                field = field.substr(0, 2);
                out += "','";
                out += field;
                out.append(2 - field.size(), ' ');
                out += "')";
                out += kTarget;
                append_shown(out, printed);
                out += "      </a>";
            }
            return out;
        case LinkParts::Form::folder_page:
            out += "<a HREF=\"";
            out += folder_url(volume);
            out += '/';
            out += page;
            out += f.document_used;
            break;
        case LinkParts::Form::indirect:
            out += "<a HREF=\"";
            out += folder_url(volume);
            out += "/directory.djvu?djvuopts&amp;page=";
            out += page;
            break;
        case LinkParts::Form::web:
            // A bundled book on the web: the file itself, its extension included.
            out += "<a HREF=\"../";
            out += text::url_text(volume == 0 ? full_book_name(book_name) : std::string(text::used(state().current_volume_file)));
            out += "?djvuopts&amp;page=";
            out += page;
            break;
    }
    out += kTarget;
    append_shown(out, printed);
    out += "</a>";
    return out;
}

std::string link_page_numbers(std::string line, int search_column, std::string_view text_name,
                              std::string_view book_name, std::string_view page_file_name, LineReferences& refs) {
    GeneratorState& g = state();
    params::BookParameters& b = params::book();
    refs = LineReferences{};
    std::vector<Splice> splices;
    splices.reserve(8);
    refs.mark_pages.reserve(8);
    refs.linked.reserve(8);

    int length = text::used_length(line);
    std::vector<params::RowSegment> segments;
    if (b.volumes != 0) {
        if (b.index_text()) {
            VERIFYFIRSCHAR(line, g.last_tag_volume);
            // The outline titles take their columns from this line.
            b.current_text_line = line;
            length = text::used_length(line);
        }
        segments = FORM_CURRENT_ROW_VOL(line, b.volumes, g.last_tag_volume);
    }
    b.row_segments = segments;
    // A plain loop: find_first_of with a set looks each byte up in the set.
    const std::size_t search_from = std::min(static_cast<std::size_t>(std::max(search_column, 1) - 1), line.size());
    const bool any_digit = std::any_of(line.begin() + static_cast<std::ptrdiff_t>(search_from), line.end(),
                                       [](char c) { return c >= '0' && c <= '9'; });

    // Links one window of the line: the whole line, or one volume's segment.
    // The references go into refs from the right of the line to its left (the
    // rightmost segment comes first) and are put in order at the end.
    const auto link_window = [&](int from, int to, int volume, int segment, DigitRuns& runs, std::vector<int>& marks) {
        runs = window_candidates(line, from, to);
        marks.clear();
        if (!any_digit || lone_number_in_column_one(runs)) return;
        MarkState mark_state{g.marked_line_number};
        marks = RPL_DIGIT(runs, b.Last_number, b.text_kind, g.text_line_count, mark_state);
        g.marked_line_number = mark_state.marked_line_number;
        for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
            const text::DigitRun r = runs[static_cast<std::size_t>(*m - 1)];
            const NumberFields f = VERIFY_NUMBER(line, r.first, r.last);
            const params::PrintedPage printed{f.number_field, b.current_volume, b.row_segments, b.text_kind, text_name};
            const std::optional<int> file_page = params::NOMER_SHIFT(printed, b.current_text_line);
            if (!file_page) {
                // The number stays as plain text behind five blanks.
                splices.push_back({r.first, r.first - 1, "     "});
                refs.mark_pages.emplace_back(std::nullopt);
                continue;
            }
            std::string number = std::to_string(*file_page);
            number.insert(0, 4 - number.size(), '0');
            AUTONAME(book_name, number, page_file_name);
            g.current_volume_file.assign(volume == 0 ? text::used(book_name)
                                                     : text::used(b.volume_name_list[static_cast<std::size_t>(volume - 1)]));
            splices.push_back({r.first, r.last, page_link(g.file_page_text, f.printed_field, volume, book_name)});
            ++g.url_count_total;
            ++g.url_count_file;
            std::string page = g.file_page_text;
            page.erase(0, std::min(page.find_first_not_of('0'), page.size() - 1));
            refs.linked.push_back({r.first, r.last, page, volume, segment});
            refs.mark_pages.emplace_back(std::move(page));
        }
    };

    if (b.volumes == 0) {
        link_window(search_column, length, 0, 0, refs.candidates, refs.marks);
    } else if (segments.empty()) {
        DigitRuns runs = window_candidates(line, search_column, length);
        if (any_digit && !lone_number_in_column_one(runs) && any_run_outside_tags(line, runs) && !holds(line, "// "))
            report_untagged_line(line, text_name);
    } else {
        DigitRuns runs;
        std::vector<int> marks;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const params::RowSegment& s = segments[i];
            b.current_volume = s.volume;
            params::load_volume_tables(s.volume);
            link_window(s.first, s.last, s.volume, static_cast<int>(i) + 1, runs, marks);
        }
    }
    std::reverse(refs.mark_pages.begin(), refs.mark_pages.end());
    std::reverse(refs.linked.begin(), refs.linked.end());
    return page_line(line, std::move(splices));
}

std::string unlinked_page_line(std::string& line) { return page_line(line, {}); }

}  // namespace quillary::html
