// Text buffer routines. A std::string stands for a blank-padded buffer.
#include "text/buffer.hpp"

#include <algorithm>
#include <charconv>

#include "platform/input.hpp"
#include "text/console.hpp"

namespace quillary::text {

int used_length(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
}

std::string_view used(std::string_view text) { return text.substr(0, static_cast<std::size_t>(used_length(text))); }

std::string piece(std::string_view text, int i, int j) {
    if (j < i) return {};
    std::string out(static_cast<std::size_t>(j - i + 1), ' ');
    // The positions the text holds are copied at once; the rest stay blank.
    const int first = std::max(i, 1);
    const int last = std::min(j, static_cast<int>(text.size()));
    if (first <= last)
        std::copy_n(text.begin() + (first - 1), last - first + 1, out.begin() + (first - i));
    return out;
}

char at(std::string_view text, int i) {
    if (i < 1 || i > static_cast<int>(text.size())) return ' ';
    return text[static_cast<std::size_t>(i - 1)];
}

void pad_to(std::string& text, int n) {
    if (n > 0 && text.size() < static_cast<std::size_t>(n)) text.resize(static_cast<std::size_t>(n), ' ');
}

std::string shown_hard_blanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The runs between the marks are copied whole.
    std::size_t from = 0;
    for (std::size_t mark = text.find(kHardBlank); mark != std::string_view::npos; mark = text.find(kHardBlank, from)) {
        out.append(text.substr(from, mark - from));
        const bool blank_before = !out.empty() && out.back() == ' ';
        const bool blank_after = mark + 1 < text.size() && text[mark + 1] == ' ';
        if (!blank_before && !blank_after) out += ' ';
        from = mark + 1;
    }
    out.append(text.substr(from));
    return out;
}

std::size_t find_padded(std::string_view line, std::string_view pattern, std::size_t from) {
    constexpr std::size_t npos = std::string_view::npos;
    if (pattern.empty()) return from <= line.size() ? from : npos;
    const std::size_t hit = line.find(pattern, from);
    if (hit != npos) return hit;
    // Matches that run past the end, where the buffer holds blanks.
    const std::size_t start = line.size() >= pattern.size() ? line.size() - pattern.size() + 1 : 0;
    for (std::size_t p = std::max(start, from); p < line.size(); ++p) {
        const std::size_t inside = line.size() - p;
        if (line.substr(p) != pattern.substr(0, inside)) continue;
        if (pattern.substr(inside).find_first_not_of(' ') == npos) return p;
    }
    return npos;
}

std::string right_aligned_or_stars(long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string num(long long value) { return std::to_string(value); }

std::optional<long long> read_free_number(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return std::nullopt;
    std::size_t end = text.find_first_of(" \t,", i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view value = text.substr(i, end - i);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    long long out = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    if (ec != std::errc() || ptr != value.data() + value.size() || value.empty()) return std::nullopt;
    return out;
}

void say_no_room(std::string_view line) {
    TYPE_OEM(line, used_length(line));
    platform::pause("--there is no room for substitution, Increase the length of the string --");
}

int REPLACE(std::string& line, int room, std::string_view new_text, std::string_view old_text, bool backward) {
    const int used_len = used_length(line);
    const std::string_view usedpart(line.data(), static_cast<std::size_t>(used_len));
    const std::size_t found = backward ? usedpart.rfind(old_text) : usedpart.find(old_text);
    if (old_text.empty() || found == std::string_view::npos) return kNotFound;
    const int p = static_cast<int>(found) + 1;
    if (p > room) return kNotFound;
    const int growth = static_cast<int>(new_text.size()) - static_cast<int>(old_text.size());
    if (!room_for_growth(used_len, room, growth)) {
        say_no_room(line);
        return kNoRoom;
    }
    line.resize(static_cast<std::size_t>(used_len));
    line.replace(found, old_text.size(), new_text);
    return kReplaced;
}

int REPLACE_EVERY(std::string& line, int room, std::string_view new_text, std::string_view old_text, bool backward) {
    if (old_text.empty()) return kNotFound;
    // Each replacement searches afresh, but text before a forward match (or
    // after a backward one) cannot hold the old text, so the search resumes
    // where a new match could first overlap the replaced piece.
    std::size_t from = 0;                     // forward: first index a match may start at
    std::size_t upto = std::string::npos;     // backward: last index a match may start at
    for (;;) {
        const int used_len = used_length(line);
        const std::string_view usedpart(line.data(), static_cast<std::size_t>(used_len));
        std::size_t found;
        if (backward) {
            found = usedpart.rfind(old_text, upto);
        } else {
            found = from <= usedpart.size() ? usedpart.find(old_text, from) : std::string_view::npos;
        }
        if (found == std::string_view::npos) return kNotFound;
        const int p = static_cast<int>(found) + 1;
        if (p > room) return kNotFound;
        const int growth = static_cast<int>(new_text.size()) - static_cast<int>(old_text.size());
        if (!room_for_growth(used_len, room, growth)) {
            say_no_room(line);
            platform::pause("--?\?\?--replace_every-");
            return kNoRoom;
        }
        line.resize(static_cast<std::size_t>(used_len));
        line.replace(found, old_text.size(), new_text);
        if (backward) {
            const std::size_t reach = found + new_text.size();
            upto = reach;  // a later match may start within the new text or just after it
        } else {
            from = found + 1 > old_text.size() ? found + 1 - old_text.size() : 0;
        }
    }
}

int REPLACE_OLD_TEXT_BY_NEW_TEXT(std::string& line, std::string_view old_text, std::string_view new_text) {
    const std::string_view o = used(old_text.substr(0, std::min<std::size_t>(old_text.size(), 255)));
    const std::string_view n = used(new_text.substr(0, std::min<std::size_t>(new_text.size(), 255)));
    if (!o.empty()) REPLACE(line, kTextLine, n, o, false);
    return used_length(line);
}

int INSERT(std::string& line, int room, int n, int pos, std::string_view ins) {
    // The result is characters 1..head of the line (blank-padded), the text,
    // then characters head+1..n.
    const std::size_t head = pos == 1 ? 0 : static_cast<std::size_t>(std::max(pos, 0));
    const std::size_t kept = std::max(head, static_cast<std::size_t>(std::max(n, 0)));
    const std::string_view padded(line.data(), std::min(kept, line.size()));
    const std::size_t tail_used = static_cast<std::size_t>(used_length(padded.substr(std::min(head, padded.size()))));
    std::size_t result_used;
    if (tail_used > 0) result_used = head + ins.size() + tail_used;
    else if (used_length(ins) > 0) result_used = head + static_cast<std::size_t>(used_length(ins));
    else result_used = static_cast<std::size_t>(used_length(padded.substr(0, std::min(head, padded.size()))));
    if (result_used > static_cast<std::size_t>(std::max(room, 0))) return kNoRoom;
    line.resize(kept, ' ');
    line.insert(head, ins);
    return kReplaced;
}

int replace_at(std::string& line, int room, std::string_view new_text, std::size_t old_length,
               std::span<const std::size_t> starts) {
    if (starts.empty()) return kReplaced;
    const long long growth =
        (static_cast<long long>(new_text.size()) - static_cast<long long>(old_length)) * static_cast<long long>(starts.size());
    const int used_len = used_length(line);
    if (growth > 0 && !room_for_growth(used_len, room, static_cast<int>(std::min<long long>(growth, room + 1LL)))) {
        say_no_room(line);
        return kNoRoom;
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max<long long>(static_cast<long long>(line.size()) + growth, 0)));
    std::size_t done = 0;
    for (const std::size_t p : starts) {
        out.append(line, done, p - done);
        out += new_text;
        done = p + old_length;
    }
    out.append(line, std::min(done, line.size()), std::string::npos);
    line = std::move(out);
    return kReplaced;
}

int CALCULATE_LOCATION_SUBSTRING(std::string_view s, int i1, int i2, std::string_view sub) {
    const int m = static_cast<int>(sub.size());
    const int w = i2 - i1 + 1;
    if (m < 1 || w < m) return 0;
    const std::string piece_text = piece(s, i1, i2);
    int count = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = piece_text.find(sub, from);
        if (found == std::string::npos) break;
        ++count;
        from = found + static_cast<std::size_t>(m);
        // No room for another match after this one.
        if (static_cast<int>(found) + 1 > w - 2 * m + 1) break;
    }
    return count;
}

int INDEX_L(std::string_view array, int window, int start, std::string_view pattern) {
    const int m = static_cast<int>(pattern.size());
    if (m == 0) return start;
    const int last = start + std::max(window - m, 0);
    for (int p = start; p <= last; ++p) {
        bool all = true;
        for (int k = 0; k < m && all; ++k) all = at(array, p + k) == pattern[static_cast<std::size_t>(k)];
        if (all) return p;
    }
    return 0;
}

int INDEX_WEXO(std::string_view text, int window, int start, std::string_view pattern) {
    return INDEX_L(text, window, start, pattern);
}

void SUBSTR_L(std::string_view source, int i, int count, std::string& target, int j) {
    if (count <= 0) return;
    pad_to(target, j + count - 1);
    for (int k = 0; k < count; ++k) target[static_cast<std::size_t>(j - 1 + k)] = at(source, i + k);
}

void SHFTR_L(std::string& array, int n, int i, int k) {
    pad_to(array, n);
    for (int p = n; p >= i + k; --p) array[static_cast<std::size_t>(p - 1)] = array[static_cast<std::size_t>(p - k - 1)];
    for (int p = i; p <= std::min(i + k - 1, n); ++p) array[static_cast<std::size_t>(p - 1)] = ' ';
}

void SHFTL_L(std::string& array, int n, int i, int k) {
    pad_to(array, n);
    for (int p = i; p <= n - k; ++p) array[static_cast<std::size_t>(p - 1)] = array[static_cast<std::size_t>(p + k - 1)];
    for (int p = std::max(n - k + 1, 1); p <= n; ++p) array[static_cast<std::size_t>(p - 1)] = ' ';
}

int RSHBLN_L(std::string_view array, int n, int k) {
    for (int p = n - k + 1; p <= n; ++p)
        if (at(array, p) != ' ') return 0;
    return 1;
}

SymbolSearch RSHSYM_L(std::string_view text, int i1, int i2, std::string_view set, int j1, int j2) {
    for (int i = i1; i <= i2; ++i) {
        const char c = at(text, i);
        for (int j = j1; j <= j2; ++j)
            if (at(set, j) == c) return {i, j, 1};
    }
    return {i1, j1, 0};
}

std::string APLCAR(std::string_view array, int i) { return std::string("   ") + at(array, i); }

int RPLGFT(std::string& array, int array_length, std::string_view new_text, std::string_view old_text, int& i1, int i2) {
    const int p = INDEX_L(array, i2 - i1 + 1, i1, old_text);
    if (p == 0 || p < i1 || p > i2) return kNotFound;
    const int n = static_cast<int>(new_text.size());
    const int o = static_cast<int>(old_text.size());
    const int growth = n - o;
    if (growth < 0) {
        SHFTL_L(array, array_length, p + n, -growth);
    } else if (growth > 0) {
        if (RSHBLN_L(array, array_length, growth) == 0) return kNoRoom;
        SHFTR_L(array, array_length, p + o, growth);
    }
    SUBSTR_L(new_text, 1, n, array, p);
    i1 = p + n;
    return kReplaced;
}

void SSORT(std::span<int> a, int n) {
    // Neighbour exchanges keep equal elements in order; a stable sort gives
    // the same result without the quadratic passes.
    n = std::min<int>(n, static_cast<int>(a.size()));
    if (n > 1) std::stable_sort(a.begin(), a.begin() + n);
}

}  // namespace quillary::text
