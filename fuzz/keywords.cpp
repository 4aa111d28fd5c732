// Fuzz target: the keyword engine against a plain evaluation of the same keys
// written straight from the rules (the `reference` namespace below, which
// shares no code with the engine):
//  - every key of every line (split at ";", a name(expression) split off) is
//    compiled and matched against every text: the result is the reference's,
//    key and text both read as typed (the editor's hard blanks "`" count for
//    nothing, as in the book search below), the empty key (blank, or a
//    quoted blank word) matching nothing;
//    KEY_NEL cuts it as the reference does; a key over the operator limit
//    stops the run, any other does not;
//  - the syntax check of each line prints what the reference prints for
//    each faulty key (brackets, empty operands and expressions), and the length check
//    reports each key over 500 characters and leaves colour 14;
//  - the lines loaded as a keyword list and searched as a book (title,
//    contents and index marks in turn, the one-scan search with its found
//    keys) give the keyword lines of every key evaluated on every text, each
//    text read as typed up to its last non-blank character.
//
// Input: the key lines "@@" the texts, one a line "@@" answers to the pauses
// (blank answers follow them, so a pause goes on unless the input says else).
#include <algorithm>

#include "classify/keyword_lists.hpp"
#include "classify/keywords.hpp"
#include "classify/state.hpp"
#include "harness.hpp"
#include "platform/codepage.hpp"
#include "platform/console.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/cyrillic.hpp"

using namespace quillary;
using namespace quillary::literals;

namespace reference {

bool delimiter(std::string_view t, std::size_t i) {
    return i >= t.size() || t[i] == ' ' || t[i] == ',' || t[i] == '.' || t[i] == ':' || t[i] == ';';
}

bool at(std::string_view t, std::string_view w, std::size_t p) {
    if (p + w.size() > t.size()) return false;
    for (std::size_t i = 0; i < w.size(); ++i)
        if (t[p + i] != w[i]) return false;
    return true;
}

// "(i)" lying wholly within t[from, from + width).
bool index_mark(std::string_view t, std::size_t from, std::size_t width) {
    for (std::size_t p = from; p + 3 <= t.size() && p + 3 <= from + width; ++p)
        if (at(t, "(i)", p)) return true;
    return false;
}

std::vector<std::string> cut(std::string_view s, char separator) {
    std::vector<std::string> parts(1);
    for (const char c : s) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

std::size_t count(std::string_view s, char c) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), c)); }
bool holds(std::string_view s, char c) { return count(s, c) > 0; }

std::string without_trailing_blanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A key or a text as typed: the editor's hard blanks "`" count for nothing.
std::string typed(std::string_view s) {
    std::string out;
    for (const char c : s)
        if (c != '`') out += c;
    return out;
}

// A plain key: its first occurrence, not followed by "(i)" within six
// characters. A quoted word (between the first and the last of two or more
// quotes): occurrences from the left, each search after the one before; the
// first whole one decides, "(i)" counting from its last character on.
bool simple(std::string_view key, std::string_view t) {
    std::size_t first = key.size(), last = key.size();
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] != '"') continue;
        if (first == key.size()) first = i;
        last = i;
    }
    if (first == key.size() || first == last) {
        for (std::size_t p = 0; p + key.size() <= t.size(); ++p)
            if (at(t, key, p)) return !index_mark(t, p + key.size(), 6);
        return false;
    }
    const std::string_view word = key.substr(first + 1, last - first - 1);
    if (word.empty()) return false;
    std::size_t p = 0;
    while (p + word.size() <= t.size()) {
        if (!at(t, word, p)) {
            ++p;
            continue;
        }
        if (delimiter(t, p + word.size()) && (p == 0 || delimiter(t, p - 1)))
            return !index_mark(t, p + word.size() - 1, 6);
        p += word.size();
    }
    return false;
}

// Every "&"-part passes: a part holding "^" when the key after its first
// character does not hold, any other when it does.
bool all_parts(std::string_view key, std::string_view t) {
    for (const std::string& part : cut(key, '&')) {
        const bool pass = holds(part, '^') ? !simple(std::string_view(part).substr(1), t) : simple(part, t);
        if (!pass) return false;
    }
    return true;
}

bool over_limit(std::string_view key) { return count(key, '&') + count(key, '|') > 199; }

bool blank(std::string_view s) {
    for (const char c : s)
        if (c != ' ') return false;
    return true;
}

// The empty key: no "|", "&" or "^", and as typed blank, or a quoted word
// (between the first and the last of two quotes or more) that is blank.
bool empty_key(std::string_view written) {
    const std::string key = typed(written);
    if (holds(key, '|') || holds(key, '&') || holds(key, '^')) return false;
    const std::size_t first = key.find('"'), last = key.rfind('"');
    if (first == std::string::npos || first == last) return blank(key);
    return blank(std::string_view(key).substr(first + 1, last - first - 1));
}

// The key against the text, both read as typed; the empty key holds nowhere.
bool evaluate(std::string_view written_key, std::string_view written_text) {
    const std::string key = typed(written_key);
    const std::string t = typed(written_text);
    if (empty_key(key)) return false;
    if (!holds(key, '&') && !holds(key, '|')) return simple(key, t);
    if (!holds(key, '|')) return all_parts(key, t);
    const std::vector<std::string> alternatives = cut(key, '|');
    for (const std::string& a : alternatives)
        if (simple(a, t)) return true;
    for (const std::string& a : alternatives)
        if (holds(a, '&') && all_parts(without_trailing_blanks(a), t)) return true;
    return false;
}

// name(expression): the name before the first "(", the expression after it
// without a closing ")" and trailing blanks; a key without "(" is both.
struct Named {
    std::string name, expression;
    bool bracket_error = false;  // ")" without "("
};
Named split(std::string_view key) {
    const std::size_t open = key.find('(');
    if (open == std::string_view::npos) return {std::string(key), std::string(key), holds(key, ')')};
    std::string expression(key.substr(open + 1));
    if (!expression.empty() && expression.back() == ')') expression.pop_back();
    return {std::string(key.substr(0, open)), without_trailing_blanks(expression), false};
}

// The keys of a line: each text ended by ";".
std::vector<std::string> keys_of(std::string_view line) {
    std::vector<std::string> keys = cut(line, ';');
    keys.pop_back();
    return keys;
}

// What is wrong with a key of a topic file, as its message says it; "" for a
// sound key. A key with an operator wants brackets; brackets make
// name(expression): one "(", one ")" that is the key's last character; the
// expression in them is not the empty key, and no operand of "&" or "|" in
// the expression (a negated one without its first character) is; all this
// as typed. The empty key as a whole is no fault: its reader leaves it out.
std::string fault(std::string_view key) {
    const bool bar = holds(key, '|');
    const bool operation = bar || holds(key, '&');
    const std::string lead =
        operation ? std::string("Ошибка синтаксиса ключевого слова с оператором \""_w) + (bar ? "|" : "&") + "\": "
                  : std::string("Ошибка синтаксиса ключевого слова: "_w);
    const std::size_t opens = count(key, '('), closes = count(key, ')');
    if (opens == 0 && closes == 0) {
        if (operation) return lead + std::string("нет скобок \"(\" и \")\". "_w);
        return {};
    }
    if (closes == 0) return lead + std::string(operation ? "нет скобоки  \")\". "_w : "нет скобки \")\". "_w);
    if (opens == 0) return lead + std::string(operation ? "нет скобоки \"(\". "_w : "нет скобки \"(\". "_w);
    if (opens != 1 || closes != 1 || key.back() != ')') return lead + std::string("скобки не в виде имя(выражение). "_w);
    const std::string expression = typed(key.substr(key.find('(') + 1, key.size() - key.find('(') - 2));
    if (empty_key(expression)) return lead + std::string("в скобках нет выражения. "_w);
    if (!holds(expression, '&') && !holds(expression, '|')) return {};
    for (const std::string& alternative : cut(expression, '|'))
        for (const std::string& part : cut(alternative, '&'))
            if (empty_key(holds(part, '^') ? std::string_view(part).substr(1) : std::string_view(part)))
                return lead + std::string("пустой операнд. "_w);
    return {};
}

// A windows-1251 line as one console record, every character in its 866 form.
void converted(const std::string& line) { text::print_line(line); }

// What the syntax check prints for a line, through the console's own printers.
void syntax_check(int number, std::string_view line) {
    std::string shown(line);
    std::size_t start = 0;
    for (const std::string& key : keys_of(line)) {
        shown[start + key.size()] = ' ';
        start += key.size() + 1;
        const std::string message = fault(key);
        if (message.empty()) continue;
        text::print_straight(std::string("в строке номер №"_oem) + " " + std::to_string(number) + " :");
        converted(without_trailing_blanks(shown));
        converted(std::string("ключевое слово: "_w) + key);
        text::TYPE_OEM(message, std::max(78, static_cast<int>(message.size())));
    }
}

}  // namespace reference

namespace {

// The console records printed while `f` runs (the run's own sink comes back after).
template <class F>
std::vector<platform::ConsoleRecord> printed(F&& f) {
    auto* sink = new platform::RecordingSink;
    std::unique_ptr<platform::ConsoleSink> before = platform::set_console_sink(std::unique_ptr<platform::ConsoleSink>(sink));
    std::vector<platform::ConsoleRecord> records;
    try {
        f();
    } catch (...) {
        platform::set_console_sink(std::move(before));
        throw;
    }
    records = sink->records;
    platform::set_console_sink(std::move(before));
    return records;
}

bool same_records(const std::vector<platform::ConsoleRecord>& a, const std::vector<platform::ConsoleRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text) return false;
    return true;
}

// Compiles a key; false when it stopped the run (as the reference says it must).
bool compile_as_ruled(std::string_view expression, classify::CompiledKey& key) {
    const bool over = reference::over_limit(expression);
    try {
        key = classify::compile_key(expression);
    } catch (const platform::Stop&) {
        if (!over) fuzz::fail("a key within the operator limit stopped the run");
        return false;
    }
    if (over) fuzz::fail("a key over the operator limit was compiled");
    return true;
}

void check_nel(std::string_view expression, char separator) {
    std::vector<classify::NelRow> rows;
    try {
        rows = classify::KEY_NEL(expression, separator);
    } catch (const platform::Stop&) {
        if (reference::count(expression, separator) <= 199) fuzz::fail("KEY_NEL stopped within the limit");
        return;
    }
    if (reference::count(expression, separator) > 199) fuzz::fail("KEY_NEL went on past the limit");
    const std::vector<std::string> parts = reference::cut(expression, separator);
    if (rows.size() != parts.size()) fuzz::fail("KEY_NEL cut another number of parts");
    int first = 1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int length = static_cast<int>(parts[i].size());
        if (rows[i].first != first || rows[i].length != length || rows[i].last != first + length - 1)
            fuzz::fail("KEY_NEL placed a part elsewhere");
        first += length + 1;
    }
}

// Every key of the lines against every text.
void check_keys(const std::vector<std::string>& lines, const std::vector<std::string>& texts) {
    for (const std::string& line : lines) {
        for (const std::string& written : reference::keys_of(line)) {
            const reference::Named named = reference::split(written);
            try {
                const classify::NamedKey split = classify::split_named_key(written);
                if (named.bracket_error) fuzz::fail("a key with \")\" but no \"(\" was split");
                if (split.name != named.name || split.expression != named.expression)
                    fuzz::fail("name and expression split elsewhere");
            } catch (const platform::Stop&) {
                if (!named.bracket_error) fuzz::fail("a sound key stopped the split");
                continue;
            }
            check_nel(named.expression, '&');
            check_nel(named.expression, '|');
            classify::CompiledKey key;
            if (!compile_as_ruled(named.expression, key)) continue;
            for (const std::string& text : texts)
                if (classify::matches(key, text) != reference::evaluate(named.expression, text))
                    fuzz::fail("a key's match differs from the rules");
        }
    }
}

void check_line_checks(const std::vector<std::string>& lines) {
    int number = 0;
    for (const std::string& line : lines) {
        ++number;
        const auto engine = printed([&] { classify::SYNTAX_CHECKING_KEYWORD_OPERATOR_OR(number, line); });
        const auto ruled = printed([&] { reference::syntax_check(number, line); });
        if (!same_records(engine, ruled)) fuzz::fail("the syntax check printed other lines than the rules say");

        std::size_t long_keys = 0;
        for (const std::string& key : reference::keys_of(line)) long_keys += key.size() > 500;
        const auto length = printed([&] { classify::CHECK_LENGTH_KEYWORD(line); });
        const std::size_t reported = static_cast<std::size_t>(
            std::count_if(length.begin(), length.end(), [](const platform::ConsoleRecord& r) {
                return r.text == " Error: Keywords length greater than 500 bytes";
            }));
        if (reported != long_keys) fuzz::fail("the length check reported another number of keys");
        if (platform::console_current_attribute() != 14) fuzz::fail("the length check left another colour");
    }
}

// The book's keyword lines after the texts were searched with the loaded list.
std::vector<std::string> keyword_lines() {
    std::vector<std::string> out;
    for (const std::string& line : classify::state().keyword_hits.keyword_lines) out.emplace_back(text::used(line));
    return out;
}

void check_book_search(const std::vector<std::string>& lines, const std::vector<std::string>& texts) {
    classify::state().keyword_table.working_list = classify::load_keyword_list("keys.txt", lines);
    const classify::KeywordList& list = classify::state().keyword_table.working_list;
    const char marks[] = {'t', 'c', 'i'};

    classify::start_book_keywords();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        classify::state().keyword_hits.place_mark = marks[std::min<std::size_t>(i, 2)];
        std::string text = texts[i];
        classify::VERIFY_STRING_KEYWORD(text);
    }
    const std::vector<std::string> searched = keyword_lines();

    // Every key on every text, in list order, each until it is found.
    classify::start_book_keywords();
    std::vector<std::vector<bool>> found;
    for (const std::string& line : list.lines) found.emplace_back(reference::keys_of(line).size(), false);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        classify::state().keyword_hits.place_mark = marks[std::min<std::size_t>(i, 2)];
        std::string text = texts[i];
        text::BIG_TO_SMALL(text, static_cast<int>(text.size()));
        // The text as typed up to its last non-blank character: blanks before
        // a trailing hard blank end the text like any trailing blanks.
        const std::string lower = reference::without_trailing_blanks(reference::typed(text));
        for (std::size_t l = 0; l < list.lines.size(); ++l) {
            const std::vector<std::string> keys = reference::keys_of(list.lines[l]);
            for (std::size_t j = 0; j < keys.size(); ++j) {
                const reference::Named named = reference::split(keys[j]);
                if (found[l][j] || !reference::evaluate(named.expression, lower)) continue;
                found[l][j] = true;
                classify::append_keyword_entry(named.name);
            }
        }
    }
    if (keyword_lines() != searched) fuzz::fail("the book's keyword lines differ from every key evaluated");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 3);
    const std::vector<std::string> lines = fuzz::lines_of(parts[0]);
    const std::vector<std::string> texts = fuzz::lines_of(parts[1]);
    std::vector<std::string> answers = fuzz::lines_of(parts[2]);
    // A pause for each "^" key, each bracket or limit stop, each loader message.
    answers.resize(answers.size() + 4 * lines.size() + parts[0].size() + 16);
    fuzz::Run run(std::move(answers));
    fuzz::guarded([&] {
        check_keys(lines, texts);
        check_line_checks(lines);
        check_book_search(lines, texts);
    });
    return 0;
}
