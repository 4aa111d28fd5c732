// The key lines of a new book's parameter file, by variant.
#include "templates/parameter_lines.hpp"

#include <string>

#include "templates/settings.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::templates {

using namespace quillary::literals;

namespace {

constexpr std::array<std::string_view, kMaxVolumes> kRoman = {
    "I",  "II",  "III",  "IV", "V",  "VI",  "VII",  "VIII",  "IX",  "X",
    "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX"};

// A key line: one leading blank, then the key and its value.
std::string key(std::string_view text) { return " " + std::string(text); }

std::string right(long long value, std::size_t width) {
    std::string s = std::to_string(value);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// The first five characters of a shift text, blank-padded: the reader takes
// the number from this fixed field.
std::string shift_field(std::string_view text) {
    std::string s(text.substr(0, std::min<std::size_t>(text.size(), 5)));
    s.resize(5, ' ');
    return s;
}

std::string trimmed(std::string_view text) { return std::string(text::used(text)); }

std::string volume_name(const TemplateSettings& s, int volume) {
    const auto i = static_cast<std::size_t>(volume - 1);
    return i < s.volume_name_list.size() ? trimmed(s.volume_name_list[i]) : std::string();
}

bool multi_volume(const TemplateSettings& s) { return s.volumes > 0; }

// The lines that stand in every variant, each built once.
struct Lines {
    const TemplateSettings& s;
    std::string root;

    std::string file_name_book() const { return key("file_name_book_djvu=" + volume_name(s, 1)); }
    std::string path_cont() const { return key(PATH_CONT(root, s.book_folder)); }
    std::string path_index() const { return key(PATH_INDEX(root, s.book_folder)); }
    std::string index_charset() const { return key("index_charset=" + trimmed(s.index_charset)); }
    std::string volume_name_base() const { return key("volume_name_base=" + root); }
    std::string name_base() const { return key("name_base=" + root); }
    std::string file_name_index() const { return key("file_name_index=index_" + root + ".txt"); }
    // Fixed layout: its own text begins with the blank.
    std::string maximum_pages() const { return " the maximum number of pages=" + right(s.max_page_number, 4); }
    std::string one_volume_shift() const { return key("shift=" + shift_field(s.first_page_shift_text)); }
    std::string locate_doc() const { return key("Locate_doc=" + trimmed(s.Locate_doc)); }
    std::string format_doc() const { return key("Format_doc=" + trimmed(s.Format_doc)); }
    // Fixed layout: from column 1.
    std::string volumes() const { return "volumes=" + right(s.volumes, 2); }
    std::string volume_list() const { return key(volume_name_list_line(s)); }

    void add_bookmarks(std::vector<std::string>& out) const {
        if (s.bookmarks != 1) return;
        out.push_back(key("bookmarks=1"));
        if (s.no_catalog_link) return;
        const std::string catalog = trimmed(s.catalog_file_text);
        out.push_back(key("Link_to_Catalog=" + (catalog.empty() ? std::string("Catalog_Library.djvu") : catalog)));
    }
    void add_write_downlist(std::vector<std::string>& out) const {
        if (trimmed(s.Locate_doc).find("remoute") != std::string::npos && !s.skip_download_list)
            out.push_back(key("Write_downlist=yes"));
    }
    // Only a book whose extension is exactly ".djvu" goes without these two.
    void add_document(std::vector<std::string>& out) const {
        std::string document = s.document;
        document.resize(5, ' ');
        if (document == ".djvu") return;
        out.push_back(key("document=" + trimmed(s.document)));
        out.push_back(key("miniature_pdf=?yes Если надо, удалите знак ?"_w));
    }
    void add_spread(std::vector<std::string>& out) const {
        if (s.spread == 1) out.push_back(key("spread=yes"));
    }
    void add_two_page(std::vector<std::string>& out) const {
        if (s.two_page == 1) out.push_back(key("two_page=yes"));
    }
    void add_volume_shifts(std::vector<std::string>& out) const {
        for (int v = 1; v <= s.volumes && v <= kMaxVolumes; ++v) {
            const std::string& text = s.volume_shift_list[static_cast<std::size_t>(v - 1)];
            out.push_back(key("shift=" + std::string(kRoman[static_cast<std::size_t>(v - 1)]) + "," + shift_field(text)));
        }
    }
    void add_fixed_middle(std::vector<std::string>& out) const {
        out.push_back(maximum_pages());
        out.push_back(key("Last_number=yes"));
        out.push_back(key("// #_number=yes"));
    }
};

std::vector<std::string> latin_set(const Lines& l) {
    std::vector<std::string> out;
    out.push_back(l.file_name_book());
    out.push_back(l.path_cont());
    if (!multi_volume(l.s)) {
        out.push_back(key("index_type=set"));
        out.push_back(key("index_charset=eng"));
        out.push_back(l.volume_name_base());
        out.push_back(key("document_type=3"));
        out.push_back(key("displacement=0"));
        l.add_bookmarks(out);
        l.add_fixed_middle(out);
        out.push_back(key("image=gif"));
        out.push_back(l.one_volume_shift());
        out.push_back(l.locate_doc());
        l.add_write_downlist(out);
        out.push_back(l.format_doc());
        l.add_document(out);
        l.add_spread(out);
        l.add_two_page(out);
        return out;
    }
    l.add_spread(out);
    l.add_two_page(out);
    out.push_back(l.volumes());
    out.push_back(l.volume_list());
    out.push_back(key("index_charset=eng"));
    out.push_back(key("document_type=4"));
    out.push_back(l.volume_name_base());
    out.push_back(key("displacement=0"));
    l.add_fixed_middle(out);
    out.push_back(key("image=gif"));
    out.push_back(l.locate_doc());
    l.add_write_downlist(out);
    out.push_back(l.format_doc());
    l.add_document(out);
    l.add_volume_shifts(out);
    l.add_bookmarks(out);
    return out;
}

std::vector<std::string> cyrillic_set(const Lines& l) {
    std::vector<std::string> out;
    out.push_back(l.file_name_book());
    if (!multi_volume(l.s)) {
        out.push_back(l.path_cont());
        out.push_back(key("index_type=set"));
        out.push_back(l.index_charset());
        out.push_back(l.volume_name_base());
        out.push_back(key("document_type=3"));
        out.push_back(key("displacement=0"));
        l.add_bookmarks(out);
        l.add_fixed_middle(out);
        out.push_back(l.one_volume_shift());
        out.push_back(key("image=gif"));
        out.push_back(l.locate_doc());
        l.add_write_downlist(out);
        out.push_back(l.format_doc());
        l.add_document(out);
        l.add_spread(out);
        l.add_two_page(out);
        return out;
    }
    l.add_spread(out);
    l.add_two_page(out);
    out.push_back(l.path_cont());
    out.push_back(l.volumes());
    out.push_back(l.volume_list());
    out.push_back(l.index_charset());
    out.push_back(key("document_type=4"));
    out.push_back(l.volume_name_base());
    out.push_back(key("displacement=0"));
    l.add_bookmarks(out);
    l.add_fixed_middle(out);
    out.push_back(key("image=gif"));
    out.push_back(l.locate_doc());
    l.add_write_downlist(out);
    out.push_back(l.format_doc());
    l.add_document(out);
    l.add_volume_shifts(out);
    return out;
}

std::vector<std::string> single(const Lines& l) {
    std::vector<std::string> out;
    out.push_back(l.file_name_book());
    if (multi_volume(l.s)) {
        out.push_back(l.volumes());
        out.push_back(l.volume_list());
        l.add_volume_shifts(out);
    }
    out.push_back(l.path_cont());
    if (l.s.document_type == 2) {
        out.push_back(l.path_index());
        out.push_back(l.file_name_index());
        out.push_back(l.index_charset());
    }
    l.add_spread(out);
    l.add_two_page(out);
    out.push_back(key("displacement=0"));
    l.add_fixed_middle(out);
    out.push_back(key("image=gif"));
    if (!multi_volume(l.s)) out.push_back(l.one_volume_shift());
    out.push_back(l.name_base());
    out.push_back(key("document_type=" + std::to_string(l.s.document_type)));
    l.add_document(out);
    l.add_bookmarks(out);
    out.push_back(l.locate_doc());
    l.add_write_downlist(out);
    out.push_back(l.format_doc());
    return out;
}

std::string path_line(std::string_view key_text, std::string_view prefix, std::string_view root,
                      std::string_view book_folder) {
    std::string folder(book_folder);
    if (folder.empty() || folder.back() != '/') folder += '/';
    return std::string(key_text) + folder + std::string(root) + "/" + std::string(prefix) + std::string(root) + ".txt";
}

}  // namespace

std::string PATH_CONT(std::string_view root, std::string_view book_folder) {
    return path_line("path_cont=", "content_", root, book_folder);
}

std::string PATH_INDEX(std::string_view root, std::string_view book_folder) {
    return path_line("path_index=", "index_", root, book_folder);
}

std::string volume_name_list_line(const TemplateSettings& settings) {
    std::string line = "volume_name_list=";
    for (int v = 1; v <= settings.volumes && v <= kMaxVolumes; ++v) {
        if (v > 1) line += ',';
        line += volume_name(settings, v);
    }
    return line;
}

std::string PRINT_LIST_VOLUME_NAME(const TemplateSettings& settings) {
    const std::string line = volume_name_list_line(settings);
    text::TYPE_OEM(" ", 1);
    text::TYPE_OEM(line, static_cast<int>(line.size()));
    text::TYPE_OEM(" ", 1);
    return line;
}

std::vector<std::string> parameter_template(std::string_view root, const TemplateSettings& settings) {
    const Lines lines{settings, std::string(root)};
    if (settings.bookmark_composition != 3) return single(lines);
    if (trimmed(settings.index_charset) == "eng") return latin_set(lines);
    return cyrillic_set(lines);
}

}  // namespace quillary::templates
