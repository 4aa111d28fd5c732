#include "tools/companions/djvu_outline.hpp"

#include <cctype>
#include <stdexcept>

namespace quillary::companions {
namespace {

// A reader of djvused's S-expressions that emits outline entries as it goes,
// without building a tree.
class Reader {
public:
    Reader(std::string_view text, const PageNames& pages) : s_(text), pages_(pages) {}

    std::vector<BookmarkLine> outline() {
        std::vector<BookmarkLine> out;
        skip_blanks();
        if (i_ >= s_.size()) return out;
        expect('(');
        if (symbol() != "bookmarks") throw std::runtime_error("the outline does not begin with (bookmarks");
        entries(out);
        return out;
    }

private:
    // Entries up to the ")" that closes the bookmarks list; iterative, so
    // that no nesting can exhaust the stack.
    void entries(std::vector<BookmarkLine>& out) {
        int depth = 0;  // the entries read now are children at this depth
        for (;;) {
            skip_blanks();
            if (i_ >= s_.size()) throw std::runtime_error("the outline ends inside a list");
            if (s_[i_] == ')') {
                ++i_;
                if (depth == 0) return;
                --depth;
                continue;
            }
            expect('(');
            BookmarkLine line;
            line.depth = depth < kMaxShownDepth ? depth : kMaxShownDepth;
            line.title = string();
            line.page = page_of_link(string(), pages_);
            out.push_back(std::move(line));
            ++depth;
        }
    }

    void skip_blanks() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    void expect(char c) {
        skip_blanks();
        if (i_ >= s_.size() || s_[i_] != c) throw std::runtime_error(std::string("the outline lacks '") + c + "'");
        ++i_;
    }
    std::string symbol() {
        skip_blanks();
        std::string out;
        while (i_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[i_])) && s_[i_] != '(' && s_[i_] != ')')
            out += s_[i_++];
        return out;
    }
    std::string string() {
        expect('"');
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c == '\\' && i_ < s_.size()) {
                const char e = s_[i_++];
                if (e >= '0' && e <= '7') {
                    int v = e - '0';
                    for (int k = 0; k < 2 && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '7'; ++k) v = v * 8 + (s_[i_++] - '0');
                    c = static_cast<char>(v);
                } else if (e == 'n') {
                    c = '\n';
                } else if (e == 't') {
                    c = '\t';
                } else {
                    c = e;
                }
            }
            out += c;
        }
        if (i_ >= s_.size()) throw std::runtime_error("the outline ends inside a string");
        ++i_;
        return out;
    }

    std::string_view s_;
    const PageNames& pages_;
    std::size_t i_ = 0;
};

}  // namespace

int page_of_link(std::string_view link, const PageNames& pages) {
    if (link.size() <= 1 || link[0] != '#') return 0;
    bool digits = link.size() < 10;
    for (std::size_t k = 1; k < link.size(); ++k) digits = digits && std::isdigit(static_cast<unsigned char>(link[k]));
    if (digits) return std::stoi(std::string(link.substr(1)));
    const auto named = pages.find(std::string(link.substr(1)));
    return named == pages.end() ? 0 : named->second;
}

PageNames parse_page_list(std::string_view listing) {
    // Page lines read "   7 P    1234  name.djvu" with " T=title" when the
    // page has a title; other components have no number in front.
    PageNames pages;
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string_view::npos) end = listing.size();
        std::string_view line = listing.substr(start, end - start);
        start = end + 1;
        std::size_t i = line.find_first_not_of(' ');
        if (i == std::string_view::npos || !std::isdigit(static_cast<unsigned char>(line[i]))) continue;
        int number = 0;
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && number < 1000000)
            number = number * 10 + (line[i++] - '0');
        if (line.substr(i, 3) != " P ") continue;
        i = line.find_first_not_of(' ', i + 3);             // the size
        if (i == std::string_view::npos) continue;
        i = line.find(' ', i);
        if (i == std::string_view::npos) continue;
        i = line.find_first_not_of(' ', i);                  // the id
        if (i == std::string_view::npos) continue;
        std::string_view rest = line.substr(i);
        const std::size_t title = rest.find(" T=");
        const std::string_view id = rest.substr(0, title);
        pages.emplace(std::string(id), number);
        if (title != std::string_view::npos) pages.emplace(std::string(rest.substr(title + 3)), number);
    }
    return pages;
}

std::vector<BookmarkLine> parse_djvu_outline(std::string_view printed, const PageNames& pages) {
    return Reader(printed, pages).outline();
}

}  // namespace quillary::companions
