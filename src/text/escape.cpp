// Escaping of names written into pages.
#include "text/escape.hpp"

#include <algorithm>

namespace quillary::text {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void append_escape(std::string& out, char ch) {
    const auto c = static_cast<unsigned char>(ch);
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A text with "&", "<", ">" (and the double quote when `quote_too`) as
// character references.
std::string with_references(std::string_view name, bool quote_too) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"':
                if (quote_too) out += "&quot;";
                else out += c;
                break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string url_text(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::string_view("-_.!$()*+,;=:@/").find(ch) != std::string_view::npos;
        if (keep) out += ch;
        else append_escape(out, ch);
    }
    return out;
}

std::string contents_line_address(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        if (std::string_view("\"'<>&#?%~,").find(c) != std::string_view::npos) append_escape(out, c);
        else out += c;
    }
    return out;
}

namespace {

// The byte that a %XX escape at `at` stands for, -1 when none stands there.
int escaped_byte(std::string_view address, std::size_t at) {
    if (address[at] != '%' || at + 2 >= address.size()) return -1;
    const int high = hex_value(address[at + 1]);
    const int low = hex_value(address[at + 2]);
    return high >= 0 && low >= 0 ? high * 16 + low : -1;
}

bool control_byte(int byte) { return (byte >= 0 && byte < 32) || byte == 127; }

}  // namespace

std::string address_file_name(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        const int byte = escaped_byte(address, i);
        if (byte >= 0 && !control_byte(byte)) {
            out += static_cast<char>(byte);
            i += 2;
            continue;
        }
        out += address[i];
    }
    return out;
}

std::string_view escaped_control_byte(std::string_view address) {
    for (std::size_t p = address.find('%'); p != std::string_view::npos; p = address.find('%', p + 1))
        if (control_byte(escaped_byte(address, p))) return address.substr(p, 3);
    return {};
}

std::string outline_address(std::string_view name) {
    std::string out;
    append_outline_address(out, name);
    return out;
}

void append_outline_address(std::string& out, std::string_view name) {
    // One pass over the name, copying the runs between the escaped bytes
    // whole: job 3 writes a name for each page item.
    const auto special = [](char c) { return c == '"' || c == '%' || c == '#'; };
    auto from = name.begin();
    for (auto at = std::find_if(from, name.end(), special); at != name.end(); at = std::find_if(from, name.end(), special)) {
        out.append(from, at);
        append_escape(out, *at);
        from = at + 1;
    }
    out.append(from, name.end());
}

std::string shown_text(std::string_view name) { return with_references(name, true); }

std::string book_list_shown_text(std::string_view name) { return with_references(name, false); }

namespace {

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool word_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The page generator carries a line's blanks and tabs as "~".
bool blank(char c) { return c == ' ' || c == '\t' || c == '~'; }

// The attribute whose "=" stands at `equals`, if "href" is its name.
LinkSearch attribute_at(std::string_view line, std::size_t equals) {
    LinkSearch none;
    std::size_t name_end = equals;
    while (name_end > 0 && blank(line[name_end - 1])) --name_end;
    if (name_end < 4) return none;
    const std::size_t start = name_end - 4;
    for (std::size_t k = 0; k < 4; ++k)
        if (lower_ascii(line[start + k]) != "href"[k]) return none;
    if (start > 0 && word_character(line[start - 1])) return none;
    std::size_t v = equals + 1;
    while (v < line.size() && blank(line[v])) ++v;
    if (v >= line.size()) return none;
    LinkSearch found{true, {}};
    LinkAttribute& a = found.attribute;
    a.start = start;
    if (line[v] == '\'' || line[v] == '"') {
        const std::size_t close = line.find(line[v], v + 1);
        a.address_start = v + 1;
        a.address_end = close == std::string_view::npos ? line.size() : close;
        a.end = close == std::string_view::npos ? line.size() : close + 1;
        return found;
    }
    std::size_t e = v;
    while (e < line.size() && !blank(line[e]) && line[e] != '>') ++e;
    a.address_start = v;
    a.address_end = e;
    a.end = e;
    return found;
}

}  // namespace

LinkSearch find_link_attribute(std::string_view line, std::size_t from) {
    for (std::size_t e = line.find('=', from); e != std::string_view::npos; e = line.find('=', e + 1)) {
        LinkSearch s = attribute_at(line, e);
        if (s.found && s.attribute.start >= from) return s;
    }
    return {};
}

bool holds_link_attribute(std::string_view line) { return find_link_attribute(line).found; }

bool is_web_address(std::string_view address) {
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (address.size() < scheme.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < scheme.size() && same; ++k) same = lower_ascii(address[k]) == scheme[k];
        if (same) return true;
    }
    return false;
}

bool is_markup_line(std::string_view line) {
    for (const std::string_view mark : {"<h", "</h", "<H", "</H"})
        if (line.find(mark) != std::string_view::npos) return true;
    return holds_link_attribute(line);
}

std::size_t markup_tag_at(std::string_view text, std::size_t at) {
    static constexpr std::string_view kTags[] = {"<b>", "</b>", "<i>", "</i>", "<br>"};
    for (const std::string_view tag : kTags) {
        if (text.size() - std::min(at, text.size()) < tag.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < tag.size() && same; ++k) {
            const char c = text[at + k];
            same = c == tag[k] || (c >= 'A' && c <= 'Z' && c - 'A' + 'a' == tag[k]);
        }
        if (same) return tag.size();
    }
    return 0;
}

bool holds_markup_tag(std::string_view line) {
    for (std::size_t p = line.find('<'); p != std::string_view::npos; p = line.find('<', p + 1))
        if (markup_tag_at(line, p) != 0) return true;
    return false;
}

namespace {

// Calls `text_angle(p)` for each "<" and ">" of the piece that is text, in
// order, until it returns false. Each of the two is looked for with memchr,
// the next one kept until it is passed: a piece without either costs one
// vector scan for each, where a search for both at once tests every byte.
template <class Visit>
void visit_text_angles(std::string_view piece, Visit text_angle) {
    std::size_t lt = piece.find('<');
    std::size_t gt = piece.find('>');
    for (std::size_t p = std::min(lt, gt); p != std::string_view::npos; p = std::min(lt, gt)) {
        const std::size_t tag = piece[p] == '<' ? markup_tag_at(piece, p) : 0;
        if (tag == 0 && !text_angle(p)) return;
        const std::size_t next = p + std::max<std::size_t>(tag, 1);
        if (lt < next) lt = piece.find('<', next);
        if (gt < next) gt = piece.find('>', next);
    }
}

}  // namespace

std::size_t first_text_angle(std::string_view line, char angle) {
    std::size_t found = std::string_view::npos;
    if (is_markup_line(line)) return found;
    visit_text_angles(line, [&](std::size_t p) {
        if (line[p] != angle) return true;
        found = p;
        return false;
    });
    return found;
}

bool holds_text_angle(std::string_view line) {
    return first_text_angle(line, '<') != std::string_view::npos ||
           first_text_angle(line, '>') != std::string_view::npos;
}

void append_text_angles_escaped(std::string& out, std::string_view piece) {
    std::size_t from = 0;
    visit_text_angles(piece, [&](std::size_t p) {
        out.append(piece.substr(from, p - from));
        out += piece[p] == '<' ? "&lt;" : "&gt;";
        from = p + 1;
        return true;
    });
    out.append(piece.substr(from));
}

std::string text_angles_escaped(std::string_view piece) {
    std::string out;
    out.reserve(piece.size());
    append_text_angles_escaped(out, piece);
    return out;
}

bool holds_angle(std::string_view text) {
    return text.find('<') != std::string_view::npos || text.find('>') != std::string_view::npos;
}

bool unsafe_linked_name(std::string_view name) {
    return name.find("..") != std::string_view::npos || name.find_first_of("\"'") != std::string_view::npos;
}

}  // namespace quillary::text
