#include "platform/file_writes.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/staging.hpp"
#include "platform/stop.hpp"

namespace fs = std::filesystem;

namespace quillary::platform {
namespace {

// The fault hook of the tests: per step, how many more steps pass before one fails.
struct Faults {
    int countdown[5] = {0, 0, 0, 0, 0};
    int error[5] = {ENOSPC, ENOSPC, ENOSPC, ENOSPC, EPERM};
    bool every_rename = false;
    bool every_link = false;
};
Faults g_faults;

// The hook of end-to-end tests: QUILLARY_FAULT="<step>:<file name>" makes that
// step of every write of a file of that name fail, as a full disk would.
bool environment_fault(FileStep step, std::string_view target) {
    static const char* const kSteps[] = {"write", "flush", "close", "rename", "link"};
    return fault_asked(kSteps[static_cast<int>(step)], target);
}

// True (with errno set) when the hook makes this step of writing `target` fail.
bool fault_due(FileStep step, std::string_view target) {
    const int i = static_cast<int>(step);
    if ((step == FileStep::rename && g_faults.every_rename) || environment_fault(step, target)) {
        errno = step == FileStep::rename ? EIO : step == FileStep::link ? EPERM : ENOSPC;
        return true;
    }
    if (step == FileStep::link && g_faults.every_link) {
        errno = EPERM;
        return true;
    }
    if (g_faults.countdown[i] == 0) return false;
    if (--g_faults.countdown[i] != 0) return false;
    errno = g_faults.error[i];
    return true;
}

// The hook "stop:<file name>": the run stops once, in the middle of writing
// that file, until a test sends it a signal and SIGCONT.
void stop_if_asked(std::string_view target) {
    static bool stopped = false;
    if (stopped || !fault_asked("stop", target)) return;
    stopped = true;
    ::raise(SIGSTOP);
}

// Writes all of `data` to `fd`; false with errno set on failure.
bool write_all(int fd, std::string_view data, FileStep step, std::string_view target) {
    std::size_t done = 0;
    while (done < data.size()) {
        if (fault_due(step, target)) return false;
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
        stop_if_asked(target);
    }
    return true;
}

bool close_checked(int fd, std::string_view target) {
    if (fault_due(FileStep::close, target)) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return false;
    }
    return ::close(fd) == 0;
}

bool rename_checked(const fs::path& from, const fs::path& to) {
    if (fault_due(FileStep::rename, to.string())) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// A second name for a file. A file system without hard links (FAT, exFAT)
// refuses with EPERM; the callers then copy.
bool link_checked(const fs::path& from, const fs::path& to) {
    if (fault_due(FileStep::link, to.string())) return false;
    return ::link(from.c_str(), to.c_str()) == 0;
}

// Moves `from` to the name `to` only while nothing has that name; false with
// errno EEXIST when something has. A file system that cannot tell that in one
// step (no RENAME_NOREPLACE) is asked first.
bool rename_to_new_name(const fs::path& from, const fs::path& to) {
    if (fault_due(FileStep::rename, to.string())) return false;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

unsigned new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666U & ~static_cast<unsigned>(mask);
}

// The mode a file written at `target` gets: the existing file's (a link's
// own target does not count, as the link itself is replaced), else a new file's.
unsigned mode_for(const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return new_file_mode();
}

// ---- temporary files and what dead runs left of them ---------------------------
//
// A temporary file is named ".quillary-tmp-<pid>-XXXXXX" and its writer holds
// a shared lock (flock) on it from its creation until its name is gone (renamed
// over the target, or removed). The kernel drops the lock when the writer ends
// in any way, SIGKILL included, so a file of that pattern on which an
// exclusive lock can be had belongs to no living writer: no guess from process
// ids, which are reused and differ between pid namespaces and machines sharing
// a folder. The pid in the name only tells a person whose file it is.

constexpr std::string_view kTempPrefix = ".quillary-tmp-";
// The companions' results in progress (".quillary-<pid>.part", and names that
// go on from it), written by outside tools that take no lock: judged by the pid.
constexpr std::string_view kPartPrefix = ".quillary-";

// The folders swept in this run, by device and inode (a folder is named in
// many ways as the current folder changes).
std::set<std::pair<dev_t, ino_t>> g_swept;

bool all_digits(std::string_view s, std::size_t max) {
    return !s.empty() && s.size() <= max && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// ".quillary-tmp-<pid>-XXXXXX" (the six characters that mkstemp fills).
bool temp_pattern(std::string_view name) {
    if (!name.starts_with(kTempPrefix)) return false;
    name.remove_prefix(kTempPrefix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !all_digits(name.substr(0, dash), 10)) return false;
    const std::string_view random = name.substr(dash + 1);
    if (random.size() != 6) return false;
    for (const char c : random)
        if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z')) return false;
    return true;
}

// The pid of ".quillary-<pid>.part" or of a name that goes on from it with
// "."; "" for any other name.
std::string part_pid(std::string_view name) {
    if (!name.starts_with(kPartPrefix)) return {};
    name.remove_prefix(kPartPrefix.size());
    const std::size_t end = name.find_first_not_of("0123456789");
    if (end == std::string_view::npos || !all_digits(name.substr(0, end), 10)) return {};
    const std::string_view rest = name.substr(end);
    if (!rest.starts_with(".part") || (rest.size() > 5 && rest[5] != '.')) return {};
    return std::string(name.substr(0, end));
}

// Removes the temporary file `name` of `folder` when no living writer holds
// it: under an exclusive lock, and only while the name is still that file.
void remove_when_unheld(int folder_fd, const char* name) {
    const int fd = ::openat(folder_fd, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder_fd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
        ::unlinkat(folder_fd, name, 0);
    ::close(fd);
}

// Removes what dead runs left in `folder`, once per folder in a run: a run
// writes many files into one folder, and the folder may be large.
void sweep_once(const fs::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    if (!g_swept.insert({st.st_dev, st.st_ino}).second) return;
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) return;
    DIR* listing = ::fdopendir(::dup(folder_fd));
    if (listing == nullptr) {
        ::close(folder_fd);
        return;
    }
    const std::string own = std::to_string(::getpid());
    // Without /proc no process can be told gone.
    const bool proc = ::access("/proc/self", F_OK) == 0;
    std::vector<std::string> dead_parts, temps;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(kPartPrefix)) continue;
        if (temp_pattern(name)) {
            temps.emplace_back(name);
            continue;
        }
        const std::string pid = part_pid(name);
        if (proc && !pid.empty() && pid != own && ::access(("/proc/" + pid).c_str(), F_OK) != 0 && errno == ENOENT)
            dead_parts.emplace_back(name);
    }
    ::closedir(listing);
    for (const std::string& name : temps) remove_when_unheld(folder_fd, name.c_str());
    for (const std::string& name : dead_parts) ::unlinkat(folder_fd, name.c_str(), 0);
    ::close(folder_fd);
}

// Takes the writer's lock on a descriptor; false when a sweeper had already
// removed the file (it got in between the file's making and the lock).
bool lock_as_writer(int fd) {
    while (::flock(fd, LOCK_SH) != 0)
        // A file system without locks keeps every file of the pattern, so the
        // write goes on unlocked.
        if (errno != EINTR) return true;
    struct stat st {};
    return ::fstat(fd, &st) != 0 || st.st_nlink > 0;
}

// A fresh temporary file beside `target`, locked; its descriptor (write end).
// Sweeps the folder first.
int make_temp_beside(const fs::path& target, std::string_view path, TemporaryFile& temp) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    sweep_once(folder);
    const std::string name = std::string(kTempPrefix) + std::to_string(::getpid()) + "-XXXXXX";
    for (int attempt = 0;; ++attempt) {
        // From its making the file is known to the signal handler.
        SignalsHeld held;
        std::string made = (folder / name).string();
        const int fd = ::mkostemp(made.data(), O_CLOEXEC);
        if (fd < 0) throw FileError(std::string(path), FileReason::cannot_write_temporary, errno);
        if (!lock_as_writer(fd) && attempt < 8) {
            ::close(fd);
            continue;
        }
        // The lock stays with a second descriptor, so that the write end can
        // be closed (and its errors seen) before the rename.
        const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (lock < 0) {
            const int err = errno;
            ::close(fd);
            ::unlink(made.c_str());
            throw FileError(std::string(path), FileReason::cannot_write_temporary, err);
        }
        temp = TemporaryFile(std::move(made), lock);
        return fd;
    }
}

fs::path checked_target(std::string_view path, bool append = false) {
    const fs::path target = staged_write_path(path, append);
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw FileError(std::string(path), FileReason::is_folder);
    return target;
}

// The whole of `content` in a new temporary file beside `path`, closed and
// still locked. Nothing is left behind on failure.
TemporaryFile write_temp(std::string_view path, std::string_view content) {
    const fs::path target = checked_target(path);
    TemporaryFile temp;
    const int fd = make_temp_beside(target, path, temp);
    auto fail = [&](bool open) {
        const int err = errno;
        if (open) ::close(fd);
        temp.drop();
        throw FileError(std::string(path), FileReason::cannot_write, err, FileLeft::as_it_was);
    };
    if (!write_all(fd, content, FileStep::write, path)) fail(true);
    if (::fchmod(fd, mode_for(target)) != 0) fail(true);
    if (fault_due(FileStep::flush, path) || ::fsync(fd) != 0) fail(true);
    if (!close_checked(fd, path)) fail(false);
    return temp;
}

bool inside_folder(const fs::path& folder, const fs::path& file) {
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end(); ++f, ++p)
        if (p == file.end() || *f != *p) return false;
    return p != file.end();
}

// Renames a whole temporary file over `path`. On failure the temporary file
// goes, the target stays as it was, and FileError names it.
void put_in_place(TemporaryFile temp, std::string_view path, const fs::path& target) {
    {
        // The temporary name leaves the signal's registry as it becomes the file's.
        SignalsHeld held;
        if (rename_checked(temp.path(), target)) {
            temp.kept();
            return;
        }
    }
    const int err = errno;
    temp.drop();
    throw FileError(std::string(path), FileReason::cannot_replace, err, FileLeft::as_it_was);
}

void put_in_place(TemporaryFile temp, std::string_view path) {
    put_in_place(std::move(temp), path, staged_write_path(path));
}

}  // namespace

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : path_(std::exchange(other.path_, std::string())), lock_(std::exchange(other.lock_, -1)),
      on_signal_(std::move(other.on_signal_)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        drop();
        path_ = std::exchange(other.path_, std::string());
        lock_ = std::exchange(other.lock_, -1);
        on_signal_ = std::move(other.on_signal_);
    }
    return *this;
}

void TemporaryFile::drop() {
    // Removed before it leaves the registry: a signal in between finds no file.
    if (!path_.empty()) ::unlink(path_.c_str());
    kept();
}

void TemporaryFile::kept() {
    on_signal_.release();
    path_.clear();
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
}

void write_file(std::string_view path, std::string_view content) { put_in_place(write_temp(path, content), path); }

bool write_file_if(std::string_view path, std::string_view content,
                   const std::function<bool(const std::string& written)>& accept) {
    TemporaryFile temp = write_temp(path, content);
    if (!accept(from_fs_path(fs::path(temp.path())))) return false;
    put_in_place(std::move(temp), path);
    return true;
}

void replace_file(std::string_view path, std::string_view content) { write_file(path, content); }

std::string user_text_target(std::string_view path) {
    const fs::path link = staged_read_path(path);
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(link, ec))) return std::string(path);
    const fs::path folder = fs::weakly_canonical(link.has_parent_path() ? link.parent_path() : fs::path("."), ec);
    fs::path target = fs::exists(link, ec) ? fs::canonical(link, ec) : fs::path();
    if (target.empty() || ec) target = fs::read_symlink(link, ec);
    if (ec || !fs::exists(link, ec) || !inside_folder(folder, target))
        throw FileError(std::string(path), FileReason::link_outside_folder, 0, FileLeft::as_it_was,
                        utf8_to_cp1251(target.string()));
    return from_fs_path(target);
}

void replace_user_text(std::string_view path, std::string_view content) {
    replace_file(user_text_target(path), content);
}

void replace_user_texts(const std::vector<std::pair<std::string, std::string>>& files) {
    struct Step {
        std::string path;   // the file replaced (a link's target)
        TemporaryFile temp;     // the new text
        TemporaryFile keep;     // a second name of the original (none for a new file)
    };
    // Every temporary name goes when `steps` does, unless moved on.
    std::vector<Step> steps;
    for (const auto& [name, content] : files) {
        Step s;
        s.path = user_text_target(name);
        s.temp = write_temp(s.path, content);
        steps.push_back(std::move(s));
    }
    // A second name for each original, so that a failed rename can put back
    // the files already replaced. The original is locked before that name
    // exists, so that no sweeper of another run takes the name for a dead one.
    for (Step& s : steps) {
        const fs::path target = staged_write_path(s.path);
        if (!fs::exists(fs::symlink_status(target))) continue;
        // The second name is known to the signal handler from its making.
        SignalsHeld held_signals;
        TemporaryFile probe;
        ::close(make_temp_beside(target, s.path, probe));
        const std::string keep = probe.path();
        probe.drop();
        const int held = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (held >= 0) lock_as_writer(held);
        if (link_checked(target, keep)) {
            s.keep = TemporaryFile(keep, held);
            continue;
        }
        const int err = errno;
        if (held >= 0) ::close(held);
        // Where no hard link can be made, the original is copied whole.
        if (err != EPERM && err != ENOTSUP && err != EMLINK)
            throw FileError(s.path, FileReason::cannot_keep_in_set, err, FileLeft::as_it_was);
        s.keep = write_temp(s.path, read_file(s.path));
    }
    // The set is renamed whole, or put back whole, before a signal ends the
    // run; only the temporary names are left for the handler then.
    SignalsHeld held_signals;
    for (Step& s : steps) {
        if (rename_checked(s.temp.path(), staged_write_path(s.path))) {
            s.temp.kept();
            continue;
        }
        const int err = errno;
        for (Step& done : steps) {
            if (&done == &s) break;
            const fs::path target = staged_write_path(done.path);
            if (done.keep.empty()) ::unlink(target.c_str());
            else if (::rename(done.keep.path().c_str(), target.c_str()) == 0) done.keep.kept();
        }
        throw FileError(s.path, FileReason::cannot_replace, err, FileLeft::set_as_was);
    }
}

OutputFile::~OutputFile() { discard(); }

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), append_(other.append_), mode_(other.mode_),
      buffer_(std::move(other.buffer_)), path_(std::move(other.path_)), where_(std::move(other.where_)),
      temp_(std::move(other.temp_)),
      filter_(std::move(other.filter_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this == &other) return *this;
    discard();
    fd_ = std::exchange(other.fd_, -1);
    append_ = other.append_;
    mode_ = other.mode_;
    buffer_ = std::move(other.buffer_);
    path_ = std::move(other.path_);
    where_ = std::move(other.where_);
    temp_ = std::move(other.temp_);
    filter_ = std::move(other.filter_);
    return *this;
}

void OutputFile::open(std::string_view path, bool append) {
    if (is_open()) close();
    // A relative name is fixed to the folder current now: the run may change
    // folders before close() (every Open-file choice does), and the file and
    // its temporary file stay in the folder they were begun in.
    std::error_code ec;
    fs::path target = checked_target(path, append);
    if (fs::path absolute = fs::absolute(target, ec); !ec) target = std::move(absolute);
    buffer_.clear();
    append_ = append;
    if (append) {
        fd_ = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0) throw FileError(std::string(path), FileReason::cannot_open_to_add, errno);
    } else {
        mode_ = mode_for(target);
        fd_ = make_temp_beside(target, path, temp_);
    }
    path_.assign(path);
    where_ = target.string();
}

void OutputFile::fail(int error) {
    discard();
    throw FileError(path_, FileReason::cannot_write, error, append_ ? FileLeft::unsaid : FileLeft::as_it_was);
}

void OutputFile::drain(int step) {
    if (!write_all(fd_, buffer_, static_cast<FileStep>(step), path_)) fail(errno);
    buffer_.clear();
}

void OutputFile::write_record(std::string_view text) {
    if (!is_open()) throw FileError(path_, FileReason::closed_file);
    if (filter_) {
        for (std::size_t from = 0;;) {
            const std::size_t end = text.find('\n', from);
            filter_->line(text.substr(from, end == std::string_view::npos ? end : end - from), buffer_);
            if (end == std::string_view::npos) break;
            from = end + 1;
        }
    } else {
        buffer_.append(text);
        buffer_.push_back('\n');
    }
    if (buffer_.size() >= (1U << 16)) drain(static_cast<int>(FileStep::write));
}

void OutputFile::write_plain(std::string_view text) {
    if (!is_open()) throw FileError(path_, FileReason::closed_file);
    if (filter_) {
        std::string line;
        line.reserve(text.size() + 1);
        line += ' ';
        line += text;
        write_record(line);
        return;
    }
    buffer_.push_back(' ');
    write_record(text);
}

void OutputFile::filter_lines(std::unique_ptr<LineFilter> filter) {
    if (!is_open()) throw FileError(path_, FileReason::closed_file);
    filter_ = std::move(filter);
}

void OutputFile::close() {
    if (!is_open()) return;
    if (filter_) {
        filter_->finish(buffer_);
        filter_.reset();
    }
    if (fault_due(FileStep::flush, path_)) fail(errno);
    drain(static_cast<int>(FileStep::write));
    if (!append_ && ::fchmod(fd_, mode_) != 0) fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (!close_checked(fd, path_)) {
        const int err = errno;
        fd_ = -2;  // closed; discard() only removes the temporary file
        fail(err);
    }
    if (append_) return;
    put_in_place(std::move(temp_), path_, fs::path(where_));
}

void OutputFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    filter_.reset();
    temp_.drop();
}

FileRewrite::FileRewrite(std::string_view path) : out_(path) {}

FileRewrite::~FileRewrite() {
    if (!done_) discard();
}

void FileRewrite::write_record(std::string_view text) { out_.write_record(text); }

void FileRewrite::discard() {
    done_ = true;
    out_.discard();
}

void FileRewrite::commit() {
    done_ = true;
    out_.close();
}

void remove_dead_temporaries(std::string_view folder) { sweep_once(fs_path(folder.empty() ? "." : folder)); }

void forget_swept_folders() { g_swept.clear(); }

namespace {

// A whole copy of the file `from`, written and synced beside `to`, takes the
// name `to` while nothing has it: a hard link first, as a link is no copy,
// else a rename that replaces nothing. False with errno EEXIST when the name
// is taken; FileError (naming `to`) when the copy cannot be written.
bool place_copy(const fs::path& from, std::string_view to_path) {
    const fs::path to = staged_write_path(to_path);
    TemporaryFile temp = write_temp(to_path, read_file(from_fs_path(from)));
    std::error_code ec;
    fs::permissions(temp.path(), static_cast<fs::perms>(mode_for(from)), ec);
    if (link_checked(temp.path(), to)) return true;
    if (errno == EEXIST) return false;
    // The temporary name leaves the signal's registry as it becomes the copy's.
    SignalsHeld held;
    if (!rename_to_new_name(temp.path(), to)) return false;
    temp.kept();
    return true;
}

}  // namespace

bool keep_second_name(std::string_view path, std::string_view second) {
    const fs::path from = staged_read_path(path);
    const fs::path to = staged_write_path(second);
    if (link_checked(from, to)) return true;
    if (errno == EEXIST) return false;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return false;
    return place_copy(from, second);
}

std::string keep_earlier_text(std::string_view path, std::string_view content) {
    if (!is_regular_file(path)) return {};
    // A file of another size holds other bytes: it is not read to tell.
    std::error_code size_error;
    const auto size = fs::file_size(staged_read_path(path), size_error);
    if ((size_error || size == content.size()) && read_file(path) == content) return {};
    // A single generation would lose the edited text at the second rerun.
    const std::string base(path);
    std::string kept = base + ".old";
    for (int n = 2; file_exists(kept) || is_link(kept); ++n) kept = base + ".old" + std::to_string(n);
    bool done = false;
    int err = 0;
    try {
        done = keep_second_name(path, kept);
        err = done ? 0 : errno;
    } catch (const FileError& e) {
        err = e.error;
    }
    if (!done) throw FileError(base, FileReason::cannot_keep_earlier, err, FileLeft::as_it_was, name_of(kept));
    return kept;
}

std::optional<FileError> copy_to_new_name(std::string_view from, std::string_view to) {
    try {
        const fs::path source = staged_read_path(from);
        const fs::path target = staged_write_path(to);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec)))
            return FileError(std::string(to), FileReason::cannot_copy, EEXIST, FileLeft::unsaid, std::string(from));
        if (fs::is_directory(source, ec)) {
            fs::copy(source, target, fs::copy_options::recursive, ec);
            if (!ec) return std::nullopt;
            std::error_code ignored;
            fs::remove_all(target, ignored);
            return FileError(std::string(to), FileReason::cannot_copy, ec.value(), FileLeft::unsaid, std::string(from));
        }
        // Written beside the target, then given its name: a failed copy
        // never leaves a part of the file there.
        if (place_copy(source, to)) return std::nullopt;
        return FileError(std::string(to), FileReason::cannot_copy, errno, FileLeft::unsaid, std::string(from));
    } catch (const FileError& e) {
        return e;
    }
}

bool fault_asked(std::string_view step, std::string_view target) {
    static const std::string fault = [] {
        const char* value = std::getenv("QUILLARY_FAULT");
        return std::string(value == nullptr ? "" : value);
    }();
    const std::size_t colon = fault.find(':');
    if (colon == std::string::npos || std::string_view(fault).substr(0, colon) != step) return false;
    const std::size_t slash = target.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? target : target.substr(slash + 1);
    const std::string_view wanted = std::string_view(fault).substr(colon + 1);
    return wanted == "*" || wanted == name;
}

void inject_fault(FileStep step, int nth, int error) {
    g_faults.countdown[static_cast<int>(step)] = nth;
    g_faults.error[static_cast<int>(step)] = error;
}

void clear_faults() { g_faults = Faults{}; }

void inject_replace_failure(bool fail) { g_faults.every_rename = fail; }

void inject_no_hard_links(bool refuse) { g_faults.every_link = refuse; }

}  // namespace quillary::platform
