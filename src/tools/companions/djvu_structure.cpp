#include "tools/companions/djvu_structure.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "tools/companions/djvu_navm.hpp"

namespace quillary::companions {

using namespace quillary::literals;

namespace {

std::uint32_t get_be(std::string_view data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int k = 0; k < bytes; ++k) value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(k)]);
    return value;
}

std::string number(std::uint64_t n) { return std::to_string(n); }

// 1 for the ids of chunks that hold chunks, 0 for a plain chunk's id, -1 for
// bytes that are no id (DjVuLibre refuses them, and the reserved ids, alike).
int id_kind(std::string_view id) {
    for (const char c : id)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return -1;
    if (id == "FORM" || id == "LIST" || id == "PROP" || id == "CAT ") return 1;
    if ((id.starts_with("FOR") || id.starts_with("LIS") || id.starts_with("CAT")) && id[3] >= '1' && id[3] <= '9')
        return -1;
    return 0;
}

// What the walk found: the fault, or for a book of several files its
// directory, whose names it leaves compressed.
struct Walk {
    std::string fault;
    bool directory = false;  // a FORM:DJVM whose directory's head holds together
    bool indirect = false;
    int version = 0;
    std::size_t files = 0;
    std::string_view names;  // the directory's compressed part
};

Walk walk(std::string_view file) {
    Walk out;
    if (file.size() < 16 || !file.starts_with("AT&TFORM")) {
        out.fault = "в начале файла нет заголовка DjVu (AT&TFORM)"_w;
        return out;
    }
    const std::uint64_t outer_end = 12 + static_cast<std::uint64_t>(get_be(file, 8, 4));
    if (outer_end > file.size()) {
        out.fault = std::string("файл обрезан (длина файла: "_w) + number(file.size()) +
                    std::string(", а по его заголовку: "_w) + number(outer_end) + ")";
        return out;
    }
    const std::string_view outer_type = file.substr(12, 4);
    if (outer_end < 16 || id_kind(outer_type) != 0) {
        out.fault = "заголовок файла поврежден"_w;
        return out;
    }
    // The FORMs the walk is inside, the outer one first.
    struct Open {
        std::size_t begin;
        std::size_t end;
        std::string_view type;
    };
    std::vector<Open> open{{4, static_cast<std::size_t>(outer_end), outer_type}};
    std::vector<std::size_t> components;  // where the outer FORM's own FORMs begin, in order
    std::string_view dirm;
    std::size_t dirm_at = 0;
    bool first = true;
    std::size_t at = 16;
    auto inside = [&](const Open& parent) {
        return std::string(" FORM:") + std::string(parent.type) + std::string(" по смещению "_w) + number(parent.begin);
    };
    while (!open.empty()) {
        const Open parent = open.back();
        if (at < parent.end && (at & 1) != 0) ++at;  // chunks begin at even offsets
        if (at >= parent.end) {
            at = parent.end;
            open.pop_back();
            continue;
        }
        // DjVuLibre skips the file's magic wherever a chunk may begin.
        if (parent.end - at >= 4 && file.substr(at, 4) == "AT&T") {
            at += 4;
            continue;
        }
        if (parent.end - at < 8) {
            out.fault = std::string("заголовок блока по смещению "_w) + number(at) +
                        std::string(" выходит за конец блока"_w) + inside(parent);
            return out;
        }
        const std::string_view id = file.substr(at, 4);
        const int kind = id_kind(id);
        if (kind < 0) {
            out.fault = std::string("по смещению "_w) + number(at) + std::string(" нет заголовка блока (внутри блока"_w) +
                        inside(parent) + ")";
            return out;
        }
        const std::size_t size = get_be(file, at + 4, 4);
        const std::size_t data = at + 8;
        if (size > parent.end - data) {
            out.fault = std::string("блок "_w) + std::string(id) + std::string(" по смещению "_w) + number(at) +
                        std::string(" (его размер "_w) + number(size) + std::string(") выходит за конец блока"_w) +
                        inside(parent);
            return out;
        }
        if (open.size() == 1) {
            if (first && id == "DIRM") {
                dirm = file.substr(data, size);
                dirm_at = at;
            }
            first = false;
            if (kind == 1) components.push_back(at);
        }
        if (kind == 1) {
            if (size < 4 || id_kind(file.substr(data, 4)) != 0) {
                out.fault = std::string("у блока "_w) + std::string(id) + std::string(" по смещению "_w) + number(at) +
                            std::string(" нет типа"_w);
                return out;
            }
            open.push_back({at, data + size, file.substr(data, 4)});
            at = data + 4;
        } else {
            at = data + size;
        }
    }
    if (outer_type != "DJVM") return out;

    // A book of several files: its directory, then what it lists.
    if (dirm_at == 0) {
        out.fault = "в начале книги нет ее каталога (блока DIRM)"_w;
        return out;
    }
    const std::string where = std::string("каталог книги (блок DIRM по смещению "_w) + number(dirm_at) + ")";
    if (dirm.size() < 3) {
        out.fault = where + std::string(" слишком короток"_w);
        return out;
    }
    const bool bundled = (static_cast<unsigned char>(dirm[0]) & 0x80) != 0;
    const std::size_t files = get_be(dirm, 1, 2);
    out.version = static_cast<unsigned char>(dirm[0]) & 0x7f;
    out.files = files;
    if (!bundled) {
        out.directory = true;
        out.indirect = true;
        out.names = dirm.substr(3);
        return out;
    }
    if (dirm.size() - 3 < 4 * files) {
        out.fault = where + std::string(" короче своего списка из "_w) + number(files) +
                    std::string(" компонентов"_w);
        return out;
    }
    for (std::size_t k = 0; k < files; ++k) {
        const std::size_t offset = get_be(dirm, 3 + 4 * k, 4);
        const bool found = std::binary_search(components.begin(), components.end(), offset) ||
                           (file.substr(std::min<std::size_t>(offset, file.size()), 4) == "AT&T" &&
                            std::binary_search(components.begin(), components.end(), offset + 4));
        if (found) continue;
        out.fault = std::string("компонент "_w) + number(k + 1) + std::string(" из каталога книги (DIRM) указан по смещению "_w) +
                    number(offset) +
                    (offset >= file.size()
                         ? std::string(", а это за концом файла (длина файла: "_w) + number(file.size()) + ")"
                         : std::string(", а там его нет"_w));
        return out;
    }
    out.directory = true;
    out.names = dirm.substr(3 + 4 * files);
    return out;
}

// The ids (UTF-8) of an indirect book's files from its directory's
// decompressed part: 24-bit sizes, then flags, then per file its id and,
// as its flags say, its name and title, each ended by a zero byte.
std::optional<std::vector<std::string>> directory_ids(std::string_view names, std::size_t files, int version) {
    if (names.size() < 4 * files) return std::nullopt;
    const std::string_view flags = names.substr(3 * files, files);
    std::size_t at = 4 * files;
    std::vector<std::string> ids;
    ids.reserve(files);
    auto next = [&]() -> std::optional<std::string_view> {
        const std::size_t zero = names.find('\0', at);
        if (zero == std::string_view::npos) return std::nullopt;
        const std::string_view text = names.substr(at, zero - at);
        at = zero + 1;
        return text;
    };
    for (std::size_t k = 0; k < files; ++k) {
        const auto f = static_cast<unsigned char>(flags[k]);
        const bool has_name = version == 0 ? (f & 2) != 0 : (f & 0x80) != 0;
        const bool has_title = version == 0 ? (f & 4) != 0 : (f & 0x40) != 0;
        const auto id = next();
        if (!id || id->empty()) return std::nullopt;
        ids.emplace_back(*id);
        if ((has_name && !next()) || (has_title && !next())) return std::nullopt;
    }
    return ids;
}

std::optional<std::string> read_whole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

std::string djvu_structure_fault(std::string_view file) { return walk(file).fault; }

DjvuFault djvu_book_fault(const std::string& path, std::string_view bytes) {
    DjvuFault out;
    const Walk found = walk(bytes);
    out.what = found.fault;
    out.damaged = !found.fault.empty();
    if (!found.directory || found.files == 0) return out;

    // The directory's names, which DjVuLibre reads before it opens any page:
    // a book whose names do not decode, or are fewer than its files, does not open.
    const std::string where("каталог книги (блок DIRM)"_w);
    BzzDecoded names = bzz_decode_data(found.names);
    if (!names.started) {
        out.what = std::string("не удается прочитать каталог книги: не запускается bzz"_w);
        out.words = names.errors;
        return out;
    }
    out.damaged = true;
    if (!names.data) {
        out.what = where + std::string(" не распаковывается"_w);
        out.words = names.errors;
        return out;
    }
    const auto ids = directory_ids(*names.data, found.files, found.version);
    if (!ids) {
        out.what = where + std::string(" поврежден: в нем нет имен всех его "_w) + number(found.files) +
                   std::string(found.indirect ? " файлов"_w : " компонентов"_w);
        return out;
    }
    if (!found.indirect) {
        out.damaged = false;
        return out;
    }
    // Each file of the book beside the index file, read whole and walked.
    const std::filesystem::path folder = platform::fs_path(platform::folder_of(path));
    for (const std::string& id : *ids) {
        const std::string name = platform::utf8_to_cp1251(id);
        // DjVuLibre reads and writes a book's files beside its index file: a
        // name that leads out of that folder is no file of this book.
        const std::filesystem::path relative(id);
        if (relative.is_absolute() ||
            std::any_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == ".."; })) {
            out.what = std::string("ее каталог называет файл "_w) + name + std::string(" вне ее папки"_w);
            return out;
        }
        const std::filesystem::path file = folder / relative;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            out.what = std::string("нет файла "_w) + name + std::string(", который назван в ее каталоге"_w);
            return out;
        }
        const auto content = read_whole(file);
        if (!content) {
            out.what = std::string("не читается файл "_w) + name + std::string(", который назван в ее каталоге"_w);
            return out;
        }
        if (std::string fault = walk(*content).fault; !fault.empty()) {
            out.what = std::string("файл "_w) + name + std::string(" из ее каталога поврежден: "_w) + fault;
            return out;
        }
    }
    out.damaged = false;
    return out;
}

}  // namespace quillary::companions
