#include "classify/keywords.hpp"

#include <gtest/gtest.h>

#include "classify/key_scan.hpp"

#include "classify/state.hpp"
#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::classify {
namespace {

using namespace quillary::literals;
using testing::ConsoleCapture;
using testing::ScriptedAnswers;

class Keywords : public ::testing::Test {
protected:
    void SetUp() override { testing::reset_all_areas(); }
};

TEST_F(Keywords, KeyAgainstText) {
    struct Case {
        std::string_view key;
        std::string_view text;
        bool result;
    };
    const Case cases[] = {
        // Plain keys are substrings, blanks included.
        {"opt", "optics", true},
        {" opt", "optics", false},
        {"opt ", "see opt here", true},
        // Quoted words are whole words between " ,.:;"; the end of the text is a boundary.
        {"\"opt\"", "optics", false},
        {"\"opt\"", "see opt.", true},
        {"\"opt\"", "opt, x", true},
        {"\"opt\"", "see opt", true},
        {"\"air\"", "air-box", false},
        {"\"air\"", "(air)", false},
        {"x\"air\"y", "an air", true},  // characters outside the quotes are ignored
        // Every occurrence is examined (a word at the very end, after non-words).
        {"\"optics\"", "optics", true},
        {"\"to\"", "totototo to", true},
        {"\"to\"", "totototo", false},
        {"\"optic\"", "optics optic", true},  // the search goes on right after a part-word occurrence
        {"\"том\""_w, "томография"_w, false},
        // One double quote: a plain key; an empty quoted word matches nothing.
        {"a\"b", "xa\"by", true},
        {"\"\"", "a  b", false},
        // "(i)" wholly within the six characters after a plain key's first occurrence.
        {"physics", "physics (i); physics (t);", false},
        {"physics", "physics    (i)", true},
        {"physics", "physics   (i)", false},
        {"physics", "x (i); physics (i)", false},
        {"physics", "x (i); physics", true},
        // ... and within the quoted word's last character and the five after it.
        {"\"том\""_w, "том (i)"_w, false},
        {"\"ab\"", "ab   (i)", true},
        {"\"ab\"", "ab  (i)", false},
        // AND groups, negated parts, empty parts.
        {"laser&mirror", "mirror and laser", true},
        {"laser&^mirror", "laser optics", true},
        {"laser&^mirror", "laser mirror", false},
        {"a&&b", "a b", true},
        {"a&&b", "(i) a b", false},
        // OR expressions: a literal first pass, then the AND alternatives.
        {"triangle|rectangle", "a rectangle", true},
        {"a|", "anything", true},
        {"x|", "(i)", false},
        {"triangle|laser&mirror", "mirror and laser", true},
        {"triangle|laser&mirror", "a laser&mirror", true},
        {"triangle|laser&mirror", "laser only", false},
        {"triangle|laser&^mirror", "laser", true},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluate_key(c.key, c.text), c.result) << c.key << " / " << c.text;
}

// The words a search looks for before it evaluates a key: a key is false on
// every text that holds none of them.
TEST_F(Keywords, NeededWordsOfEachKind) {
    struct Case {
        std::string_view key;
        bool always;
        std::vector<std::string> words;  // empty and not always: the key never holds
    };
    const Case cases[] = {
        {"laser", false, {"laser"}},
        {"\"том\""_w, false, {std::string("том"_w)}},
        {"a\"b", false, {"a\"b"}},         // one quote: a plain key
        {"", false, {}},                   // the empty key never holds
        {"` ", false, {}},
        {"\"\"", false, {}},               // an empty quoted word never holds
        {"laser&mirror", false, {"mirror"}},  // any part will do: the longest
        {"laser&^mirror", false, {"laser"}},
        {"a&&b", false, {"a"}},
        {"^a&^b", true, {}},
        {"\"\"&b", false, {}},
        {"triangle|rectangle", false, {"triangle", "rectangle"}},
        {"triangle|laser&mirror", false, {"triangle", "laser&mirror", "mirror"}},
        {"a|", true, {}},
        {"x|^y&^z", true, {}},
        {"^mirror", true, {}},             // "^" alone: its diagnostic is due at once
    };
    for (const Case& c : cases) {
        const NeededWords needs = needed_words(compile_key(c.key));
        EXPECT_EQ(needs.always, c.always) << c.key;
        EXPECT_EQ(needs.words, c.words) << c.key;
    }
}

// The keys a scan leaves to evaluate: ascending, every key that holds among
// them, none whose words the text lacks.
TEST_F(Keywords, KeyScanLeavesEveryKeyThatHolds) {
    const std::vector<std::string> written = {"laser", "\"opt\"", "laser&^maser", "prism|grating", "^a&^b",
                                              "lens&mirror", "\"\"", "a|", "poly", "physics"};
    std::vector<CompiledKey> keys;
    for (const std::string& k : written) keys.push_back(compile_key(k));
    std::vector<const CompiledKey*> pointers;
    for (const CompiledKey& k : keys) pointers.push_back(&k);
    const KeyScan scan(pointers);
    struct Case {
        std::string_view text;
        std::vector<int> candidates;
    };
    const Case cases[] = {
        {"", {4, 7}},
        {"optics", {1, 4, 7}},
        {"a laser, no maser; polygons and gratings", {0, 2, 3, 4, 7, 8}},
        {"mirrors and lenses (i)", {4, 5, 7}},
        {"physics (i); physics", {4, 7, 9}},
    };
    std::vector<int> numbers;
    for (const Case& c : cases) {
        scan.candidates(c.text, numbers);
        EXPECT_EQ(numbers, c.candidates) << c.text;
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (matches(keys[k], c.text)) {
                EXPECT_TRUE(std::binary_search(numbers.begin(), numbers.end(), static_cast<int>(k))) << written[k];
            }
    }
}

// The hard blank "`" that the contents editor puts before a title's numbers
// counts for nothing in a key as in a text, whichever way the key is
// evaluated or looked for: a key copied from a marked title finds it, and
// a key typed without the mark finds the marked title.
TEST_F(Keywords, HardBlanksCountForNothingInKeysAndTexts) {
    struct Case {
        std::string_view key;
        std::string_view text;
        bool result;
    };
    const Case cases[] = {
        {"pc", "p`c", true},
        {"p`c", "p`c", true},
        {"p`c", "pc", true},
        {"p`c", "p c", false},
        {"libbzip`2", "gnucobol `3.1.2 and libbzip`2, version `1.0.8", true},
        {"\"`2020\"", "free software foundation,`2020.,", true},
        {"\"2020\"", "foundation,`2020.,", true},
        {"\"`20\"", "foundation,`2020.,", false},           // still a whole word
        {"version `1.0.8&^`1.0.9", "version `1.0.8", true},
        {"version 1.0.8&^1.0.8", "version `1.0.8", false},
        {"`^1.0.9&x", "x 1.0.9", false},                      // the "^" after the mark negates
        {"p`c|zz", "keywords:  p`c (c);", true},
        {"zz|p`c&hand", "the p`c handbook", true},
        {"p`c", "p`c (i);", false},                           // "(i)" counts after the typed key
        {"physics", "physics ````(i)", false},
        {"`", "anything", false},                             // the empty key matches nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluate_key(c.key, c.text), c.result) << c.key << " / " << c.text;
        const CompiledKey key = compile_key(c.key);
        const KeyScan scan({&key});
        std::vector<int> numbers;
        scan.candidates(c.text, numbers);
        if (c.result) {
            EXPECT_FALSE(numbers.empty()) << "not looked for: " << c.key << " / " << c.text;
        }
    }
    EXPECT_TRUE(KEY_WORD_YES("p`c", "p`c"));
    EXPECT_TRUE(KEY_WORD_YES("pc", "p`c"));
    EXPECT_TRUE(KEY_WORDS_AND_YES("`^x&p`c", "pc"));
    EXPECT_TRUE(KEY_WORDS_AND_YES_OR("zz|p`c", "p`c", '|'));
    EXPECT_TRUE(COMPLEX_KEY_NORM_OR("zz|p`c", "pc"));
}

TEST_F(Keywords, LongKeysAreEvaluatedWhole) {
    // An alternative of more than 95 characters keeps its end.
    const std::string long_part(120, 'q');
    EXPECT_TRUE(evaluate_key("none|" + long_part + "&tail", long_part + " tail"));
    EXPECT_FALSE(evaluate_key("none|" + long_part + "&tail", long_part));
}

TEST_F(Keywords, CaretAloneIsSearchedLiterallyAndReportedOncePerKey) {
    ConsoleCapture console;
    ScriptedAnswers answers({"", ""});
    EXPECT_FALSE(evaluate_key("^mirror", "a mirror"));
    EXPECT_TRUE(evaluate_key("^mirror", "a ^mirror"));
    EXPECT_TRUE(console.contains("Простое ключевое слово:"_oem));
    EXPECT_TRUE(console.contains("--?\?\?--"));
    EXPECT_EQ(answers.consumed(), 1u) << "the second evaluation of the same key pauses no more";
    EXPECT_FALSE(COMPLEX_KEY_NORM_OR("^other", "x"));
    EXPECT_EQ(answers.consumed(), 2u);
}

// At most 199 separators of one kind in a key, and 199 "&" and "|" together
// in a key with operators: each routine that cuts a key takes the most
// allowed and ends the run on one more, with its message and pause.
TEST_F(Keywords, OperatorLimits) {
    const auto key_of = [](int separators, std::string_view separator) {
        std::string key = "a";
        for (int i = 0; i < separators; ++i) key += std::string(separator) + "a";
        return key;
    };
    const std::string key_199 = key_of(199, "&");
    EXPECT_TRUE(evaluate_key(key_199, "a"));
    EXPECT_EQ(KEY_NEL(key_199, '&').size(), 200u);

    using Routine = bool (*)(const std::string&);
    const Routine evaluated = [](const std::string& key) { return evaluate_key(key, "a"); };
    const Routine complex = [](const std::string& key) { return COMPLEX_KEY_NORM_OR(key, "a"); };
    const Routine and_or_and = [](const std::string& key) { return KEY_WORDS_AND_YES_OR(key, "a", '&'); };
    const Routine and_or_or = [](const std::string& key) { return KEY_WORDS_AND_YES_OR(key, "a", '|'); };
    const Routine and_yes = [](const std::string& key) { return KEY_WORDS_AND_YES(key, "a"); };
    const Routine nel_and = [](const std::string& key) { return KEY_NEL(key, '&').size() == 200; };
    const Routine nel_or = [](const std::string& key) { return KEY_NEL(key, '|').size() == 200; };
    const std::string complex_stop = "Error in function \"complex_keyword\": The number of characters & ";
    const std::string and_pause = "---------Error in function \"key_words_and_yes\"-------------------";
    const std::string nel_pause = "---------Error in function \"key_nel\"-------------------";
    struct Case {
        const char* what;
        Routine routine;
        std::string key;      // the most separators allowed
        std::string more;     // one more
        std::string message;  // said on the one more, with
        std::string pause;
    };
    const Case cases[] = {
        {"a key with \"&\"", evaluated, key_199, key_199 + "&a", complex_stop, and_pause},
        {"a key with \"|\"", evaluated, key_of(199, "|"), key_of(199, "|") + "|a", complex_stop, and_pause},
        {"a key with \"&\" and \"|\"", evaluated, key_of(99, "&") + key_of(100, "|").substr(1), key_199 + "|a",
         complex_stop, and_pause},
        {"COMPLEX_KEY_NORM_OR", complex, key_of(100, "|") + key_of(99, "&").substr(1),
         key_of(100, "|") + key_of(100, "&").substr(1), complex_stop, and_pause},
        {"KEY_WORDS_AND_YES_OR with \"&\"", and_or_and, key_199, key_199 + "&a",
         "Error in function \"key_words_and_yes\": The number of characters op more 199", and_pause},
        {"KEY_WORDS_AND_YES_OR with \"|\"", and_or_or, key_of(199, "|"), key_of(200, "|"),
         "Error in function \"key_words_and_yes\": The number of characters op more 199", and_pause},
        {"KEY_WORDS_AND_YES", and_yes, key_199, key_199 + "&a",
         "Error in function \"key_words_and_yes\": The number of characters & more 199", and_pause},
        {"KEY_NEL with \"&\"", nel_and, key_199, key_199 + "&a",
         "Error in function \"key_words_and_yes\": The number of characters \"&\" or \"|\" more 199", nel_pause},
        {"KEY_NEL with \"|\"", nel_or, key_of(199, "|"), key_of(200, "|"),
         "Error in function \"key_words_and_yes\": The number of characters \"&\" or \"|\" more 199", nel_pause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            ConsoleCapture console;
            ScriptedAnswers answers({""});
            try {
                EXPECT_TRUE(c.routine(c.key)) << "the most allowed taken";
            } catch (const platform::Stop&) {
                ADD_FAILURE() << "the most allowed refused: " << console.utf8();
            }
            EXPECT_FALSE(console.contains(c.pause)) << console.utf8();
        }
        ConsoleCapture console;
        ScriptedAnswers answers({""});
        try {
            c.routine(c.more);
            ADD_FAILURE() << "no stop";
        } catch (const platform::Stop& stop) {
            EXPECT_EQ(stop.status, platform::ExitStatus::error);
        }
        EXPECT_TRUE(console.contains(c.message)) << console.utf8();
        EXPECT_TRUE(console.contains(c.pause)) << console.utf8();
    }
}

TEST_F(Keywords, NelReportsPartsWithEmptyOnes) {
    const std::vector<NelRow> rows = KEY_NEL("ab||c|", '|');
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].first, 1);
    EXPECT_EQ(rows[0].last, 2);
    EXPECT_EQ(rows[1].length, 0);
    EXPECT_EQ(rows[2].first, 5);
    EXPECT_EQ(rows[2].last, 5);
    EXPECT_EQ(rows[3].length, 0);
}

TEST_F(Keywords, SyntaxCheckReportsKeysWithoutBrackets) {
    struct Case {
        std::string line;
        std::vector<std::string> messages;  // in order
    };
    const Case cases[] = {
        {"a&b;c|d;",
         {std::string("с оператором \"&\": нет скобок \"(\" и \")\"."_oem),
          std::string("с оператором \"|\": нет скобок \"(\" и \")\"."_oem)}},
        {"x(a|b);y&z;w", {std::string("с оператором \"&\": нет скобок \"(\" и \")\"."_oem)}},
        {"(a|b)", {}},
        {"p(a|b;q)a&b;",
         {std::string("с оператором \"|\": нет скобоки  \")\"."_oem),
          std::string("с оператором \"&\": нет скобоки \"(\"."_oem)}},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        SYNTAX_CHECKING_KEYWORD_OPERATOR_OR(7, c.line);
        std::vector<std::string> found;
        for (const std::string& line : console.lines())
            if (line.find("Ошибка синтаксиса"_oem) != std::string::npos) found.push_back(line);
        ASSERT_EQ(found.size(), c.messages.size()) << c.line << "\n" << console.utf8();
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NE(found[i].find(c.messages[i]), std::string::npos) << c.line << "\n" << console.utf8();
        if (!c.messages.empty()) {
            EXPECT_TRUE(console.contains("7 :"));
        }
    }
}

// The empty key: nothing to look for once the hard blanks are read away and
// the quotes of a quoted word taken off. It matches no text, not even one of
// blanks, whichever way it is compiled; a key with an operator is no empty
// key (its operands are checked one by one).
TEST_F(Keywords, TheEmptyKeyMatchesNothing) {
    struct Case {
        std::string_view key;
        bool empty;
    };
    const Case cases[] = {
        {"", true},
        {" ", true},
        {"   ", true},
        {"`", true},
        {"```", true},
        {"` `", true},
        {" `` ", true},
        {"\"\"", true},
        {"\"`\"", true},
        {"\" ` \"", true},
        {"x\" \"y", true},      // the characters outside the quotes count for nothing
        {"a", false},
        {" a ", false},
        {"`1", false},
        {"\"", false},          // one quote: a plain key
        {"\" \" \"", false},    // the word between the first and the last quote: ` " `
        {"\"a\"", false},
        {"^", false},            // "^" alone is searched literally
        {"^` `", false},
        {"&", false},            // an empty operand: the syntax check's
        {"` `|` `", false},
    };
    const std::string texts[] = {"", " ", "a  b", "a b, c", "x \"\" y", "` `"};
    for (const Case& c : cases) {
        EXPECT_EQ(is_empty_key(c.key), c.empty) << "[" << c.key << "]";
        if (!c.empty) continue;
        const CompiledKey key = compile_key(c.key);
        EXPECT_EQ(key.kind, CompiledKey::Kind::empty) << "[" << c.key << "]";
        const NeededWords needs = needed_words(key);
        EXPECT_FALSE(needs.always) << "[" << c.key << "]";
        EXPECT_TRUE(needs.words.empty()) << "[" << c.key << "]";
        for (const std::string& text : texts) {
            EXPECT_FALSE(matches(key, text)) << "[" << c.key << "] / [" << text << "]";
            EXPECT_FALSE(COMPLEX_KEY_NORM_OR(c.key, text)) << "[" << c.key << "] / [" << text << "]";
        }
    }
}

// A key left out is said with its line, then its file on a line of its own,
// whole and readable.
TEST_F(Keywords, AKeyLeftOutIsNamedWithItsFileAndLine) {
    ConsoleCapture console;
    const std::string path = "/tmp/Библиотека/" + std::string(70, 'x') + "/темы.txt";
    say_key_left_out(LeftOut::empty_key, platform::utf8_to_cp1251(path), 5);
    say_key_left_out(LeftOut::syntax_fault, "keys.txt", 12);
    std::vector<std::string> lines;
    for (const std::string& line : console.lines()) lines.push_back(platform::cp866_to_utf8(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"  Пустое ключевое слово в строке номер 5 пропущено: файл", " " + path,
                                               "  Ключевое слово с ошибкой синтаксиса в строке номер 12 пропущено: файл",
                                               " keys.txt"}));
}

// One check of a key for both files: a keyword list takes an operator
// without brackets, a topic file reports it; neither takes an empty operand
// or brackets out of place.
TEST_F(Keywords, KeySyntaxFaults) {
    struct Case {
        std::string_view key;
        KeyFault in_list;   // operators need no brackets
        KeyFault in_topics; // operators need brackets
    };
    using enum KeyFault;
    const Case cases[] = {
        // The valid forms of every kind.
        {"optics", none, none},
        {"speckle phenomena", none, none},
        {"\"laser\"", none, none},
        {"x\"air\"y", none, none},
        {"lens&mirror", none, no_brackets},
        {"laser&^maser", none, no_brackets},
        {"^mirror&^grating", none, no_brackets},
        {"^nothing", none, none},
        {"prism|grating", none, no_brackets},
        {"laser&mirror|zzz", none, no_brackets},
        {"a | b", none, no_brackets},
        {"poly(triangle|rectangle)", none, none},
        {"(hidden|wave)", none, none},
        {"n(a&b|c&^d)", none, none},
        {"lens(es)", none, none},
        // The empty key is no fault of syntax: its reader leaves it out.
        {"\"\"", none, none},
        {"", none, none},
        {" ", none, none},
        // Empty operands: found in every text, or in none.
        {"&", empty_operand, no_brackets},
        {"|", empty_operand, no_brackets},
        {"optics&", empty_operand, no_brackets},
        {"&optics", empty_operand, no_brackets},
        {"a&&b", empty_operand, no_brackets},
        {"wave|", empty_operand, no_brackets},
        {"|wave", empty_operand, no_brackets},
        {"a||b", empty_operand, no_brackets},
        {"prisms&^", empty_operand, no_brackets},
        {"a& ", empty_operand, no_brackets},
        {"x|a&", empty_operand, no_brackets},
        {"n(a|)", empty_operand, empty_operand},
        {"n(&a)", empty_operand, empty_operand},
        {"poly()", empty_expression, empty_expression},
        {"poly(  )", empty_expression, empty_expression},
        // Brackets that do not make name(expression).
        {"poly(optics|holo", no_close, no_close},
        {"poly(optics", no_close, no_close},
        {"a|b)", no_open, no_open},
        {"optics)", no_open, no_open},
        {"x)a|b(", misplaced_brackets, misplaced_brackets},
        {"n(a|b)c", misplaced_brackets, misplaced_brackets},
        {"n(a|b) ", misplaced_brackets, misplaced_brackets},
        {"n((a|b))", misplaced_brackets, misplaced_brackets},
        {"n(a)(b)", misplaced_brackets, misplaced_brackets},
        // Hard blanks count for nothing: alone, or with blanks, or quoted, they
        // are the empty key: no operand, no expression.
        {"p`c", none, none},
        {"n(a|`1.0.8)", none, none},
        {"`", none, none},
        {"```", none, none},
        {"` `", none, none},
        {"\"`\"", none, none},
        {"a&`", empty_operand, no_brackets},
        {"a&` `", empty_operand, no_brackets},
        {"a&\"`\"", empty_operand, no_brackets},
        {"a|\" \"", empty_operand, no_brackets},
        {"n(a|\"\")", empty_operand, empty_operand},
        {"a&^\" \"", empty_operand, no_brackets},
        {"n(\"`\")", empty_expression, empty_expression},
        {"n(\" \")", empty_expression, empty_expression},
        {"a&^`", empty_operand, no_brackets},
        {"n(a|`)", empty_operand, empty_operand},
        {"n(`)", empty_expression, empty_expression},
        {"n(` )", empty_expression, empty_expression},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_syntax_fault(c.key, false), c.in_list) << c.key;
        EXPECT_EQ(key_syntax_fault(c.key, true), c.in_topics) << c.key;
    }
}

// A faulty key is named with its line, in the list's own letters.
TEST_F(Keywords, AFaultyKeyIsNamedWithItsLine) {
    ConsoleCapture console;
    EXPECT_EQ(check_key_syntax(3, std::string("оптика;лазер&;(a|b;"_w), false), 2);
    const std::vector<std::string> lines = console.lines();
    ASSERT_EQ(lines.size(), 8u) << console.utf8();
    EXPECT_EQ(lines[0], std::string(" ") + std::string("в строке номер № 3 :"_oem));
    EXPECT_EQ(lines[1], std::string(" ") + std::string("оптика лазер& (a|b;"_oem));
    EXPECT_EQ(lines[2], std::string(" ") + std::string("ключевое слово: лазер&"_oem));
    EXPECT_NE(lines[3].find("Ошибка синтаксиса ключевого слова с оператором \"&\": пустой операнд."_oem),
              std::string::npos);
    EXPECT_EQ(lines[5], std::string(" ") + std::string("оптика лазер& (a|b"_oem));
    EXPECT_EQ(lines[6], std::string(" ") + std::string("ключевое слово: (a|b"_oem));
    EXPECT_NE(lines[7].find("с оператором \"|\": нет скобоки  \")\"."_oem), std::string::npos);
}

TEST_F(Keywords, LengthCheckReportsLongKeysAndEndsOnYellow) {
    ConsoleCapture console;
    ScriptedAnswers answers({""});
    CHECK_LENGTH_KEYWORD("short;" + std::string(501, 'k') + ";" + std::string(500, 'k') + ";");
    EXPECT_EQ(answers.consumed(), 1u);
    EXPECT_TRUE(console.contains("Error: Keywords length greater than 500 bytes"));
    EXPECT_TRUE(console.contains("keyword=" + std::string(501, 'k')));
}

}  // namespace
}  // namespace quillary::classify
