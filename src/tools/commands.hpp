#pragma once
// Running the outside tools. Every tool runs with an argument vector and is
// waited for (platform::run_program); it has succeeded only when it exits
// with status 0 and leaves the file it was run for. These helpers give the
// console form of a command, the clock that times a run, and the book path
// that the tool routines read and rewrite.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::tools {

// A command as the console shows it: the arguments joined by blanks, each
// one that holds a blank or a quote put in double quotes.
std::string command_text(const std::vector<std::string>& argv);

// Seconds of a monotonic clock; the difference of two readings is the
// duration of what ran between them.
double ELAPSED_TIME();

// A path without the double quotes that enclose it in the stored forms (an
// opening quote, a closing one when present, a record's leading blank before
// the opening quote, trailing blanks); quotes and blanks inside stay.
std::string unquote(std::string_view stored);

// The book file's path (of its first volume): the book choice of job 1 and
// the set-up of jobs 2 and 3 set it, the extraction and the embedding read
// and rewrite it. Kept as an opening double quote followed by the path;
// book_file() gives the bare path.
std::string& book_path();
std::string book_file();

void empty_line();

}  // namespace quillary::tools
