// Cyrillic file names: letter kinds, letter maps, transliteration, case.
#include "text/cyrillic.hpp"

#include <array>

#include "platform/input.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::text {
namespace {

constexpr std::string_view kLowerLetters = "qwertyuiopasdfghjklzxcvbnmёйцукенгшщзхъфывапролджэячсмитьбю"_w;
constexpr std::string_view kUpperLetters = "QWERTYUIOPASDFGHJKLZXCVBNMЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ"_w;
constexpr std::string_view kLetterMap = "LLLLLLLLLLLLLLLLLLLLLLLLLLRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR";
static_assert(kLowerLetters.size() == 59 && kUpperLetters.size() == 59 && kLetterMap.size() == 59);

constexpr std::string_view kCyrillic66 =
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"_w;
// Two characters a letter: a one-letter replacement is followed by ".".
constexpr std::string_view kTranslit =
    "A.B.V.G.D.E.JOZHZ.I.JIK.L.M.N.O.P.R.S.T.U.F.KHC.CHSHW.X.Y.Q.EHJUJA"
    "a.b.v.g.d.e.jozhz.i.jik.l.m.n.o.p.r.s.t.u.f.khc.chshw.x.y.q.ehjuja";
static_assert(kCyrillic66.size() == 66 && kTranslit.size() == 132);

// Replacement lengths: 2 at Ё, Ж, Й, Х, Ч, Ш, Э, Ю, Я in both cases.
constexpr std::array<int, 66> make_lengths() {
    std::array<int, 66> lengths{};
    for (int& l : lengths) l = 1;
    for (int place : {7, 8, 11, 23, 25, 26, 31, 32, 33}) {
        lengths[static_cast<std::size_t>(place - 1)] = 2;
        lengths[static_cast<std::size_t>(place - 1 + 33)] = 2;
    }
    return lengths;
}
constexpr std::array<int, 66> kTranslitLength = make_lengths();

// The case folding as a byte table, made at compile time as TRANSF would make
// it (the first equal entry decides): the keyword search folds every line it
// reads, so no table is built per call.
using CaseTable = std::array<unsigned char, 256>;
constexpr CaseTable make_case_table(std::string_view from, std::string_view to) {
    CaseTable table{};
    for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<unsigned char>(b);
    for (std::size_t j = from.size(); j-- > 0;) table[static_cast<unsigned char>(from[j])] = static_cast<unsigned char>(to[j]);
    return table;
}
constexpr CaseTable kToLower = make_case_table(kUpperLetters, kLowerLetters);
constexpr CaseTable kToUpper = make_case_table(kLowerLetters, kUpperLetters);

void fold(std::string& s, int n, const CaseTable& table) {
    if (n <= 0) return;
    pad_to(s, n);
    for (int i = 0; i < n; ++i) {
        char& c = s[static_cast<std::size_t>(i)];
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    }
}

}  // namespace

void BIG_TO_SMALL(std::string& s, int n) { fold(s, n, kToLower); }

void SMALL_TO_BIG(std::string& s, int n) { fold(s, n, kToUpper); }

void LR_SMALL_TXT(std::string& s, int n) { TRANSF(s, n, kLetterMap, kLowerLetters, 59); }

int CYRILLIC_LATIN_MIXTURE(std::string_view text, int n, int ask) {
    if (n < 0) n = 0;
    std::string copy = piece(text, 1, n);
    BIG_TO_SMALL(copy, n);
    int latin = 0, cyrillic = 0;
    for (char c : copy) {
        const std::size_t place = kLowerLetters.find(c);
        if (place == std::string_view::npos) continue;
        if (place < 26) ++latin;
        else ++cyrillic;
    }
    int kind = 0;
    if (latin > 0 && cyrillic > 0) kind = 3;
    else if (cyrillic > 0) kind = 2;
    else if (latin > 0) kind = 1;
    if (ask == 0 || kind != 3) return kind;

    TYPE_OEM("Буквы в смешанной кодировке: L - латынь, R - кириллица"_w, 78);
    TYPE_OEM(text, n);
    LR_SMALL_TXT(copy, n);
    print_line(copy);
    print_straight(" Latin letters=" + num(latin));
    print_straight(" Letters to Russian=" + num(cyrillic));
    for (;;) {
        TYPE_OEM("Примите решение, введите одну из букв: L - латынь, R - кириллица"_w, 78);
        const std::string answer = platform::read_console_line("выбор алфавита (L/R)"_w);
        const char c = answer.empty() ? ' ' : answer.front();
        if (c == 'L' || c == 'l') return 1;
        if (c == 'R' || c == 'r') return 2;
    }
}

std::string TRANSLIT_EUROTEX_92(std::string_view input, int n) {
    std::string out;
    const std::string source = piece(input, 1, n);
    out.reserve(source.size() * 2);
    for (char c : source) {
        const std::size_t place = kCyrillic66.find(c);
        if (place == std::string_view::npos) {
            out += c;
        } else {
            out.append(kTranslit.substr(place * 2, static_cast<std::size_t>(kTranslitLength[place])));
        }
    }
    out.resize(static_cast<std::size_t>(used_length(out)));
    return out;
}

}  // namespace quillary::text
