#include "classify/keywords.hpp"

#include <algorithm>

#include "classify/state.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"

namespace quillary::classify {
namespace {

using namespace quillary::literals;

constexpr std::string_view kWordDelimiters = " ,.:;";
constexpr std::string_view kIndexMark = "(i)";
constexpr int kMostSeparators = 199;

// Positions past the text's end read as blanks, which are word boundaries.
bool is_delimiter(std::string_view text, std::size_t i) {
    return i >= text.size() || kWordDelimiters.find(text[i]) != std::string_view::npos;
}

// An "(i)" lying wholly within the `width` characters from `from` (0-based).
bool index_mark_within(std::string_view text, std::size_t from, std::size_t width) {
    if (from >= text.size()) return false;
    return text.substr(from, width).find(kIndexMark) != std::string_view::npos;
}

int count_of(std::string_view text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A key or a text as typed: itself when it holds no hard blank (as a rule),
// else its copy in `typed` without them.
std::string_view as_typed(std::string_view text, std::string& typed) {
    if (text.find(text::kHardBlank) == std::string_view::npos) return text;
    typed = typed_text(text);
    return typed;
}

[[noreturn]] void stop_on_limit(std::string_view message, std::string_view pause_text) {
    text::print_straight(message);
    platform::pause(pause_text);
    throw platform::Stop{platform::ExitStatus::error};
}

constexpr std::string_view kAndPause = "---------Error in function \"key_words_and_yes\"-------------------";

std::vector<std::string_view> cut(std::string_view key, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = key.find(separator, start);
        if (at == std::string_view::npos) break;
        parts.push_back(key.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(key.substr(start));
    return parts;
}

std::vector<CompiledKey::Part> and_parts(std::string_view key) {
    std::vector<CompiledKey::Part> parts;
    for (std::string_view part : cut(key, '&')) {
        // A part holding "^" anywhere is negated; its first character (the "^"
        // written in front) is dropped.
        if (part.find('^') != std::string_view::npos) {
            parts.push_back({simple_key(part.substr(1)), true});
        } else {
            parts.push_back({simple_key(part), false});
        }
    }
    return parts;
}

bool simple_match(const SimpleKey& key, std::string_view text) {
    if (!key.quoted) {
        // Plain key: only its first occurrence is looked at.
        const std::size_t p = text.find(key.text);
        if (p == std::string_view::npos) return false;
        return !index_mark_within(text, p + key.text.size(), 6);
    }
    const std::string_view word = key.word;
    if (word.empty()) return false;
    for (std::size_t p = text.find(word); p != std::string_view::npos; p = text.find(word, p + word.size())) {
        const bool whole = is_delimiter(text, p + word.size()) && (p == 0 || is_delimiter(text, p - 1));
        if (!whole) continue;
        // The word's last character and the five after it.
        return !index_mark_within(text, p + word.size() - 1, 6);
    }
    return false;
}

bool and_group(const std::vector<CompiledKey::Part>& parts, std::string_view text) {
    for (const CompiledKey::Part& part : parts)
        if (simple_match(part.key, text) == part.negated) return false;
    return true;
}

bool any_alternative(const std::vector<SimpleKey>& alternatives, std::string_view text) {
    for (const SimpleKey& alternative : alternatives)
        if (simple_match(alternative, text)) return true;
    return false;
}

// The word a simple key needs; `never` when it cannot hold (an empty quoted
// word), `always` when it holds without one (an empty plain key).
NeededWords simple_needs(const SimpleKey& key) {
    const std::string& word = key.quoted ? key.word : key.text;
    if (!word.empty()) return {false, {word}};
    return {!key.quoted, {}};
}

// An AND group needs any one of its plain parts' words: the longest is taken,
// the rarest as a rule. A part that never holds makes the group never hold.
NeededWords group_needs(const std::vector<CompiledKey::Part>& parts) {
    NeededWords needs{true, {}};
    for (const CompiledKey::Part& part : parts) {
        if (part.negated) continue;
        NeededWords one = simple_needs(part.key);
        if (one.always) continue;
        if (one.words.empty()) return {};
        if (needs.always || one.words.front().size() > needs.words.front().size()) needs = std::move(one);
    }
    return needs;
}

void show_caret_diagnostic(std::string_view key, std::string_view text) {
    if (!state().caret_keys_reported.insert(std::string(key)).second) return;
    text::TYPE_OEM("Простое ключевое слово: "_w, 78);
    text::TYPE_OEM("Строка для поиска ключа: "_w, 78);
    text::TYPE_OEM(key, std::max(1, static_cast<int>(key.size())));
    text::TYPE_OEM(text, std::max(1, text::used_length(text)));
    platform::pause("--?\?\?--");
}

}  // namespace

SimpleKey simple_key(std::string_view written) {
    std::string typed;
    const std::string_view key = as_typed(written, typed);
    SimpleKey simple{std::string(key), false, {}};
    const std::size_t q1 = key.find('"');
    const std::size_t q2 = key.rfind('"');
    if (q1 != std::string_view::npos && q1 != q2) {
        simple.quoted = true;
        simple.word = std::string(key.substr(q1 + 1, q2 - q1 - 1));
    }
    return simple;
}

bool KEY_WORD_YES(std::string_view key, std::string_view text) {
    std::string typed;
    return simple_match(simple_key(key), as_typed(text, typed));
}

std::vector<NelRow> KEY_NEL(std::string_view key, char separator, int offset) {
    if (count_of(key, separator) > kMostSeparators)
        stop_on_limit("Error in function \"key_words_and_yes\": The number of characters \"&\" or \"|\" more 199",
                      "---------Error in function \"key_nel\"-------------------");
    std::vector<NelRow> rows;
    int start = 1;
    for (std::string_view part : cut(key, separator)) {
        const int length = static_cast<int>(part.size());
        rows.push_back({start + offset, start + length - 1 + offset, length});
        start += length + 1;
    }
    return rows;
}

bool KEY_WORDS_AND_YES_OR(std::string_view written, std::string_view text_written, char op) {
    std::string typed_key, typed_line;
    const std::string_view key = as_typed(written, typed_key);
    const std::string_view text = as_typed(text_written, typed_line);
    if (count_of(key, op) > kMostSeparators)
        stop_on_limit(std::string("Error in function \"key_words_and_yes\": The number of characters op more 199"),
                      kAndPause);
    if (op == '&') return and_group(and_parts(key), text);
    for (std::string_view alternative : cut(key, op))
        if (simple_match(simple_key(alternative), text)) return true;
    return false;
}

bool KEY_WORDS_AND_YES(std::string_view written, std::string_view text_written) {
    std::string typed_key, typed_line;
    const std::string_view key = as_typed(written, typed_key);
    const std::string_view text = as_typed(text_written, typed_line);
    if (count_of(key, '&') > kMostSeparators)
        stop_on_limit("Error in function \"key_words_and_yes\": The number of characters & more 199", kAndPause);
    return and_group(and_parts(key), text);
}

CompiledKey compile_key(std::string_view written) {
    CompiledKey compiled;
    compiled.source = std::string(written);
    std::string typed;
    const std::string_view key = as_typed(written, typed);
    const int ands = count_of(key, '&');
    const int ors = count_of(key, '|');
    if (ors == 0 && ands == 0 && key.find('^') == std::string_view::npos) {
        compiled.kind = is_empty_key(key) ? CompiledKey::Kind::empty : CompiledKey::Kind::simple;
        compiled.whole = simple_key(key);
        return compiled;
    }
    if (ands + ors > kMostSeparators)
        stop_on_limit(std::string("Error in function \"complex_keyword\": The number of characters & "_w) +
                          std::string("и | more 199"_oem),
                      kAndPause);
    if (ands + ors == 0) {
        compiled.kind = CompiledKey::Kind::caret_only;
        compiled.whole = simple_key(key);
    } else if (ors == 0) {
        compiled.kind = CompiledKey::Kind::and_group;
        compiled.parts = and_parts(key);
    } else {
        compiled.kind = CompiledKey::Kind::or_expression;
        for (std::string_view alternative : cut(key, '|')) {
            compiled.alternatives.push_back(simple_key(alternative));
            if (alternative.find('&') != std::string_view::npos)
                compiled.and_alternatives.push_back(and_parts(text::used(alternative)));
        }
    }
    return compiled;
}

bool matches(const CompiledKey& key, std::string_view written) {
    std::string typed;
    const std::string_view text = as_typed(written, typed);
    switch (key.kind) {
        case CompiledKey::Kind::simple:
            return simple_match(key.whole, text);
        case CompiledKey::Kind::caret_only: {
            const bool found = simple_match(key.whole, text);
            show_caret_diagnostic(key.source, written);
            return found;
        }
        case CompiledKey::Kind::and_group:
            return and_group(key.parts, text);
        case CompiledKey::Kind::or_expression:
            // First every alternative literally ("&" included), then the
            // alternatives holding "&" as AND groups.
            if (any_alternative(key.alternatives, text)) return true;
            for (const auto& parts : key.and_alternatives)
                if (and_group(parts, text)) return true;
            return false;
        case CompiledKey::Kind::empty:
            return false;
    }
    return false;
}

bool COMPLEX_KEY_NORM_OR(std::string_view key, std::string_view text) {
    CompiledKey compiled = compile_key(key);
    // Without operators the key still goes the complex way: it holds a "^".
    if (compiled.kind == CompiledKey::Kind::simple) compiled.kind = CompiledKey::Kind::caret_only;
    return matches(compiled, text);
}

bool evaluate_key(std::string_view key, std::string_view text) { return matches(compile_key(key), text); }

std::string typed_text(std::string_view text) {
    std::string typed(text);
    std::erase(typed, text::kHardBlank);
    return typed;
}

bool is_empty_key(std::string_view written) {
    std::string typed;
    const std::string_view key = as_typed(written, typed);
    if (key.find_first_of("|&^") != std::string_view::npos) return false;
    const SimpleKey simple = simple_key(key);
    return is_blank(simple.quoted ? simple.word : simple.text);
}

void say_key_left_out(LeftOut why, std::string_view path, int line_number) {
    const std::string_view what =
        why == LeftOut::empty_key ? " Пустое ключевое слово"_w : " Ключевое слово с ошибкой синтаксиса"_w;
    text::say_used(std::string(what) + std::string(" в строке номер "_w) + std::to_string(line_number) +
                   std::string(" пропущено: файл"_w));
    text::print_line(path);
}

NeededWords needed_words(const CompiledKey& key) {
    switch (key.kind) {
        case CompiledKey::Kind::simple:
            return simple_needs(key.whole);
        case CompiledKey::Kind::empty:
            return {};
        case CompiledKey::Kind::caret_only:
            return {true, {}};
        case CompiledKey::Kind::and_group:
            return group_needs(key.parts);
        case CompiledKey::Kind::or_expression: {
            NeededWords needs;
            const auto add = [&needs](NeededWords one) {
                needs.always = needs.always || one.always;
                for (std::string& word : one.words) needs.words.push_back(std::move(word));
            };
            for (const SimpleKey& alternative : key.alternatives) add(simple_needs(alternative));
            for (const auto& parts : key.and_alternatives) add(group_needs(parts));
            if (needs.always) needs.words.clear();
            return needs;
        }
    }
    return {true, {}};
}

NamedKey split_named_key(std::string_view key) {
    const std::size_t open = key.find('(');
    if (open == std::string_view::npos) {
        if (key.find(')') != std::string_view::npos) {
            text::TYPE_OEM("Ошибка в ключевом слове, содержащем логическое \"|\" : "_w, 78);
            text::print_line(key);
            platform::pause("--- формат keyword: \"name_логического_выражения(логическое выражение с |);\" ---"_oem);
            throw platform::Stop{platform::ExitStatus::error};
        }
        return {std::string(key), std::string(key)};
    }
    std::string_view expression = key.substr(open + 1);
    if (!expression.empty() && expression.back() == ')') expression.remove_suffix(1);
    return {std::string(key.substr(0, open)), std::string(text::used(expression))};
}

KeyFault key_syntax_fault(std::string_view key, bool operators_need_brackets) {
    const bool has_operator = key.find_first_of("&|") != std::string_view::npos;
    const std::size_t open = key.find('(');
    const std::size_t close = key.find(')');
    const bool has_open = open != std::string_view::npos;
    const bool has_close = close != std::string_view::npos;
    if (!has_open && !has_close) {
        if (has_operator && operators_need_brackets) return KeyFault::no_brackets;
    } else if (!has_close) {
        return KeyFault::no_close;
    } else if (!has_open) {
        return KeyFault::no_open;
    } else if (count_of(key, '(') != 1 || count_of(key, ')') != 1 || close + 1 != key.size()) {
        return KeyFault::misplaced_brackets;
    }
    // The expression the engine gets, as typed: the text in the brackets, or the key.
    const std::string expression = typed_text(has_open ? key.substr(open + 1, close - open - 1) : key);
    if (has_open && is_empty_key(expression)) return KeyFault::empty_expression;
    if (expression.find_first_of("&|") == std::string_view::npos) return KeyFault::none;
    for (std::string_view alternative : cut(expression, '|')) {
        for (std::string_view part : cut(alternative, '&')) {
            // A negated part is searched without its first character.
            const std::string_view operand = part.find('^') != std::string_view::npos ? part.substr(1) : part;
            if (is_empty_key(operand)) return KeyFault::empty_operand;
        }
    }
    return KeyFault::none;
}

int check_key_syntax(int line_number, std::string_view line, bool operators_need_brackets) {
    // The line as shown: the ";" of the keys examined so far become blanks.
    std::string shown(line);
    std::size_t start = 0;
    int faults = 0;
    for (;;) {
        const std::size_t end = line.find(';', start);
        if (end == std::string_view::npos) return faults;
        shown[end] = ' ';
        const std::string_view key = line.substr(start, end - start);
        start = end + 1;
        const KeyFault fault = key_syntax_fault(key, operators_need_brackets);
        if (fault == KeyFault::none) continue;
        ++faults;
        const std::string op = key.find('|') != std::string_view::npos ? "|" : "&";
        const std::string with_operator = std::string("Ошибка синтаксиса ключевого слова с оператором \""_w) + op + "\": ";
        const bool has_operator = key.find_first_of("&|") != std::string_view::npos;
        std::string message = has_operator ? with_operator : std::string("Ошибка синтаксиса ключевого слова: "_w);
        switch (fault) {
            case KeyFault::no_brackets: message += "нет скобок \"(\" и \")\". "_w; break;
            case KeyFault::no_close: message += has_operator ? "нет скобоки  \")\". "_w : "нет скобки \")\". "_w; break;
            case KeyFault::no_open: message += has_operator ? "нет скобоки \"(\". "_w : "нет скобки \"(\". "_w; break;
            case KeyFault::misplaced_brackets: message += "скобки не в виде имя(выражение). "_w; break;
            case KeyFault::empty_operand: message += "пустой операнд. "_w; break;
            case KeyFault::empty_expression: message += "в скобках нет выражения. "_w; break;
            case KeyFault::none: break;
        }
        text::print_straight(std::string("в строке номер №"_oem) + " " + std::to_string(line_number) + " :");
        text::print_line(text::used(shown));
        text::print_line(std::string("ключевое слово: "_w) + std::string(key));
        text::TYPE_OEM(message, std::max(78, static_cast<int>(message.size())));
    }
}

void SYNTAX_CHECKING_KEYWORD_OPERATOR_OR(int line_number, std::string_view line) {
    check_key_syntax(line_number, line, true);
}

void CHECK_LENGTH_KEYWORD(std::string_view line) {
    std::size_t start = 0;
    for (;;) {
        text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
        const std::size_t end = line.find(';', start);
        if (end == std::string_view::npos) return;
        const std::string_view key = line.substr(start, end - start);
        start = end + 1;
        if (key.size() <= 500) continue;
        text::COLOR_PRINT_CONSOLE(text::kLightRedOnBlack, 0);
        text::print_line("keyword=" + std::string(key));
        text::print_straight("Error: Keywords length greater than 500 bytes");
        platform::pause("-------Error--------");
        text::COLOR_PRINT_CONSOLE(text::kYellowOnBlack, 0);
    }
}

}  // namespace quillary::classify
