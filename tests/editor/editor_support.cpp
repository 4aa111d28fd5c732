#include "editor_support.hpp"

#include "editor/dot_leaders.hpp"
#include "editor/editor.hpp"
#include "params/parameters.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"

namespace quillary::editor::test {

std::string w(std::string_view utf8) { return platform::utf8_to_cp1251(utf8); }

std::vector<std::string> wv(const std::vector<std::string>& utf8_lines) {
    std::vector<std::string> out;
    for (const std::string& l : utf8_lines) out.push_back(w(l));
    return out;
}

std::string u(std::string_view cp1251) { return platform::cp1251_to_utf8(cp1251); }

std::vector<std::string> uv(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) out.push_back(u(l));
    return out;
}

std::string oem(std::string_view utf8) { return platform::utf8_to_cp866(utf8); }

void reset_all() {
    quillary::testing::reset_all_areas();
    params::book().name_base = "book";
}

BookFolder::BookFolder(const std::vector<std::string>& contents_utf8) {
    reset_all();
    quillary::testing::write_bytes(dir_.path() / kParams, "name_base=book\nvolumes=0\n");
    write_contents(contents_utf8);
}

BookFolder::~BookFolder() { reset_all(); }

void BookFolder::write_contents(const std::vector<std::string>& contents_utf8) {
    quillary::testing::write_bytes(dir_.path() / kContents, platform::join_records(wv(contents_utf8)));
}

std::vector<std::string> BookFolder::contents() const { return uv(platform::read_lines(dir_.file(kContents))); }

std::string BookFolder::contents_bytes() const { return quillary::testing::read_bytes(dir_.path() / kContents); }

std::string BookFolder::params_bytes() const { return quillary::testing::read_bytes(dir_.path() / kParams); }

bool BookFolder::marked_done() const { return params_bytes().find("remove_leadering=yes") != std::string::npos; }

namespace {

template <typename F>
Outcome run_with(const std::vector<std::string>& answers, F&& f) {
    quillary::testing::ScriptedAnswers script(answers);
    Outcome o;
    try {
        f();
    } catch (const platform::Stop& s) {
        o.stop = s.status;
    }
    o.answers_used = script.consumed();
    return o;
}

}  // namespace

Outcome run_editor(const BookFolder& book, const std::vector<std::string>& answers) {
    const int size = static_cast<int>(platform::read_lines(book.dir().file(BookFolder::kContents)).size()) + 10;
    return run_with(answers, [&] { EDIT_STRUCTURE_TO_CONTENT(book.dir().file(BookFolder::kContents), size); });
}

void expect_edited(const std::vector<std::string>& text, const std::vector<std::string>& answers,
                   const std::vector<std::string>& out) {
    BookFolder book(text);
    quillary::testing::ConsoleCapture console;
    const Outcome o = run_editor(book, answers);
    EXPECT_TRUE(o.ok());
    EXPECT_EQ(o.answers_used, answers.size());
    EXPECT_EQ(book.contents(), out);
}

Outcome run_dot_leaders(const BookFolder& book, const std::vector<std::string>& answers) {
    return run_with(answers, [&] { DELETE_OTTOCHIJA(book.dir().file(BookFolder::kContents)); });
}

std::vector<std::string> console_utf8(const quillary::testing::ConsoleCapture& c) {
    std::vector<std::string> out;
    for (const std::string& l : c.lines()) out.push_back(platform::cp866_to_utf8(l));
    return out;
}

bool console_has(const quillary::testing::ConsoleCapture& c, std::string_view utf8) {
    return console_count(c, utf8) > 0;
}

int console_count(const quillary::testing::ConsoleCapture& c, std::string_view utf8) {
    int n = 0;
    for (const std::string& l : console_utf8(c))
        if (l.find(utf8) != std::string::npos) ++n;
    return n;
}

}  // namespace quillary::editor::test
