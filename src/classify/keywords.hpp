#pragma once
// The keyword engine of the library catalog and the classifications: keyword
// expressions as users write them in keyword files, and whether one occurs in a
// text. Both key and text come lower-cased by the caller (text::BIG_TO_SMALL).
//
// An expression is a plain key (a substring, blanks included), a quoted word
// ("том": a whole word between the delimiters " ,.:;"), an AND group (parts
// joined by "&", a part written "^x" must be absent) or an OR expression
// (alternatives joined by "|", an alternative may be an AND group). A match
// followed closely by "(i)" (the mark of an index-only keyword) does not count.
//
// Keys and texts are both read as typed (`typed_text`): the hard blanks that
// the contents editor puts before the numbers of a title line count for
// nothing on either side, so "libbzip`2" and "libbzip2" are one key and match
// the same titles.
//
// Callers evaluate a key through `evaluate_key`, or compile it once with
// `compile_key` and run `matches` over many texts:
//     const CompiledKey key = compile_key("laser&^mirror");
//     for (const std::string& text : texts) if (matches(key, text)) ...

#include <string>
#include <string_view>
#include <vector>

namespace quillary::classify {

// A plain key or a quoted word, cut once: a key with two double quotes or
// more is the word between the first and the last of them, matched whole;
// any other key (a single double quote included) is matched as typed.
struct SimpleKey {
    std::string text;     // the key as typed
    bool quoted = false;
    std::string word;     // quoted: the word
};
SimpleKey simple_key(std::string_view key);

// A key cut for evaluation. Compiling checks the operator limits and stops the
// run with the routine's message and pause when a key has more than 199.
struct CompiledKey {
    enum class Kind { simple, caret_only, and_group, or_expression, empty };
    struct Part {
        SimpleKey key;
        bool negated = false;
    };
    Kind kind = Kind::simple;
    std::string source;                       // the key as given
    SimpleKey whole;                          // simple and caret_only: the key itself
    std::vector<Part> parts;                  // and_group: the "&"-parts
    std::vector<SimpleKey> alternatives;      // or_expression: the "|"-parts, literally
    std::vector<std::vector<Part>> and_alternatives;  // the alternatives holding "&", as AND groups
};

// The callers' rule: a key holding none of "|", "&", "^" is a simple key
// (KEY_WORDS_AND_YES); every other key goes through COMPLEX_KEY_NORM_OR.
// The key is cut as typed, its hard blanks taken out first. The empty key
// (`is_empty_key`) compiles to `Kind::empty`, which matches no text.
CompiledKey compile_key(std::string_view key);
// Whether the key holds in the text as typed.
bool matches(const CompiledKey& key, std::string_view text);
bool evaluate_key(std::string_view key, std::string_view text);

// A text or a key as the keyword search reads it: as typed, without the hard
// blanks (text::kHardBlank) that the contents editor puts before the numbers
// of a title line, so a key "libbzip2" or a word "2020" is found there, and a
// key copied from such a line ("libbzip`2") is found too. The lines written
// (the catalog's book lines, the class catalog, the names of keys) keep them.
std::string typed_text(std::string_view text);

// The empty key: a key without operators that has nothing to look for once
// read as typed: blanks and hard blanks alone (none at all included), or a
// quoted word of them (`"`"`). Searched, it would be found in every text (or,
// quoted, in none): it is no key. Every reader of keys leaves it out, saying
// so with `say_key_left_out`; compiled, it matches nothing; the syntax check
// takes it for an empty operand, or an empty expression in brackets.
bool is_empty_key(std::string_view key);

// Why a key of a keyword list or a topic file takes no part in the search.
enum class LeftOut {
    empty_key,     // is_empty_key
    syntax_fault,  // key_syntax_fault, which the check has reported in full
};
// Says that the key of line `line_number` (the file's own, blank lines
// counted) of the file `path` is left out, the path on a line of its own,
// whole: " Пустое ключевое слово в строке номер 3 пропущено: файл" and "<path>".
void say_key_left_out(LeftOut why, std::string_view path, int line_number);

// The words a key cannot hold without: when none of `words` occurs in a text,
// the key is false there, so a search over many keys evaluates a key only on
// the texts that hold one of its words. A key that can hold without any word
// (a negated or empty part, an empty alternative, "^" alone, whose
// diagnostic is due at its first evaluation) is `always` evaluated; a key
// with neither (an empty quoted word, the empty key) never holds.
struct NeededWords {
    bool always = false;
    std::vector<std::string> words;
};
NeededWords needed_words(const CompiledKey& key);

// A key as written in a keyword list or a topic file: name(expression), whose
// name is shown and whose expression is matched (up to its last non-blank; a
// missing closing ")" cuts nothing), or an expression that is also its name.
// A key with ")" but no "(" stops the run with the bracket message and pause.
struct NamedKey {
    std::string name;
    std::string expression;
};
NamedKey split_named_key(std::string_view key);

// The simple match of a plain key or a quoted word; a key with a single
// double quote is a plain key, an empty quoted word ("") matches nothing.
bool KEY_WORD_YES(std::string_view key, std::string_view text);

struct NelRow {
    int first;   // 1-based first position of the part, plus the offset
    int last;    // and its last (first - 1 for an empty part)
    int length;
};
// The parts of a key cut at every `separator`; stops the run past 199 separators.
std::vector<NelRow> KEY_NEL(std::string_view key, char separator, int offset = 0);

// The AND group ("&") or the OR expression ("|") over the key's parts.
bool KEY_WORDS_AND_YES_OR(std::string_view key, std::string_view text, char op);
// The AND group over the key's "&"-parts.
bool KEY_WORDS_AND_YES(std::string_view key, std::string_view text);
// Any key with operators. A key with "^" alone shows its diagnostic and pauses,
// once per key and run, and is searched literally.
bool COMPLEX_KEY_NORM_OR(std::string_view key, std::string_view text);

// The syntax check of a key as written in a keyword list or a topic file,
// shared by both. Brackets make the form name(expression): one "(" and one
// ")" that ends the key. An operand of "&" or "|" (a negated one after its
// "^") and an expression in brackets are never the empty key (`is_empty_key`):
// one would hold in every text (or in none). A key that is the empty key as a
// whole is no fault of syntax: its reader leaves it out. A topic file also
// wants a key with an operator in brackets (`operators_need_brackets`); a
// keyword list does not.
enum class KeyFault {
    none,
    no_brackets,         // an operator, neither bracket (topic files only)
    no_close,            // "(" without ")"
    no_open,             // ")" without "("
    misplaced_brackets,  // both, but not as name(expression)
    empty_operand,       // "a&", "&a", "a|", "a&^", "&", "|", "a&` `", "a|\"\""...
    empty_expression,    // "name()", "name( )", "name(\"`\")"
};
KeyFault key_syntax_fault(std::string_view key, bool operators_need_brackets);

// Checks the ";"-ended keys of a line (the text after the last ";" is not
// examined) and reports each faulty one in four console lines: the line's
// number, the line with the ";" of the keys examined so far as blanks, the
// key, and what is wrong with it. Gives the number of faulty keys.
int check_key_syntax(int line_number, std::string_view line, bool operators_need_brackets);

// The topic file's check (job 7): check_key_syntax with operators in brackets.
void SYNTAX_CHECKING_KEYWORD_OPERATOR_OR(int line_number, std::string_view line);
// Reports each ";"-ended key longer than 500 characters, with a pause; leaves
// the console colour at text::kYellowOnBlack.
void CHECK_LENGTH_KEYWORD(std::string_view line);

}  // namespace quillary::classify
