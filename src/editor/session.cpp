// The editor's line lists and the operations that the answers perform on
// them.
#include <algorithm>

#include "editor/common.hpp"
#include "editor/session.hpp"
#include "editor/views.hpp"
#include "text/buffer.hpp"

namespace quillary::editor::detail {

const std::string& row_of(const Lines& list, int r) {
    static const std::string empty;
    return r >= 1 && r <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(r - 1)] : empty;
}

std::string trimmed(std::string_view line, bool front) {
    std::string_view t = text::used(line);
    if (front) t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
    return std::string(t);
}

void append_with_blank(std::string& line, std::string_view text) {
    line.resize(static_cast<std::size_t>(text::used_length(line)));
    const std::string_view add = text::used(text);
    if (!line.empty()) line += ' ';
    line += add;
}

const std::string& Session::src(int r) const { return row_of(source, r); }

const std::string& Session::out(int r) const { return row_of(edited, r); }

bool Session::consumed(int r) const { return src(r).starts_with("#$"); }

void Session::consume(int r) {
    if (r >= 1 && r <= n) source[static_cast<std::size_t>(r - 1)].insert(0, "#$");
}

void Session::mark_source(int r) {
    if (r >= 1 && r <= n) source[static_cast<std::size_t>(r - 1)].insert(0, "* ");
}

void Session::mark_edited(int r) { insert_edited(r, 0, "* "); }

void Session::insert_edited(int r, int at, std::string_view text) {
    if (r < 1 || r > static_cast<int>(edited.size())) return;
    std::string& line = edited[static_cast<std::size_t>(r - 1)];
    line.insert(static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(line.size()))), text);
}

// A row that an earlier answer merged already, or a separator row, is never
// appended again: its text would be duplicated, and a merged "#$" would
// take the whole line out of the written text.
void Session::append_to_edited(int target, int r) {
    if (target < 1 || target > static_cast<int>(edited.size()) || r < 1 || r > n) return;
    if (consumed(r) || is_separator_row(src(r))) return;
    append_with_blank(edited[static_cast<std::size_t>(target - 1)], src(r));
}

void Session::append_to_source(int target, int r) {
    if (target < 1 || target > n || r < 1 || r > n) return;
    if (consumed(r) || is_separator_row(src(r))) return;
    append_with_blank(source[static_cast<std::size_t>(target - 1)], src(r));
}

void Session::join_following(int first, int last) {
    for (int k = first; k <= last; ++k) {
        append_to_edited(j, i + k);
        consume(i + k);
    }
}

void Session::join_following_to(int target, int first, int last) {
    for (int k = first; k <= last; ++k) {
        append_to_source(i + target, i + k);
        consume(i + k);
    }
}

void Session::drop_following(int first, int last) {
    for (int k = first; k <= last; ++k) consume(i + k);
}

void Session::mark_following(int first, int last) {
    for (int k = first; k <= last; ++k) mark_source(i + k);
}

void Session::empty_edited(int r) {
    if (r < 1 || r > static_cast<int>(edited.size())) return;
    edited[static_cast<std::size_t>(r - 1)].clear();
}

void Session::join_edited(int k, int x) {
    std::string& base = edited[static_cast<std::size_t>(k - 1)];
    base = trimmed(base, false);
    const std::string add = trimmed(edited[static_cast<std::size_t>(x - 1)], true);
    // A hyphen at the end disappears and the two parts of the word meet.
    if (!base.empty() && base.back() == '-') base.pop_back();
    else base += ' ';
    base += add;
    empty_edited(x);
}

}  // namespace quillary::editor::detail
