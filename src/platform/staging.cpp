#include "platform/staging.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>

#include "platform/codepage.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/signals.hpp"
#include "platform/stop.hpp"

namespace fs = std::filesystem;

namespace quillary::platform {
namespace {

constexpr std::string_view kStagePrefix = ".quillary-stage-";

// One file of the folder that the build has touched.
struct Twin {
    fs::path file;           // the user's file, absolute
    fs::path twin;           // where the build sees it
    bool removed = false;    // the build removed it
};

struct Stage {
    bool active = false;
    fs::path folder;         // what is staged, absolute
    fs::path aside;          // the working folder, never staged
    fs::path root;           // the twins' folder
    bool made_aside = false; // the working folder was made for the twins
    std::vector<Twin> twins;                  // in the order they were made
    std::map<fs::path, std::size_t> by_file;  // file -> its twin
    std::map<fs::path, int> folders;          // a file's folder -> its folder of twins
    // A signal that ends the run takes the twins and their folders away.
    std::vector<RemovedOnSignal> on_signal;
};
Stage g_stage;


fs::path absolute_of(std::string_view path) {
    fs::path p = fs_path(path);
    if (p.is_relative()) {
        std::error_code ec;
        p = fs::current_path(ec) / p;
    }
    p = p.lexically_normal();
    // "folder/." and "folder/" name the folder itself.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

bool below(const fs::path& folder, const fs::path& file) {
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the trailing "" of a folder ending in "/"
        if (p == file.end() || *f != *p) return false;
    }
    return p != file.end();
}

bool staged(const fs::path& file) {
    return below(g_stage.folder, file) && file != g_stage.aside && !below(g_stage.aside, file) &&
           file != g_stage.root && !below(g_stage.root, file);
}

const Twin* twin_of(std::string_view path) {
    if (!g_stage.active || g_stage.twins.empty()) return nullptr;
    const auto it = g_stage.by_file.find(absolute_of(path));
    return it == g_stage.by_file.end() ? nullptr : &g_stage.twins[it->second];
}

bool same_inode(const fs::path& a, const fs::path& b) {
    struct stat sa {}, sb {};
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// A copy of `file` as `twin`: a symbolic link as a link, a file byte for byte
// with its mode.
bool copy_as_twin(const fs::path& file, const fs::path& twin) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        fs::copy_symlink(file, twin, ec);
        return !ec;
    }
    return fs::copy_file(file, twin, fs::copy_options::none, ec) && !ec;
}

// The twin of an absolute file below the staged folder, made on its first write.
Twin& twin_for_write(const fs::path& file, std::string_view path, bool keep_content) {
    if (const auto it = g_stage.by_file.find(file); it != g_stage.by_file.end()) return g_stage.twins[it->second];
    const fs::path parent = file.parent_path();
    auto [where, fresh] = g_stage.folders.emplace(parent, static_cast<int>(g_stage.folders.size()));
    const fs::path folder = g_stage.root / std::to_string(where->second);
    if (fresh) {
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            throw FileError(std::string(path), FileReason::cannot_set_aside, errno);
        g_stage.on_signal.emplace_back(folder.string(), RemovedOnSignal::Kind::empty_folder);
    }
    Twin t{file, folder / file.filename(), false};
    g_stage.on_signal.emplace_back(t.twin.string());
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0) {
        // A file added to in place must not be the user's own file under a
        // second name; any other is only ever replaced whole.
        const bool linked = !keep_content && ::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, t.twin.c_str(), 0) == 0;
        if (!linked && !copy_as_twin(file, t.twin))
            throw FileError(std::string(path), FileReason::cannot_set_aside, errno);
    }
    g_stage.by_file.emplace(file, g_stage.twins.size());
    g_stage.twins.push_back(std::move(t));
    return g_stage.twins.back();
}

// The twins' folders that runs no longer living left in `aside`.
void remove_dead_stages(const fs::path& aside) {
    std::error_code ec;
    for (fs::directory_iterator it(aside, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kStagePrefix)) continue;
        const std::string pid = name.substr(kStagePrefix.size());
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (::access(("/proc/" + pid).c_str(), F_OK) == 0 && pid != std::to_string(::getpid())) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

}  // namespace

StagedWrites::StagedWrites(std::string_view folder, std::string_view temp_folder) {
    g_stage = Stage{};
    g_stage.folder = absolute_of(folder);
    g_stage.aside = absolute_of(temp_folder);
    // The twins live in the working folder; where it cannot be one (a file or
    // a link has its name: the run refuses that when it writes there), in a
    // hidden folder beside it, never staged either.
    fs::path home = g_stage.aside;
    struct stat st {};
    bool made = false;
    if (::lstat(home.c_str(), &st) == 0) {
        made = S_ISDIR(st.st_mode);
    } else {
        made = g_stage.made_aside = ::mkdir(home.c_str(), 0777) == 0;
    }
    if (!made) home = home.parent_path();
    remove_dead_stages(home);
    g_stage.root = home / (std::string(kStagePrefix) + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(g_stage.root, ec);
    if (::mkdir(g_stage.root.c_str(), 0700) != 0)
        throw FileError(from_fs_path(g_stage.root), FileReason::cannot_create_folder, errno);
    g_stage.on_signal.emplace_back(g_stage.root.string(), RemovedOnSignal::Kind::empty_folder);
    g_stage.active = true;
}

namespace {

// The twins' folder goes, and with it every name it held.
void end_stage(bool built) {
    const fs::path root = g_stage.root;
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
    // A working folder made only for the twins goes with them when nothing was built.
    if (!built && g_stage.made_aside) ::rmdir(g_stage.aside.c_str());
    g_stage = Stage{};
}

}  // namespace

StagedWrites::~StagedWrites() {
    if (!committed_) end_stage(false);
}

void StagedWrites::commit() {
    struct Placed {
        const Twin* twin;
        fs::path before;  // the file as it was, under a second name ("" when there was none)
    };
    const fs::path before_folder = g_stage.root / "before";
    std::vector<Placed> placed;
    // Every file put back as it was, in reverse order.
    const auto put_back = [&] {
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            if (it->before.empty()) ::unlink(it->twin->file.c_str());
            else ::rename(it->before.c_str(), it->twin->file.c_str());
        }
    };
    {
        SignalsHeld held;
        if (::mkdir(before_folder.c_str(), 0700) != 0 && errno != EEXIST)
            throw FileError(from_fs_path(g_stage.root), FileReason::cannot_create_folder, errno);
        g_stage.on_signal.emplace_back(before_folder.string(), RemovedOnSignal::Kind::empty_folder);
        for (std::size_t i = 0; i < g_stage.twins.size(); ++i) {
            const Twin& t = g_stage.twins[i];
            struct stat file {}, twin {};
            const bool had = ::lstat(t.file.c_str(), &file) == 0;
            const bool has = ::lstat(t.twin.c_str(), &twin) == 0;
            if (t.removed ? !had : (!has || (had && same_inode(t.file, t.twin)))) continue;
            Placed p{&t, {}};
            bool moved_away = false;
            if (had) {
                p.before = before_folder / std::to_string(i);
                g_stage.on_signal.emplace_back(p.before.string());
                if (::link(t.file.c_str(), p.before.c_str()) != 0) {
                    // No second name here (a file system without hard links):
                    // the file itself is moved aside for the moment.
                    if (::rename(t.file.c_str(), p.before.c_str()) != 0) {
                        const int err = errno;
                        put_back();
                        throw FileError(from_fs_path(t.file), FileReason::cannot_put_in_place, err, FileLeft::all_as_was);
                    }
                    moved_away = true;
                }
                if (!t.removed && S_ISREG(file.st_mode) && S_ISREG(twin.st_mode))
                    ::chmod(t.twin.c_str(), file.st_mode & 07777);
            }
            bool done;
            if (t.removed) {
                done = moved_away || ::unlink(t.file.c_str()) == 0;
            } else if (fault_asked("commit", t.file.string())) {
                errno = EIO;
                done = false;
            } else {
                done = ::rename(t.twin.c_str(), t.file.c_str()) == 0;
            }
            if (!done) {
                const int err = errno;
                if (moved_away) ::rename(p.before.c_str(), t.file.c_str());
                put_back();
                throw FileError(from_fs_path(t.file), FileReason::cannot_put_in_place, err, FileLeft::all_as_was);
            }
            placed.push_back(std::move(p));
        }
        committed_ = true;
        g_stage.active = false;
    }
    end_stage(true);
}

fs::path staged_read_path(std::string_view path) {
    if (const Twin* t = twin_of(path)) return t->twin;
    return fs_path(path);
}

fs::path staged_write_path(std::string_view path, bool keep_content) {
    if (!g_stage.active) return fs_path(path);
    const fs::path file = absolute_of(path);
    if (!staged(file)) return fs_path(path);
    Twin& t = twin_for_write(file, path, keep_content);
    t.removed = false;
    return t.twin;
}

std::optional<bool> staged_remove(std::string_view path) {
    if (!g_stage.active) return std::nullopt;
    const fs::path file = absolute_of(path);
    if (!staged(file)) return std::nullopt;
    const bool known = g_stage.by_file.contains(file);
    struct stat st {};
    const bool there = known ? ::lstat(g_stage.twins[g_stage.by_file[file]].twin.c_str(), &st) == 0
                             : ::lstat(file.c_str(), &st) == 0;
    if (!there) return false;
    Twin& t = twin_for_write(file, path, false);
    ::unlink(t.twin.c_str());
    t.removed = true;
    return true;
}

void staged_listing(std::string_view folder, std::vector<std::string>& names, bool regular_only) {
    if (!g_stage.active || g_stage.twins.empty()) return;
    const fs::path listed = absolute_of(folder.empty() ? std::string_view(".") : folder);
    for (const Twin& t : g_stage.twins) {
        if (t.file.parent_path() != listed) continue;
        const std::optional<std::string> name = utf8_to_cp1251_exact(t.file.filename().string());
        if (!name) continue;
        struct stat st {};
        const bool there = !t.removed && ::stat(t.twin.c_str(), &st) == 0 &&
                           (!regular_only || (S_ISREG(st.st_mode) && !name->starts_with('.')));
        const auto at = std::find(names.begin(), names.end(), *name);
        if (there && at == names.end()) names.push_back(*name);
        else if (!there && at != names.end()) names.erase(at);
    }
}

}  // namespace quillary::platform
