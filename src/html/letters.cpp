// Letters of a per-letter subject index.
#include "html/letters.hpp"

#include <array>

#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::html {

using namespace quillary::literals;

namespace {

constexpr std::array<IndexLetter, 26> kLatin = {{
    {"a_", "A"}, {"b_", "B"}, {"c_", "C"}, {"d_", "D"}, {"e_", "E"}, {"f_", "F"}, {"g_", "G"},
    {"h_", "H"}, {"i_", "I"}, {"j_", "J"}, {"k_", "K"}, {"l_", "L"}, {"m_", "M"}, {"n_", "N"},
    {"o_", "O"}, {"p_", "P"}, {"q_", "Q"}, {"r_", "R"}, {"s_", "S"}, {"t_", "T"}, {"u_", "U"},
    {"v_", "V"}, {"w_", "W"}, {"x_", "X"}, {"y_", "Y"}, {"z_", "Z"},
}};

constexpr std::array<IndexLetter, 28> kCyrillic = {{
    {"a_", "А"_w},    {"b_", "Б"_w},  {"v_", "В"_w},  {"g_", "Г"_w},  {"d_", "Д"_w},   {"e_", "Е"_w},
    {"zh_", "Ж"_w},   {"z_", "З"_w},  {"i_", "И"_w},  {"k_", "К"_w},  {"l_", "Л"_w},   {"m_", "М"_w},
    {"n_", "Н"_w},    {"o_", "О"_w},  {"p_", "П"_w},  {"r_", "Р"_w},  {"s_", "С"_w},   {"t_", "Т"_w},
    {"u_", "У"_w},    {"f_", "Ф"_w},  {"kh_", "Х"_w}, {"c_", "Ц"_w},  {"ch_", "Ч"_w},  {"sh_", "Ш"_w},
    {"shch_", "Щ"_w}, {"eh_", "Э"_w}, {"ju_", "Ю"_w}, {"ja_", "Я"_w},
}};

}  // namespace

std::span<const IndexLetter> latin_letters() { return kLatin; }
std::span<const IndexLetter> cyrillic_letters() { return kCyrillic; }

std::string letter_name_stem(std::string_view index_page_naming, std::string_view name_base) {
    if (index_page_naming.substr(0, 5) == "Index") return "Index";
    return std::string(text::used(name_base));
}

std::string letter_text_name(const IndexLetter& letter, std::string_view stem, bool latin) {
    return std::string(letter.prefix) + std::string(stem) + (latin ? "_e.txt" : "_r.txt");
}

std::string letter_page_name(std::string_view html_file_prefix, const IndexLetter& letter, std::string_view stem,
                             bool latin) {
    return std::string(html_file_prefix) + std::string(letter.prefix) + std::string(stem) +
           (latin ? "_e.htm" : "_r.htm");
}

char B_ALPHABET(std::string_view name) {
    // The name after the last folder separator (\ too, as stored texts may hold it).
    const std::string own = platform::name_of(text::used(name));
    std::string_view stem = own;
    if (const std::size_t dot = stem.find_last_of('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
    bool latin;
    if (stem.ends_with("_e")) {
        latin = true;
    } else if (stem.ends_with("_r")) {
        latin = false;
    } else {
        return '?';
    }
    for (const IndexLetter& l : latin ? latin_letters() : cyrillic_letters())
        if (own.starts_with(l.prefix)) return l.letter[0];
    text::print_straight("Error in subprogram genaration file for EmbedBookmarks");
    text::print_straight("not found prefix name text file for litera alphabet from set a-z");
    text::print_straight("document type ?!. Gener file for EmbedBookmarks only document type 1 and 3");
    text::print_line("name=" + std::string(own));
    platform::pause(" click to exit ");
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace quillary::html
