// Escaping of names written into pages.
#include "html/escape.hpp"

namespace quillary::html {

std::string url_text(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::string_view("-_.!$()*+,;=:@/").find(ch) != std::string_view::npos;
        if (keep) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string outline_address(std::string_view name) {
    std::string out;
    append_outline_address(out, name);
    return out;
}

void append_outline_address(std::string& out, std::string_view name) {
    for (std::size_t from = 0;;) {
        const std::size_t quote = name.find('"', from);
        out.append(name.substr(from, quote == std::string_view::npos ? quote : quote - from));
        if (quote == std::string_view::npos) return;
        out += "%22";
        from = quote + 1;
    }
}

std::string shown_text(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

bool unsafe_linked_name(std::string_view name) {
    return name.find("..") != std::string_view::npos || name.find_first_of("\"'") != std::string_view::npos;
}

}  // namespace quillary::html
