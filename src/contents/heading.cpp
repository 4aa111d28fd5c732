// Heading rewrite: a rank heading loses the block marker typed in front of
// it and shows its title in bold, followed by its page part; a plain or
// numbered line loses a first word that begins with "*".
#include "contents/heading.hpp"

#include "contents/run.hpp"
#include "contents/book_link.hpp"
#include "text/buffer.hpp"
#include "text/numbers.hpp"

namespace quillary::contents {

using namespace quillary::literals;

namespace {

constexpr std::array<std::string_view, 20> kBraces = {
    "{_Ч"_w, "{_Т"_w, "{_С"_w, "{_Г"_w, "{_П"_w, "{_1", "{_2", "{_3", "{_4", "{_5",
    "}_Т"_w, "}_Ч"_w, "}_С"_w, "}_Г"_w, "}_П"_w, "}_1", "}_2", "}_3", "}_4", "}_5"};
constexpr std::array<std::string_view, 10> kClosingBraces = {"}_Т"_w, "}_Ч"_w, "}_С"_w, "}_Г"_w, "}_П"_w,
                                                             "}_1",   "}_2",   "}_3",   "}_4",   "}_5"};
constexpr std::array<std::string_view, 4> kBlockEndWords = {"БЛОК_ЕЧ"_w, "БЛОК_ЕТ"_w, "БЛОК_ЕГ"_w, "БЛОК_ЕС"_w};
constexpr std::array<std::string_view, 4> kBlockWords = {"БЛОК_Ч"_w, "БЛОК_Т"_w, "БЛОК_Г"_w, "БЛОК_С"_w};

// Characters i to j of the line, "" when j < i.
std::string part(std::string_view line, int i, int j) { return j < i ? std::string() : text::piece(line, i, j); }

}  // namespace

void rewrite_heading(std::string& line, const StoredLine& stored) {
    if (!is_rank_heading(stored.structure_code)) return;
    const int L = text::used_length(line);
    const std::string W = padded_word(stored.words[0]);
    const int m3 = position_sum(W, kBraces);
    const int m7 = position_sum(W, kBlockEndWords);
    const int m6 = position_sum(W, kBlockWords);
    const int mc = position_sum(W, kClosingBraces);
    const int s = m3 != 0 ? m3 + 3 : m7 != 0 ? m7 + 7 : m6 != 0 ? m6 + 6 : 1;

    int c0 = stored.last_word_digit_column != 0 ? stored.last_word_digit_column : L;
    if (c0 < 1) c0 = 1;
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(line, c0, L);

    std::string rewritten;
    if (m7 == 0 && !runs.empty() && is_page_number(line, runs)) {
        const int e = runs.back().last;
        int q = runs.back().first;
        if (book_volumes() != 0) {
            // The page part begins with the volume tag before the last comma;
            // a heading without one keeps its title in bold all the same, and
            // its page number is reported as one without a volume.
            const std::size_t comma = line.rfind(',', static_cast<std::size_t>(L));
            if (comma != std::string::npos) {
                const std::size_t blank = std::string_view(line).substr(0, comma).rfind(' ');
                q = blank != std::string::npos ? static_cast<int>(blank) + 2 : 1;
            }
        }
        if (mc != 0)
            rewritten = part(line, s, q - 1) + " " + part(line, q, e);
        else
            rewritten = "<b>" + part(line, s, q - 1) + "</b> " + part(line, q, e);
    } else if (m7 == 0) {
        rewritten = "<b>" + part(line, s, L) + "</b>";
    } else {
        // A block end word: the text after it; nothing when none follows.
        rewritten = s < L ? part(line, s, L) : std::string();
    }
    line = std::move(rewritten);
}

void remove_star_word(std::string& line, const StoredLine& stored) {
    if (stored.structure_code <= 0) return;
    const std::string& first = stored.words[0];
    if (text::at(first, 1) != '*') return;
    const std::string_view word = text::used(first);
    const std::size_t p = line.find(word);
    if (p == std::string::npos) return;
    line.erase(0, p + word.size());
}

}  // namespace quillary::contents
