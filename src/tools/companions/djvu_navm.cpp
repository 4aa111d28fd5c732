#include "tools/companions/djvu_navm.hpp"

#include <cstdint>
#include <stdexcept>

#include "platform/codepage.hpp"
#include "platform/process.hpp"

namespace quillary::companions {
namespace {

using namespace quillary::literals;

constexpr std::size_t kMaxLinkBytes = 0xFFFFFF;
constexpr std::uint64_t kMaxFileBytes = 0xFFFFFFFFull;

void put_be(std::string& out, std::size_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t get_be(std::string_view data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int k = 0; k < bytes; ++k) value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(k)]);
    return value;
}

// The UTF-8 size of a windows-1251 text: a letter beyond ASCII takes two or three bytes.
std::size_t utf8_size(std::string_view text) { return platform::cp1251_to_utf8(text).size(); }

void put_item(std::string& out, const OutlineEntry& entry) {
    const std::string title = platform::cp1251_to_utf8(entry.title);
    const std::string link = platform::cp1251_to_utf8(entry.link);
    if (title.size() > kMaxTitleBytes) throw DoesNotFit(title_too_long_text(entry));
    if (link.size() > kMaxLinkBytes)
        throw DoesNotFit(std::string("ссылка закладки занимает "_w) + std::to_string(link.size()) +
                         std::string(" байт, а ссылка закладки DjVu вмещает не более 16777215 байт"_w));
    // The child count goes low byte first, unlike every other number here.
    out += static_cast<char>(entry.children.size() & 0xFF);
    out += static_cast<char>((entry.children.size() >> 8) & 0xFF);
    put_be(out, title.size(), 2);
    out += title;
    put_be(out, link.size(), 3);
    out += link;
}

// A top-level chunk of the DJVM form: its id, where its header starts and
// where the next chunk starts (after the pad byte of an odd length).
struct Chunk {
    std::string_view id;
    std::size_t begin = 0;
    std::size_t data = 0;
    std::size_t size = 0;
    std::size_t end = 0;
};

std::optional<Chunk> chunk_at(std::string_view book, std::size_t at) {
    if (at + 8 > book.size()) return std::nullopt;
    Chunk c;
    c.id = book.substr(at, 4);
    c.begin = at;
    c.data = at + 8;
    c.size = get_be(book, at + 4, 4);
    if (c.size > book.size() - c.data) return std::nullopt;
    c.end = c.data + c.size + (c.size & 1);
    if (c.end > book.size()) c.end = book.size();  // a missing last pad byte
    return c;
}

}  // namespace

std::size_t count_entries(const std::vector<OutlineEntry>& entries) {
    std::size_t count = 0;
    std::vector<const std::vector<OutlineEntry>*> lists{&entries};
    while (!lists.empty()) {
        const auto* list = lists.back();
        lists.pop_back();
        count += list->size();
        for (const auto& e : *list)
            if (!e.children.empty()) lists.push_back(&e.children);
    }
    return count;
}

const OutlineEntry* first_title_too_long(const std::vector<OutlineEntry>& entries) {
    // Depth first without recursion, as the chunk is laid out.
    std::vector<std::pair<const OutlineEntry*, const OutlineEntry*>> open{{entries.data(), entries.data() + entries.size()}};
    while (!open.empty()) {
        auto& [next, end] = open.back();
        if (next == end) {
            open.pop_back();
            continue;
        }
        const OutlineEntry& e = *next++;
        // A windows-1251 byte is at most three UTF-8 bytes: most titles need no conversion.
        if (e.title.size() * 3 > kMaxTitleBytes && utf8_size(e.title) > kMaxTitleBytes) return &e;
        if (!e.children.empty()) open.push_back({e.children.data(), e.children.data() + e.children.size()});
    }
    return nullptr;
}

std::string title_too_long_text(const OutlineEntry& entry) {
    // The title's start is enough to find it, and keeps the message one line.
    constexpr std::size_t kShown = 40;
    std::string start = entry.title.substr(0, kShown);
    if (entry.title.size() > kShown) start += "...";
    return std::string("заголовок закладки \""_w) + start + std::string("\" занимает "_w) +
           std::to_string(utf8_size(entry.title)) +
           std::string(" байт, а заголовок закладки DjVu вмещает не более 65535 байт"_w);
}

std::string navm_payload(const std::vector<OutlineEntry>& entries) {
    const std::size_t count = count_entries(entries);
    if (count > kMaxOutlineItems)
        throw DoesNotFit(std::string("закладок в оглавлении: "_w) + std::to_string(count) +
                         std::string(", а оглавление DjVu вмещает не более 65535"_w));
    std::string out;
    put_be(out, count, 2);
    // Depth first without recursion: the unvisited rest of each open list.
    struct Rest {
        const OutlineEntry* next;
        const OutlineEntry* end;
    };
    std::vector<Rest> open{{entries.data(), entries.data() + entries.size()}};
    while (!open.empty()) {
        Rest& rest = open.back();
        if (rest.next == rest.end) {
            open.pop_back();
            continue;
        }
        const OutlineEntry& e = *rest.next++;
        put_item(out, e);
        if (!e.children.empty()) open.push_back({e.children.data(), e.children.data() + e.children.size()});
    }
    return out;
}

std::optional<BundledLayout> find_bundled_layout(std::string_view book) {
    if (book.size() < 16 || book.substr(0, 4) != "AT&T" || book.substr(4, 4) != "FORM" || book.substr(12, 4) != "DJVM")
        return std::nullopt;
    if (get_be(book, 8, 4) != book.size() - 12) return std::nullopt;
    const auto dirm = chunk_at(book, 16);
    if (!dirm || dirm->id != "DIRM" || dirm->size < 3) return std::nullopt;
    // Bundled (the high bit) and version 1.
    if (static_cast<unsigned char>(book[dirm->data]) != 0x81) return std::nullopt;
    BundledLayout layout;
    layout.components = get_be(book, dirm->data + 1, 2);
    layout.offsets_at = dirm->data + 3;
    if (layout.components == 0 || dirm->size < 3 + 4 * layout.components) return std::nullopt;
    std::size_t at = dirm->end;
    layout.navm_begin = layout.navm_end = at;
    if (const auto navm = chunk_at(book, at); navm && navm->id == "NAVM") {
        layout.navm_end = at = navm->end;
        layout.navm = book.substr(navm->data, navm->size);
    }
    // The rest is the components, in the order and at the places DIRM says.
    for (std::size_t k = 0; k < layout.components; ++k) {
        const auto form = chunk_at(book, at);
        if (!form || form->id != "FORM" || get_be(book, layout.offsets_at + 4 * k, 4) != at) return std::nullopt;
        at = form->end;
    }
    if (at != book.size()) return std::nullopt;
    return layout;
}

std::string splice_navm(std::string_view book, const BundledLayout& layout, std::string_view navm) {
    std::string chunk;
    if (!navm.empty()) {
        chunk = "NAVM";
        put_be(chunk, navm.size(), 4);
        chunk += navm;
        if (navm.size() & 1) chunk += '\0';
    }
    const std::uint64_t size = book.size() - (layout.navm_end - layout.navm_begin) + chunk.size();
    if (size > kMaxFileBytes) throw DoesNotFit(std::string("книга с оглавлением заняла бы больше 4 ГБ, а файл DjVu вмещает не более 4 ГБ"_w));
    std::string out;
    out.reserve(static_cast<std::size_t>(size));
    out.append(book.substr(0, layout.navm_begin));
    out += chunk;
    out.append(book.substr(layout.navm_end));
    // The FORM length, then every component offset, moved by the difference.
    out.replace(8, 4, [&] {
        std::string s;
        put_be(s, static_cast<std::size_t>(size - 12), 4);
        return s;
    }());
    const std::int64_t moved = static_cast<std::int64_t>(chunk.size()) -
                               static_cast<std::int64_t>(layout.navm_end - layout.navm_begin);
    for (std::size_t k = 0; k < layout.components; ++k) {
        const std::size_t at = layout.offsets_at + 4 * k;
        const auto offset = static_cast<std::int64_t>(get_be(out, at, 4)) + moved;
        std::string s;
        put_be(s, static_cast<std::size_t>(offset), 4);
        out.replace(at, 4, s);
    }
    return out;
}

std::vector<NavmItem> read_navm_payload(std::string_view payload) {
    std::size_t at = 0;
    auto need = [&](std::size_t bytes) {
        if (payload.size() - at < bytes) throw std::runtime_error("the outline chunk ends inside an item");
    };
    need(2);
    const std::size_t count = get_be(payload, 0, 2);
    at = 2;
    std::vector<NavmItem> items;
    items.reserve(count < payload.size() / 7 ? count : payload.size() / 7);
    // The children still to come of each open item, from the top down.
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < count; ++k) {
        need(4);
        const std::size_t children = static_cast<unsigned char>(payload[at]) |
                                     (static_cast<std::size_t>(static_cast<unsigned char>(payload[at + 1])) << 8);
        const std::size_t title_size = get_be(payload, at + 2, 2);
        at += 4;
        need(title_size + 3);
        NavmItem item;
        const std::size_t depth = open.size();
        item.depth = depth < static_cast<std::size_t>(kMaxShownDepth) ? static_cast<int>(depth) : kMaxShownDepth;
        item.title.assign(payload.substr(at, title_size));
        at += title_size;
        const std::size_t link_size = get_be(payload, at, 3);
        at += 3;
        need(link_size);
        item.link.assign(payload.substr(at, link_size));
        at += link_size;
        items.push_back(std::move(item));
        if (!open.empty()) --open.back();
        if (children > 0) {
            open.push_back(children);
        } else {
            while (!open.empty() && open.back() == 0) open.pop_back();
        }
    }
    if (!open.empty()) throw std::runtime_error("the outline chunk has fewer items than its entries' children");
    return items;
}

namespace {

BzzDecoded run_bzz(const std::vector<std::string>& argv, std::string_view data) {
    platform::RunOptions options;
    options.input = std::string(data);
    options.capture_output = true;
    options.capture_errors = true;
    const auto run = platform::run_program(argv, options);
    BzzDecoded out;
    out.started = run.started;
    // The words are bzz's own (or the system's, when it does not start): the
    // caller's Russian line says what failed.
    if (!run.started) {
        out.errors = run.errors;
        return out;
    }
    if (run.exit_status != 0 || run.output.empty()) {
        out.errors = run.errors;
        return out;
    }
    out.data = run.output;
    return out;
}

std::optional<std::string> data_or_errors(BzzDecoded run, std::string& errors) {
    if (!run.data) errors = std::move(run.errors);
    return std::move(run.data);
}

}  // namespace

std::optional<std::string> bzz_encode(std::string_view data, std::string& errors) {
    return data_or_errors(run_bzz({"bzz", "-e1024", "-", "-"}, data), errors);
}

std::optional<std::string> bzz_decode(std::string_view data, std::string& errors) {
    return data_or_errors(run_bzz({"bzz", "-d", "-", "-"}, data), errors);
}

BzzDecoded bzz_decode_data(std::string_view data) { return run_bzz({"bzz", "-d", "-", "-"}, data); }

}  // namespace quillary::companions
