#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/codepage.hpp"
#include "platform/staging.hpp"
#include "platform/stop.hpp"

namespace fs = std::filesystem;

namespace quillary::platform {
namespace {

// A byte's place in the listing order: a capital as its small letter, and
// Ё and ё, which windows-1251 keeps apart from А to я (0xA8, 0xB8), after е
// as in the alphabet. Every other byte keeps its own order.
unsigned listing_rank(unsigned char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDF) c = static_cast<unsigned char>(c + 32);
    if (c == 0xA8 || c == 0xB8) return 2U * 0xE5 + 1;  // between е and ж
    return 2U * c;
}

bool less_without_case(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned x = listing_rank(static_cast<unsigned char>(a[i]));
        const unsigned y = listing_rank(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}


}  // namespace

fs::path fs_path(std::string_view path) {
    std::optional<std::string> utf8 = cp1251_to_utf8_exact(path);
    if (!utf8) throw FileError(std::string(path), FileReason::name_not_for_system);
    return fs::path(*utf8);
}

std::string from_fs_path(const fs::path& path) {
    std::optional<std::string> text = utf8_to_cp1251_exact(path.string());
    if (!text) throw FileError(utf8_to_cp1251(path.string()), FileReason::name_not_1251);
    return *text;
}

bool file_exists(std::string_view path) {
    std::error_code ec;
    return fs::exists(staged_read_path(path), ec);
}

bool names_nothing(std::string_view path) {
    std::error_code ec;
    return fs::status(staged_read_path(path), ec).type() == fs::file_type::not_found;
}

bool name_too_long(std::string_view path) {
    std::string utf8;
    try {
        utf8 = fs_path(path).string();
    } catch (const FileError&) {
        return false;
    }
    // The limits are counted before the system is asked: a name too long for
    // a folder on the way would be reported as a missing folder.
    if (utf8.size() >= PATH_MAX) return true;
    for (std::size_t from = 0; from < utf8.size();) {
        std::size_t end = utf8.find('/', from);
        if (end == std::string::npos) end = utf8.size();
        if (end - from > NAME_MAX) return true;
        from = end + 1;
    }
    struct stat st {};
    return ::stat(utf8.c_str(), &st) != 0 && errno == ENAMETOOLONG;
}

bool is_regular_file(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(staged_read_path(path), ec);
}

bool is_directory(std::string_view path) {
    std::error_code ec;
    return fs::is_directory(fs_path(path), ec);
}

namespace {

// Up to `limit` bytes from the start of a file (the whole file when it is
// shorter); FileError naming it when it cannot be read.
std::string read_bytes(std::string_view path, std::size_t limit) {
    if (is_directory(path)) throw FileError(std::string(path), FileReason::is_folder);
    const fs::path p = staged_read_path(path);
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(std::string(path), FileReason::cannot_open, errno);
    struct stat st {};
    std::string all;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        all.reserve(std::min(limit, static_cast<std::size_t>(st.st_size)));
    char buf[1 << 16];
    while (all.size() < limit) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - all.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw FileError(std::string(path), FileReason::cannot_read, err);
        }
        if (n == 0) break;
        all.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return all;
}

}  // namespace

std::string read_file(std::string_view path) { return read_bytes(path, std::numeric_limits<std::size_t>::max()); }

std::string read_file_start(std::string_view path, std::size_t count) { return read_bytes(path, count); }

std::vector<std::string> read_lines(std::string_view path) { return split_records(read_file(path)); }

std::vector<std::string> split_records(std::string_view all) {
    const char end_of_line = all.find('\n') == std::string::npos && all.find('\r') != std::string::npos ? '\r' : '\n';
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find(end_of_line, start);
        if (end == std::string::npos) end = all.size();
        std::size_t stop = end;
        if (stop > start && all[stop - 1] == '\r') --stop;
        lines.emplace_back(all, start, stop - start);
        start = end + 1;
    }
    return lines;
}

bool is_link(std::string_view path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(staged_read_path(path), ec));
}

std::optional<std::vector<std::string>> try_read_lines(std::string_view path) {
    if (!is_regular_file(path)) return std::nullopt;
    try {
        return read_lines(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::string join_records(const std::vector<std::string>& records) {
    std::size_t total = 0;
    for (const auto& r : records) total += r.size() + 1;
    std::string out;
    out.reserve(total);
    for (const auto& r : records) {
        out += r;
        out += '\n';
    }
    return out;
}

LineReader::LineReader(std::string_view path) : path_(path) {
    if (is_directory(path)) throw FileError(path_, FileReason::is_folder);
    in_.open(staged_read_path(path), std::ios::binary);
    if (!in_) throw FileError(path_, FileReason::cannot_open, errno);
}

bool LineReader::next(std::string& record) {
    if (!lone_cr_.empty()) {
        record = std::move(lone_cr_.back());
        lone_cr_.pop_back();
        return true;
    }
    const bool first = first_;
    first_ = false;
    if (!std::getline(in_, record)) {
        if (in_.bad()) throw FileError(path_, FileReason::cannot_read, errno);
        return false;
    }
    if (first && in_.eof() && record.find('\r') != std::string::npos) {
        // No "\n" in the whole file: its records end at "\r".
        std::vector<std::string> records;
        std::size_t start = 0;
        while (start < record.size()) {
            std::size_t end = record.find('\r', start);
            if (end == std::string::npos) end = record.size();
            records.emplace_back(record, start, end - start);
            start = end + 1;
        }
        lone_cr_.assign(records.rbegin(), records.rend());
        return next(record);
    }
    if (!record.empty() && record.back() == '\r') record.pop_back();
    return true;
}

void make_executable(std::string_view path) {
    std::error_code ec;
    fs::permissions(staged_read_path(path), fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    if (ec) throw FileError(std::string(path), FileReason::cannot_set_run_bit, ec.value());
}

bool same_file(std::string_view a, std::string_view b) {
    std::error_code ec;
    return fs::equivalent(staged_read_path(a), staged_read_path(b), ec);
}

std::optional<fs::file_time_type> modification_time(std::string_view path) {
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(staged_read_path(path), ec);
    if (ec) return std::nullopt;
    return written;
}

std::vector<std::string> list_folder(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(fs_path(folder.empty() ? std::string_view(".") : folder), ec);
    if (ec) return names;
    for (const auto& entry : it) {
        std::optional<std::string> name = utf8_to_cp1251_exact(entry.path().filename().string());
        if (name) names.push_back(*name);
    }
    staged_listing(folder, names, false);
    std::sort(names.begin(), names.end(), less_without_case);
    return names;
}

int make_dir(std::string_view path) {
    if (::mkdir(fs_path(path).c_str(), 0777) == 0) return 0;
    return errno;
}

int folder_write_error(std::string_view folder) {
    const fs::path p = fs_path(folder);
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) {
        const int err = errno;
        // Missing: why it could not be made, when its parent says so.
        if (err != ENOENT) return err;
        const fs::path parent = p.has_parent_path() ? p.parent_path() : fs::path(".");
        return ::access(parent.c_str(), W_OK | X_OK) == 0 ? ENOENT : errno;
    }
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    return ::access(p.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

bool make_dirs(std::string_view path) {
    std::error_code ec;
    fs::create_directories(fs_path(path), ec);
    return fs::is_directory(fs_path(path), ec);
}

std::string current_dir() {
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    if (ec) return {};
    return from_fs_path(p);
}

bool change_dir(std::string_view path) { return ::chdir(fs_path(path).c_str()) == 0; }

bool remove_file(std::string_view path) {
    if (const std::optional<bool> removed = staged_remove(path)) return *removed;
    std::error_code ec;
    return fs::remove(fs_path(path), ec);
}

bool remove_empty_folder(std::string_view path) {
    std::error_code ec;
    const fs::path folder = fs_path(path);
    if (!fs::is_directory(fs::symlink_status(folder, ec)) || !fs::is_empty(folder, ec) || ec) return false;
    return fs::remove(folder, ec);
}

bool rename_file(std::string_view from, std::string_view to) {
    std::error_code ec;
    const fs::path target = fs_path(to);
    if (fs::exists(fs::symlink_status(target, ec))) return false;
    fs::rename(fs_path(from), target, ec);
    return !ec;
}

bool copy_file(std::string_view from, std::string_view to, bool overwrite) {
    std::error_code ec;
    // The twin of a staged target is written in place: it must be a copy.
    fs::copy_file(staged_read_path(from), staged_write_path(to, true),
                  overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing, ec);
    return !ec;
}

std::string folder_of(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

std::string in_folder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    return path.append(name);
}

std::string absolute_path(std::string_view path) {
    const std::string whole = path.starts_with('/') ? std::string(path) : in_folder(current_dir(), path);
    return from_fs_path(fs_path(whole).lexically_normal());
}

std::string name_of(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string executable_dir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return utf8_to_cp1251(exe.parent_path().string());
}

std::string program_data_dir() {
    const std::string bin = executable_dir();
    if (bin.empty()) return {};
    return utf8_to_cp1251((fs_path(bin) / ".." / "share" / "quillary").lexically_normal().string());
}

RegularFiles list_regular_files(std::string_view folder) {
    RegularFiles out;
    std::error_code ec;
    fs::directory_iterator it(fs_path(folder.empty() ? std::string_view(".") : folder), ec);
    if (ec) return out;
    for (const auto& entry : it) {
        const std::string utf8 = entry.path().filename().string();
        if (utf8.empty() || utf8.front() == '.') continue;
        std::error_code type_ec;
        if (!entry.is_regular_file(type_ec)) continue;
        if (std::optional<std::string> name = utf8_to_cp1251_exact(utf8)) out.names.push_back(*name);
        else out.unnamed.push_back(utf8);
    }
    staged_listing(folder, out.names, true);
    std::sort(out.names.begin(), out.names.end(), less_without_case);
    return out;
}

}  // namespace quillary::platform
