#include "editor/views.hpp"

#include <algorithm>

#include "contents/words.hpp"
#include "editor/common.hpp"
#include "editor/session.hpp"
#include "html/pages.hpp"
#include "params/page_mapping.hpp"
#include "params/valid_characters.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/cyrillic.hpp"

namespace quillary::editor {

using namespace detail;

namespace {

constexpr int kFirstDisputed = text::kLightGreenOnLightRedHigh;
constexpr int kExplanation = text::kBlackOnWhite;
constexpr int kNotice = text::kWhiteOnLightRed;
constexpr int kNormalLine = text::kLightRedOnLightGreen;
constexpr int kAsciiMessage = text::kLightRedOnYellow;

void show_cut(const std::string& line) { text::TYPE_OEM(line, 78); }

void show_full(const std::string& line) { text::say_wrapped(line, text::used_length(line)); }

// The 47 characters that are never unusual: digits, punctuation, the
// letter marks L and R (every letter has become one of them), line ends,
// apostrophe, slash, quotation mark and tabulator.
constexpr std::string_view kAllowed =
    "1234567890`~@#\xB9$%^&*()_-+=\\|[{]};:,<.>?LR\n\r'/\"\t";
// Typographic characters that pass: euro, en and em dash, quotation marks.
constexpr std::string_view kTolerated = "\x88\x96\x97\x93\x92\x94";

}  // namespace

void COPY_TEXT_CONT1(const std::vector<std::string>& records, Lines& src) {
    for (const std::string& r : records) {
        std::string line = r;
        if (contents::REMOVE_LEADER_BLANK(line) == 0) continue;
        line.resize(static_cast<std::size_t>(text::used_length(line)));
        // The command is put into force here; the line stays in the text, so
        // that later runs read it too.
        if (holds(line, "// valid characters around the page number"))
            params::VALID_CHARACTERS_AROUND_THE_PAGE_NUMBER(line);
        src.push_back(std::move(line));
    }
}

void DISPLAY_OF_TEXT_CONTENT(const Lines& out, const Lines& src, int nb, int k, int m) {
    text::say_wrapped(std::string(78, ' '), 78);
    colour(kAnswerColour);
    for (int r = std::max(k - 4, 1); r <= k - 1; ++r) show_cut(row_of(out, r));
    colour(kFirstDisputed);
    show_cut(row_of(out, k));
    colour(kAnswerColour);
    for (int r = m + 1; r <= std::min(m + 5, nb); ++r) show_full(row_of(src, r));
    colour(kExplanation);
    text::say_wrapped("Выше представлен фрагмент текста оглавления из 10 строк.   "_w);
    text::say_wrapped("Учитывайте этот контекст при принятии решений !!! "_w);
    colour(kNotice);
    text::say_wrapped("   Первая СПОРНАЯ СТРОКА подсвечена КРАСНЫМ фоном.   "_w);
}

void DISPLAY_OF_TEXT_NOSP(const Lines& out, const Lines& src, int nb, int k, int m, int j) {
    text::say_empty();
    // The first accepted line has no line before it.
    if (k >= 2) show_cut(row_of(out, k - 1));
    colour(kFirstDisputed);
    show_cut(row_of(out, k));
    colour(kAnswerColour);
    for (int r = m + 1; r <= std::min(m + j, nb); ++r) show_full(row_of(src, r));
    colour(kNormalLine);
    show_full(row_of(src, m + j + 1));
    colour(kExplanation);
    text::say_wrapped("Выше представлен фрагмент спорных строк. Желтый текст на ЧЕРНОМ фоне    "_w);
    colour(kFirstDisputed);
    text::say_wrapped("   Первая СПОРНАЯ СТРОКА Зеленый текст на КРАСНЫМ фону.   "_w);
    colour(kNormalLine);
    text::say_wrapped("   Первая НОРМАЛЬНАЯ СТРОКА красный текст на ЗЕЛЕНОМ фоне.   "_w);
    colour(kBoxColour);
}

int CALCULATE_NO(std::string& str, int n) {
    n = std::min(n, static_cast<int>(str.size()));
    if (n <= 0) return 0;
    const std::string blanks(kAllowed.size(), ' ');
    text::TRANSF(str, n, blanks, kAllowed, static_cast<int>(kAllowed.size()));
    int no = 0;
    for (int p = 0; p < n; ++p) {
        const char c = str[static_cast<std::size_t>(p)];
        if (c != ' ' && kTolerated.find(c) == std::string_view::npos) ++no;
    }
    return no;
}

int VERIFY_ASCII(std::string_view str, int n) {
    n = std::min(n, static_cast<int>(str.size()));
    if (n <= 0) return 0;
    std::string work(str.substr(0, static_cast<std::size_t>(n)));
    text::BIG_TO_SMALL(work, n);
    text::LR_SMALL_TXT(work, n);
    const int no = CALCULATE_NO(work, n);
    if (no == 0) return 0;
    colour(kNoticeColour);
    text::say_wrapped(str, n);
    colour(kAsciiMessage);
    text::say_wrapped(" В данной строке обнаружены не символы кода ASCII"_w);
    record({"NO=", text::num(no)});
    text::say_wrapped(" NO - это ориентировочное число символов не кода ASCII в данной строке"_w);
    record({" "});
    text::say_wrapped("Ниже нумерация байтов в строке:"_w);
    html::PRINT_NUMBER_COLUMN();
    colour(kNormalLine);
    text::print_line(std::string_view(work).substr(0, static_cast<std::size_t>(std::min(n, 72))));
    colour(kAsciiMessage);
    text::say_wrapped("На зеленом фоне помечены байты, где размещены не символы кода ASCII"_w);
    colour(kNoticeColour);
    record({" "});
    return no;
}

}  // namespace quillary::editor
