#include "tools/companions/outline_htm.hpp"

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
    static const struct {
        std::string_view entity;
        char ch;
    } kEntities[] = {{"&nbsp;", ' '}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool done = false;
        if (text[i] == '&') {
            for (const auto& e : kEntities) {
                if (text.substr(i, e.entity.size()) == e.entity) {
                    out += e.ch;
                    i += e.entity.size();
                    done = true;
                    break;
                }
            }
        }
        if (!done) out += text[i++];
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
