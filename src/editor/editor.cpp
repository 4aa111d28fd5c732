// The interactive contents editor: loading, the walk over the lines with its
// per-line preamble, and the closing phase that writes the edited text back.
#include "editor/editor.hpp"

#include <algorithm>

#include "contents/words.hpp"
#include "editor/common.hpp"
#include "editor/control_symbols.hpp"
#include "editor/dot_leaders.hpp"
#include "editor/joining.hpp"
#include "editor/line_numbers.hpp"
#include "editor/questions.hpp"
#include "editor/session.hpp"
#include "editor/views.hpp"
#include "params/page_mapping.hpp"
#include "params/parameters.hpp"
#include "params/param_file_updates.hpp"
#include "platform/file_reasons.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/escape.hpp"
#include "text/files.hpp"
#include "text/numbers.hpp"

namespace quillary::editor {

using namespace detail;

namespace {

constexpr std::array<std::string_view, 7> kIndexWords = {
    "SUBJECT INDEX", "Subject Index", "Index", "index", "INDEX", "Предметный указатель"_w, "ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ"_w};

bool holds_index_word(std::string_view line) {
    return std::any_of(kIndexWords.begin(), kIndexWords.end(), [&](std::string_view w) { return holds(line, w); });
}

// A line of text holding "<" or ">" (title and link lines, the bold, italic
// and break tags, comments and commands are markup): shown with the warning
// and its advice, its first "<" and first ">" blanked in the working copy,
// which is the line written back.
void blank_text_angles(std::string& a) {
    if (!text::holds_text_angle(a) || holds(a, "// ")) return;
    text::say_wrapped(a, static_cast<int>(a.size()));
    for (const char angle : {'<', '>'})
        if (const std::size_t p = text::first_text_angle(a, angle); p != std::string::npos) a[p] = ' ';
    text::say_wrapped("Внутри оглавления есть символы '<'  или '>' , что недопустимо"_w);
    text::say_wrapped(" Первый '<' и первый '>' этой строки заменены пробелами."_w);
    text::say_wrapped(" Чтобы эти символы остались в тексте, пишите вместо них &lt; и &gt;."_w);
    pause("-----warning-------");
}

// Numbers in title lines are not page numbers: a grave accent (the hard
// blank, which the final page pass turns into a blank) goes before each.
void guard_title_numbers(std::string& a) {
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(a, 1, static_cast<int>(a.size()));
    std::string guarded = a;
    for (int k = static_cast<int>(runs.size()); k >= 1; --k)
        if (params::VERIFY_NUMBER_PAGE(a, k, runs))
            guarded.insert(static_cast<std::size_t>(runs[static_cast<std::size_t>(k - 1)].first - 1), "`");
    if (text::used(guarded).size() > static_cast<std::size_t>(text::kTextLine))
        say_line_left_for_room(a, "со знаками ` перед числами"_w);
    else
        a = std::move(guarded);
}

void prepare_words(Session& s) {
    s.file_words(s.j, s.analysis);
    s.heading_keyword_found =
        holds_any(padded_word(s.words[static_cast<std::size_t>(s.j - 1)][0], kWordRoom), heading_keywords());
}

void walk_line(Session& s) {
    std::string a(text::used(s.src(s.i)));
    if (is_separator_row(a)) return;
    VERIFY_ASCII(a, static_cast<int>(a.size()));

    const int number = s.j + 1;  // the line's count
    if (holds_index_word(a)) {
        if (s.index_line_first == 0)
            s.index_line_first = number;
        else
            s.index_line_last = number;
    }
    blank_text_angles(a);
    a = trimmed(a, true);
    s.j = number;
    if (s.consumed(s.i)) return;

    if (holds(a, "<h") || holds(a, "</h")) guard_title_numbers(a);
    const auto r = static_cast<std::size_t>(s.j - 1);
    s.edited[r] = a;
    if (a.starts_with("* ")) return;

    if (s.end_of_structure_seen) s.word_count[r] = 1;
    if (holds(a, "// @")) {
        s.word_count[r] = s.j;
        s.end_mark_line = s.j;
        s.end_of_structure_seen = true;
    }
    if (holds(a, "// only_edit_text")) {
        s.only_edit_requested = true;
        return;
    }
    if (holds(a, "<h") || holds(a, "</h") || holds(a, "// ")) return;

    s.analysis = std::move(a);
    prepare_words(s);

    if (!decide_disputed_line(s)) return;
    heading_and_page_numbers(s);
    structure_number_check(s);
    index_line_test(s);
}

// The edited text replaces the contents file through a temporary file, the
// typed text kept first as <name>.old when it changes; when that fails the
// file stays as it was and the edited text is kept beside it.
void write_back(const Session& s, const std::string& content) {
    try {
        text::replace_typed_text(s.name, content);
        return;
    } catch (const platform::FileError& e) {
        text::say_wrapped(std::string("Не удалось заменить файл оглавления "_w) + s.name + " (" +
                          platform::reason_in_russian(e) + ").");
        text::say_wrapped("Файл оглавления остался прежним."_w);
        const std::string keep = s.name == "content.txt" ? "content.edited.txt" : "content.txt";
        try {
            platform::write_file(keep, content);
            text::say_wrapped(std::string("Отредактированный текст оглавления сохранен в файле "_w) + keep);
        } catch (const platform::FileError&) {
            text::say_wrapped(std::string("Отредактированный текст оглавления сохранить не удалось: "_w) + keep);
        }
        pause("-- Error---");
        throw platform::Stop{platform::ExitStatus::error};
    }
}

// Only once the editing has finished is the book's contents preprocessing
// done: a run stopped earlier leaves it to be done again. A parameter file
// that cannot take the marker is reported; the edited text stays.
void mark_contents_done() {
    try {
        params::MODIFY_CONSTSNT_IN_FILE_PARAMETR(params::MarkerKey::remove_leadering, "yes");
    } catch (const platform::FileError& e) {
        text::say_wrapped(std::string("Не удалось записать remove_leadering=yes в файл параметров "_w) + e.path + " (" +
                          platform::reason_in_russian(e) + ").");
        text::say_wrapped("Предварительная обработка оглавления будет выполнена и при следующем запуске."_w);
    }
}

// `given`: the text the editor was given when the file does not hold it yet
// (the cleaning passes before it ran in memory); it is written when the
// editor writes nothing of its own.
void closing_phase(Session& s, const std::string* given) {
    index_line_warning(s);
    if (s.j == 0) {
        text::say_wrapped("Текст оглавления лежит в зоне абсолютной адресации,"_w, 79);
        text::say_wrapped("поэтому функция обработки переносов была отключена"_w, 79);
        if (given != nullptr) write_back(s, *given);
        mark_contents_done();
        return;
    }
    classify_and_join(s);

    std::vector<std::string> out;
    for (int k = 1; k <= s.j; ++k) {
        const std::string_view t = text::used(s.out(k));
        if (t.empty() || holds(t, "#$") || is_separator_row(t)) continue;
        out.emplace_back(t);
    }
    write_back(s, platform::join_records(out));
    mark_contents_done();

    text::print_straight("");
    text::print_straight("THE RESULTS OF PRE-PROCESSING TABLE OF CONTENTS");
    text::print_straight("Volume of the\toriginal text, table of\tcontents  ....... " + text::num(s.array_size) +
                         " Lines");
    text::print_straight("The text volume table of contents after editing  ....... " + text::num(s.j) + " Lines");
    text::print_straight("");

    if (s.only_edit_requested) {
        text::say_wrapped(" Выполнена предварительна обработка текста оглавления "_w);
        text::say_wrapped(" Так как была заявлена только эта функция программа будет оставлена. "_w);
        pause("----ONLY PRE-PROCESSING TABLE OF CONTENTS. continue S t o p -----");
        // The edited text is what was asked for: it stays.
        throw platform::Stop{platform::ExitStatus::ok, true};
    }
    pause("----return subroutine  edit_structure_to_content--");
}

void edit_structure(std::string_view path, const std::vector<std::string>& records, int array_size,
                    const std::string* given) {
    Session s;
    s.name = bare_name(path);
    s.array_size = array_size;
    text::CONSOLE_SIZE(1000, 200);
    text::print_straight("Input to edit_structure_to_content");
    COPY_TEXT_CONT1(records, s.source);
    s.n = static_cast<int>(s.source.size());
    const auto rows = static_cast<std::size_t>(s.n);
    s.edited.assign(rows, {});
    s.words.assign(rows, {});
    s.facts.assign(rows, {});
    s.word_count.assign(rows, 0);

    while (s.i < s.n) {
        ++s.i;
        walk_line(s);
    }
    closing_phase(s, given);
}

}  // namespace

void EDIT_STRUCTURE_TO_CONTENT(std::string_view path, int array_size) {
    edit_structure(path, read_contents(bare_name(path)), array_size, nullptr);
}

void PREPARE_CONTENTS(std::string_view path, bool prepared) {
    const std::string name = bare_name(path);
    if (prepared) {
        EDITING_CONTROLLING_SYMBOL_IN_FILE(name);
        return;
    }
    std::vector<std::string> records = read_contents(name);
    const int array_size = text::NUMBER_OF_RECORDS_IN_FILE(name) + 10;
    clean_control_symbols(records);
    // The editor reads the text as the file would give it back.
    const std::string cleaned = platform::join_records(remove_dot_leaders(records));
    edit_structure(name, platform::split_records(cleaned), array_size, &cleaned);
}

}  // namespace quillary::editor
