#include "tools/companions/page_links.hpp"

#include <map>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "tools/companions/book_check.hpp"
#include "tools/companions/common.hpp"
#include "text/escape.hpp"
#include "tools/companions/pdf_outline.hpp"

namespace quillary::companions {

using namespace quillary::literals;

namespace {

// Whether a link's file part names a book a DjVu outline leads into by
// page: the book itself ("") or a DjVu book beside it.
bool book_by_page(std::string_view file) {
    if (file.empty()) return true;
    if (file.size() < 5) return false;
    std::string suffix(file.substr(file.size() - 5));
    for (char& c : suffix) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return suffix == ".djvu";
}

void collect(const std::vector<OutlineEntry>& entries, std::vector<PageLink>& out) {
    for (const OutlineEntry& e : entries) {
        const std::size_t hash = e.link.find('#');
        // A web address keeps its own "#" part.
        if (hash != std::string::npos && !text::is_web_address(e.link) && e.link.find("://") == std::string::npos &&
            book_by_page(std::string_view(e.link).substr(0, hash))) {
            std::string field = e.link.substr(hash + 1);
            field.erase(0, field.find_first_not_of(' '));
            field.erase(field.find_last_not_of(' ') + 1);
            // A page's name ("#intro") is DjVu's own: no page field.
            const PageField read = read_page_field(field);
            if (read.kind == PageField::Kind::page)
                out.push_back({e.title, e.link.substr(0, hash), read.page, read.page == kPastEveryBook ? field : ""});
            else if (read.kind == PageField::Kind::not_a_page)
                out.push_back({e.title, e.link.substr(0, hash), 0, field, true});
        }
        collect(e.children, out);
    }
}

void collect(const std::vector<TextItem>& items, std::vector<PageLink>& out) {
    for (const TextItem& item : items) {
        if (item.has_no_page) {
            const std::string file = item.action == TextItem::Action::go_to_file ? item.target : "";
            out.push_back({item.title, file, 0, item.no_page, true});
        }
        if (item.page > 0 && item.action == TextItem::Action::none) out.push_back({item.title, "", item.page, item.long_page});
        if (item.page > 0 && item.action == TextItem::Action::go_to_file)
            out.push_back({item.title, item.target, item.page, item.long_page});
        collect(item.children, out);
    }
}

}  // namespace

std::string page_text(const PageLink& link) { return link.written.empty() ? std::to_string(link.page) : link.written; }

std::vector<PageLink> page_links(const std::vector<OutlineEntry>& entries) {
    std::vector<PageLink> out;
    collect(entries, out);
    return out;
}

std::vector<PageLink> page_links(const std::vector<TextItem>& items) {
    std::vector<PageLink> out;
    collect(items, out);
    return out;
}

NoPageLinks links_to_no_page(const std::vector<PageLink>& links) {
    NoPageLinks found;
    for (const PageLink& link : links)
        if (link.no_page && found.count++ == 0) found.first = link;
    return found;
}

std::string no_page_text(std::string_view outline, const NoPageLinks& found) {
    return std::string(outline) + std::string(": закладок, ведущих не на страницу книги: "_w) +
           std::to_string(found.count) + std::string("; первая из них - \""_w) + found.first.title +
           std::string("\", стр. \""_w) + found.first.written + "\"";
}

PagesPastEnd pages_past_end(const std::vector<PageLink>& links,
                            const std::function<std::optional<int>(const std::string& file)>& pages_of) {
    PagesPastEnd past;
    std::map<std::string, std::optional<int>> known;
    for (const PageLink& link : links) {
        if (link.no_page) continue;
        auto found = known.find(link.file);
        if (found == known.end()) found = known.emplace(link.file, pages_of(link.file)).first;
        if (!found->second || link.page <= *found->second) continue;
        if (past.count++ == 0) {
            past.first = link;
            past.pages = *found->second;
        }
    }
    return past;
}

std::string pages_past_end_text(std::string_view outline, const PagesPastEnd& past) {
    return std::string(outline) + std::string(": закладок, ведущих за конец книги: "_w) + std::to_string(past.count) +
           std::string("; первая из них - \""_w) + past.first.title + std::string("\", стр. "_w) +
           page_text(past.first) + std::string(", а в "_w) + past.book + std::string(" страниц: "_w) +
           std::to_string(past.pages);
}

PagesPastEnd book_links_past_end(BookKind kind, const std::string& book, const std::vector<PageLink>& links,
                                 const std::string& djvused, std::optional<int> book_pages) {
    std::map<std::string, std::string> paths;
    PagesPastEnd past = pages_past_end(links, [&](const std::string& file) -> std::optional<int> {
        const std::string path = file.empty() ? book : beside(book, file);
        paths[file] = path;
        if (file.empty() && book_pages) return book_pages;
        if (!platform::is_regular_file(path)) return std::nullopt;
        const BookCheck counted = companions::book_pages(kind, path, djvused);
        if (counted.verdict != BookVerdict::whole) return std::nullopt;
        return counted.pages;
    });
    if (past.count != 0) past.book = paths[past.first.file];
    return past;
}

}  // namespace quillary::companions
