#include "tools/companions/outline_htm.hpp"

#include <algorithm>
#include <iterator>

#include "platform/codepage.hpp"
#include "text/buffer.hpp"

namespace quillary::companions {
namespace {

// Deeper nesting is kept at this level, so that no input can exhaust the
// stack of the recursive writers.
constexpr int kMaxNesting = 200;

using text::holds;

std::string trim_blanks(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return std::string(text.substr(b, e - b));
}

// Position of the first "<a" that opens an anchor tag, or npos.
std::size_t anchor_start(std::string_view record, std::size_t from) {
    for (std::size_t p = record.find("<a", from); p != std::string_view::npos; p = record.find("<a", p + 1)) {
        const char next = p + 2 < record.size() ? record[p + 2] : '\0';
        if (next == ' ' || next == '>' || next == '\t') return p;
    }
    return std::string_view::npos;
}

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The named character references of HTML whose character windows-1251
// holds, by name, with its byte.
struct NamedEntity {
    std::string_view name;
    unsigned char byte;
};
constexpr NamedEntity kNamedEntities[] = {
    {"AMP", 0x26}, {"Acy", 0xC0}, {"Bcy", 0xC1}, {"CHcy", 0xD7}, {"COPY", 0xA9}, {"CenterDot", 0xB7},
    {"CloseCurlyDoubleQuote", 0x94}, {"CloseCurlyQuote", 0x92}, {"DJcy", 0x80}, {"DScy", 0xBD}, {"DZcy", 0x8F},
    {"Dagger", 0x87}, {"Dcy", 0xC4}, {"DiacriticalGrave", 0x60}, {"Ecy", 0xDD}, {"Fcy", 0xD4}, {"GJcy", 0x81},
    {"GT", 0x3E}, {"Gcy", 0xC3}, {"HARDcy", 0xDA}, {"Hat", 0x5E}, {"IEcy", 0xC5}, {"IOcy", 0xA8}, {"Icy", 0xC8},
    {"Iukcy", 0xB2}, {"Jcy", 0xC9}, {"Jsercy", 0xA3}, {"Jukcy", 0xAA}, {"KHcy", 0xD5}, {"KJcy", 0x8D}, {"Kcy", 0xCA},
    {"LJcy", 0x8A}, {"LT", 0x3C}, {"Lcy", 0xCB}, {"Mcy", 0xCC}, {"NJcy", 0x8C}, {"Ncy", 0xCD},
    {"NonBreakingSpace", 0xA0}, {"Ocy", 0xCE}, {"OpenCurlyDoubleQuote", 0x93}, {"OpenCurlyQuote", 0x91},
    {"Pcy", 0xCF}, {"PlusMinus", 0xB1}, {"QUOT", 0x22}, {"REG", 0xAE}, {"Rcy", 0xD0}, {"SHCHcy", 0xD9},
    {"SHcy", 0xD8}, {"SOFTcy", 0xDC}, {"Scy", 0xD1}, {"TRADE", 0x99}, {"TSHcy", 0x8E}, {"TScy", 0xD6}, {"Tcy", 0xD2},
    {"Ubrcy", 0xA1}, {"Ucy", 0xD3}, {"UnderBar", 0x5F}, {"Vcy", 0xC2}, {"VerticalLine", 0x7C}, {"YAcy", 0xDF},
    {"YIcy", 0xAF}, {"YUcy", 0xDE}, {"Ycy", 0xDB}, {"ZHcy", 0xC6}, {"Zcy", 0xC7}, {"acy", 0xE0}, {"amp", 0x26},
    {"apos", 0x27}, {"ast", 0x2A}, {"bcy", 0xE1}, {"bdquo", 0x84}, {"brvbar", 0xA6}, {"bsol", 0x5C}, {"bull", 0x95},
    {"bullet", 0x95}, {"centerdot", 0xB7}, {"chcy", 0xF7}, {"circledR", 0xAE}, {"colon", 0x3A}, {"comma", 0x2C},
    {"commat", 0x40}, {"copy", 0xA9}, {"curren", 0xA4}, {"dagger", 0x86}, {"dcy", 0xE4}, {"ddagger", 0x87},
    {"deg", 0xB0}, {"djcy", 0x90}, {"dollar", 0x24}, {"dscy", 0xBE}, {"dzcy", 0x9F}, {"ecy", 0xFD}, {"equals", 0x3D},
    {"euro", 0x88}, {"excl", 0x21}, {"fcy", 0xF4}, {"gcy", 0xE3}, {"gjcy", 0x83}, {"grave", 0x60}, {"gt", 0x3E},
    {"hardcy", 0xFA}, {"hellip", 0x85}, {"icy", 0xE8}, {"iecy", 0xE5}, {"iocy", 0xB8}, {"iukcy", 0xB3},
    {"jcy", 0xE9}, {"jsercy", 0xBC}, {"jukcy", 0xBA}, {"kcy", 0xEA}, {"khcy", 0xF5}, {"kjcy", 0x9D}, {"laquo", 0xAB},
    {"lbrace", 0x7B}, {"lbrack", 0x5B}, {"lcub", 0x7B}, {"lcy", 0xEB}, {"ldquo", 0x93}, {"ldquor", 0x84},
    {"ljcy", 0x9A}, {"lowbar", 0x5F}, {"lpar", 0x28}, {"lsaquo", 0x8B}, {"lsqb", 0x5B}, {"lsquo", 0x91},
    {"lsquor", 0x82}, {"lt", 0x3C}, {"mcy", 0xEC}, {"mdash", 0x97}, {"micro", 0xB5}, {"midast", 0x2A},
    {"middot", 0xB7}, {"mldr", 0x85}, {"nbsp", 0xA0}, {"ncy", 0xED}, {"ndash", 0x96}, {"njcy", 0x9C}, {"not", 0xAC},
    {"num", 0x23}, {"numero", 0xB9}, {"ocy", 0xEE}, {"para", 0xB6}, {"pcy", 0xEF}, {"percnt", 0x25},
    {"period", 0x2E}, {"permil", 0x89}, {"plus", 0x2B}, {"plusmn", 0xB1}, {"pm", 0xB1}, {"quest", 0x3F},
    {"quot", 0x22}, {"raquo", 0xBB}, {"rbrace", 0x7D}, {"rbrack", 0x5D}, {"rcub", 0x7D}, {"rcy", 0xF0},
    {"rdquo", 0x94}, {"rdquor", 0x94}, {"reg", 0xAE}, {"rpar", 0x29}, {"rsaquo", 0x9B}, {"rsqb", 0x5D},
    {"rsquo", 0x92}, {"rsquor", 0x92}, {"sbquo", 0x82}, {"scy", 0xF1}, {"sect", 0xA7}, {"semi", 0x3B},
    {"shchcy", 0xF9}, {"shcy", 0xF8}, {"shy", 0xAD}, {"softcy", 0xFC}, {"sol", 0x2F}, {"tcy", 0xF2}, {"trade", 0x99},
    {"tscy", 0xF6}, {"tshcy", 0x9E}, {"ubrcy", 0xA2}, {"ucy", 0xF3}, {"vcy", 0xE2}, {"verbar", 0x7C}, {"vert", 0x7C},
    {"yacy", 0xFF}, {"ycy", 0xFB}, {"yicy", 0xBF}, {"yucy", 0xFE}, {"zcy", 0xE7}, {"zhcy", 0xE6},
};

// The byte of the character reference at `at` ("&name;", "&#NNN;" or
// "&#xHH;") and its length; -1 when none stands there or its character is
// none of windows-1251 or a control character, which stays as written.
int entity_at(std::string_view text, std::size_t at, std::size_t& length) {
    const std::size_t semicolon = text.find(';', at + 1);
    if (semicolon == std::string_view::npos || semicolon - at > 40) return -1;
    const std::string_view body = text.substr(at + 1, semicolon - at - 1);
    length = semicolon - at + 1;
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 7) return -1;
        char32_t cp = 0;
        for (const char c : digits) {
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return -1;
            cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(d);
        }
        if (cp < 0x20 || cp == 0x7F) return -1;
        return platform::encode_byte(platform::kCp1251High, cp);
    }
    const auto found = std::lower_bound(std::begin(kNamedEntities), std::end(kNamedEntities), body,
                                        [](const NamedEntity& e, std::string_view name) { return e.name < name; });
    if (found == std::end(kNamedEntities) || found->name != body) return -1;
    return found->byte;
}

void append_entry(std::string& out, const OutlineEntry& entry, int depth) {
    out += std::string(static_cast<std::size_t>(depth), ' ');
    out += '(';
    out += djvused_string(platform::cp1251_to_utf8(entry.title));
    out += ' ';
    out += djvused_string(platform::cp1251_to_utf8(entry.link));
    for (const auto& child : entry.children) {
        out += "\n";
        append_entry(out, child, depth + 1);
    }
    out += ")";
}

}  // namespace

std::string decode_entities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            std::size_t length = 0;
            if (const int byte = entity_at(text, i, length); byte >= 0) {
                // A no-break space shows as a blank, a soft hyphen as nothing.
                if (byte == 0xA0) out += ' ';
                else if (byte != 0xAD) out += static_cast<char>(byte);
                i += length;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string normalise_link(std::string_view link) {
    const std::size_t hash = link.find('#');
    if (hash == std::string_view::npos) return std::string(link);
    const std::string page = trim_blanks(link.substr(hash + 1));
    if (!all_digits(page)) return std::string(link);
    const std::size_t nonzero = page.find_first_not_of('0');
    const std::string number = nonzero == std::string::npos ? "0" : page.substr(nonzero);
    return std::string(link.substr(0, hash)) + "#" + number;
}

HtmItem parse_htm_item(std::string_view record) {
    HtmItem item;
    const std::size_t li = record.find("<li>");
    const std::size_t a = anchor_start(record, li == std::string_view::npos ? 0 : li);
    if (a == std::string_view::npos) {
        // A bare "<li>" entry: the text after it up to "</li>".
        std::size_t from = li == std::string_view::npos ? 0 : li + 4;
        std::size_t to = record.find("</li>", from);
        if (to == std::string_view::npos) to = record.size();
        item.title = trim_blanks(decode_entities(record.substr(from, to - from)));
        return item;
    }
    // The tag ends at its first '">' (the closing quote of the href), else at its first '>'.
    std::size_t tag_end = record.find("\">", a);
    std::size_t title_start;
    if (tag_end != std::string_view::npos) {
        title_start = tag_end + 2;
    } else {
        tag_end = record.find('>', a);
        title_start = tag_end == std::string_view::npos ? record.size() : tag_end + 1;
    }
    const std::string_view tag = record.substr(a, (tag_end == std::string_view::npos ? record.size() : tag_end + 1) - a);
    std::size_t title_end = record.find("</a>", title_start);
    if (title_end == std::string_view::npos) title_end = record.size();
    item.title = trim_blanks(decode_entities(record.substr(title_start, title_end - title_start)));

    std::size_t href = tag.find("href=");
    if (href == std::string_view::npos) href = tag.find("HREF=");
    if (href != std::string_view::npos) {
        std::size_t v = href + 5;
        std::string_view value;
        if (v < tag.size() && (tag[v] == '"' || tag[v] == '\'')) {
            const char quote = tag[v];
            const std::size_t close = tag.find(quote, v + 1);
            value = tag.substr(v + 1, (close == std::string_view::npos ? tag.size() : close) - v - 1);
        } else {
            std::size_t end = v;
            while (end < tag.size() && tag[end] != ' ' && tag[end] != '>') ++end;
            value = tag.substr(v, end - v);
        }
        item.link = normalise_link(decode_entities(value));
    }
    return item;
}

std::vector<OutlineEntry> read_outline_htm(const std::vector<std::string>& records) {
    std::vector<OutlineEntry> top;
    // The open entries from the top down, each with the nesting it was read at.
    struct Open {
        OutlineEntry* entry;
        int depth;
    };
    std::vector<Open> open;
    int depth = 0;
    for (const auto& record : records) {
        const bool opens = holds(record, "<ul>");
        const bool closes = holds(record, "</ul>");
        if (opens || closes) {
            if (opens) ++depth;
            if (closes && depth > 0) --depth;
            continue;
        }
        if (!holds(record, "<li>")) continue;
        HtmItem item = parse_htm_item(record);
        const int level = depth < kMaxNesting ? depth : kMaxNesting;
        while (!open.empty() && open.back().depth >= level) open.pop_back();
        std::vector<OutlineEntry>& siblings = open.empty() ? top : open.back().entry->children;
        siblings.push_back(OutlineEntry{std::move(item.title), std::move(item.link), {}});
        // Pointers into the vectors stay valid: only the newest entry at each
        // level grows, and the open list is cut back before any sibling is added.
        open.push_back({&siblings.back(), level});
    }
    return top;
}

std::string djvused_string(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 4 + 2);
    out += '"';
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c >= 0x7F) {
            const char octal[4] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                   static_cast<char>('0' + (c & 7))};
            out.append(octal, 4);
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

std::string djvused_outline(const std::vector<OutlineEntry>& entries) {
    if (entries.empty()) return {};
    std::string out = "(bookmarks";
    for (const auto& e : entries) {
        out += "\n";
        append_entry(out, e, 1);
    }
    out += ")\n";
    return out;
}

}  // namespace quillary::companions
