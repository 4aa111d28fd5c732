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

std::string address_file_name(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] == '%' && i + 2 < address.size()) {
            const int high = hex_value(address[i + 1]);
            const int low = hex_value(address[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += address[i];
    }
    return out;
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

bool unsafe_linked_name(std::string_view name) {
    return name.find("..") != std::string_view::npos || name.find_first_of("\"'") != std::string_view::npos;
}

}  // namespace quillary::text
