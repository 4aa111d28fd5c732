// The editor's line lists and the operations that the answers perform on
// them. Edited rows carry the characters that the working copy blanked, so
// that the text written back still holds them.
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

void insert_with_kept(std::string& line, KeptChars& kept, int at, std::string_view text) {
    at = std::clamp(at, 0, static_cast<int>(line.size()));
    line.insert(static_cast<std::size_t>(at), text);
    for (KeptChar& k : kept)
        if (k.index >= at) k.index += static_cast<int>(text.size());
}

void settle_kept(std::string& line, KeptChars& kept, bool trim_front) {
    const std::size_t lead = trim_front ? std::min(line.find_first_not_of(' '), line.size()) : 0;
    const int used = text::used_length(line);
    std::stable_sort(kept.begin(), kept.end(), [](const KeptChar& a, const KeptChar& b) { return a.index < b.index; });
    for (KeptChar& k : kept) {
        if (k.index < static_cast<int>(lead)) {
            k = {0, k.ch, false};  // trimmed off the front: goes back in front
        } else if (k.index >= used) {
            k = {used - static_cast<int>(lead), k.ch, false};  // past the end: goes back at the end
        } else {
            k.index -= static_cast<int>(lead);
        }
    }
    line = std::string(text::used(line).substr(lead < line.size() ? lead : 0));
    if (used == 0) line.clear();
}

std::string restore_kept(std::string line, KeptChars kept) {
    std::stable_sort(kept.begin(), kept.end(), [](const KeptChar& a, const KeptChar& b) { return a.index < b.index; });
    for (const KeptChar& k : kept)
        if (k.replace && k.index < static_cast<int>(line.size()) && line[static_cast<std::size_t>(k.index)] == ' ')
            line[static_cast<std::size_t>(k.index)] = k.ch;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        if (!it->replace)
            line.insert(static_cast<std::size_t>(std::clamp(it->index, 0, static_cast<int>(line.size()))), 1, it->ch);
    return line;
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
    const auto k = static_cast<std::size_t>(r - 1);
    insert_with_kept(edited[k], kept[k], at, text);
}

// A row that an earlier answer merged already, or a separator row, is never
// appended again: its text would be duplicated, and a merged "#$" would
// take the whole line out of the written text.
void Session::append_to_edited(int target, int r) {
    if (target < 1 || target > static_cast<int>(edited.size()) || r < 1 || r > n) return;
    if (consumed(r) || is_separator_row(src(r))) return;
    const auto t = static_cast<std::size_t>(target - 1);
    KeptChars& k = kept[t];
    std::string& line = edited[t];
    settle_kept(line, k, false);
    append_with_blank(line, src(r));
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
    kept[static_cast<std::size_t>(r - 1)].clear();
}

void Session::join_edited(int k, int x) {
    const auto kk = static_cast<std::size_t>(k - 1);
    const auto xx = static_cast<std::size_t>(x - 1);
    std::string& base = edited[kk];
    KeptChars& base_kept = kept[kk];
    std::string add = edited[xx];
    KeptChars add_kept = kept[xx];
    settle_kept(base, base_kept, false);
    settle_kept(add, add_kept, true);
    int start;
    if (!base.empty() && base.back() == '-') {
        // The hyphen disappears and the two parts of the word meet.
        base.pop_back();
        start = static_cast<int>(base.size());
        for (KeptChar& c : base_kept) c.index = std::min(c.index, start);
    } else {
        base += ' ';
        start = static_cast<int>(base.size());
    }
    base += add;
    for (KeptChar c : add_kept) {
        c.index += start;
        base_kept.push_back(c);
    }
    empty_edited(x);
}

std::string Session::written(int r) const {
    if (r < 1 || r > static_cast<int>(edited.size())) return {};
    return restore_kept(edited[static_cast<std::size_t>(r - 1)], kept[static_cast<std::size_t>(r - 1)]);
}

}  // namespace quillary::editor::detail
