#pragma once
// The topic keyword file of job 7: the opening help and questions, the file's
// choice and pre-scan, and the topic table it loads into.
//
// A topic head line "NAME:key;key;" names a topic; continuation lines (no
// ":") add keys to the topic above; keys above the first head line belong to
// no topic. A key is an expression or name(expression).

#include <string>
#include <string_view>
#include <vector>

#include "classify/keywords.hpp"

namespace quillary::classify {

struct TopicKey {
    std::string key_name;        // shown in the key's "{_4" line
    std::string key_expression;  // given to the matcher (the topic name on a head line's first key)
    int key_length = 0;          // the expression's length as matched
    CompiledKey compiled;        // compiled once when the table loads
    bool empty = false;          // the empty key (is_empty_key): reported and never matched
    bool refused = false;        // refused by the syntax check: reported and never matched

    // Whether the key takes part in the classification.
    bool matched() const { return !empty && !refused; }
};

struct TopicLine {
    int file_line = 0;           // its line in the file (1-based, blank lines counted)
    std::string text;            // lower-cased, its first ":" turned into ";"
    bool topic_head = false;
    std::vector<TopicKey> keys;  // on a head line, the first key is the topic name
};

// The answers of the keyword-file step and the file's records.
struct TopicFileChoice {
    int grouping_mode = 1;       // 1: a book goes to the first key that matches; 2: to every one
    bool title_only = false;     // search the title part only, not the keyword lines
    int q_string = 0;            // non-blank lines
    int max_q_key_string = 0;    // the most ";" in one line
    std::string path;
    std::vector<std::string> records;
};

// The keyword-file step: help, grouping mode, the file, its pre-scan, the search scope.
TopicFileChoice DETERMINE_THE_AMOUNT_OF_MEMORY_FOR_LISTKEYWORD();

// Loads the topic table from the records of the file `path` with its checks
// and messages, which number the lines as the file does; the empty key is
// reported left out with its file and line and marked empty, a key the syntax
// check refuses is marked refused (each line's refused keys are reported left
// out once, below the check's own lines).
std::vector<TopicLine> load_topic_table(std::string_view path, const std::vector<std::string>& records);

}  // namespace quillary::classify
