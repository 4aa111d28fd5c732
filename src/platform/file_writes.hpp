#pragma once
// Every write of a file. It goes to a temporary file beside its target,
// checked up to the close, and is then renamed over the target's name: a link
// at that name is replaced itself (never followed), an existing file keeps its
// mode, a new one gets 0666 less the umask. On any failure the target stays as
// it was, the temporary file goes, and FileError names the target. The
// temporary file (".quillary-tmp-<pid>-XXXXXX") is locked while its writer
// lives; the first write of a run into a folder first removes what dead runs
// left there (see remove_dead_temporaries). Tests make any step fail through
// the fault hook at the end.
//
//     platform::write_file(path, text);        // whole, or the old file stays
//     platform::OutputFile page(path);         // record by record:
//     page.write_record(line);
//     page.close();                            // only now does the name change

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/signals.hpp"
#include "platform/stop.hpp"

namespace quillary::platform {

// Writes a whole file (new or in place of the old one).
void write_file(std::string_view path, std::string_view content);
// The same, with a look at the new file before it takes the name: `accept`
// gets the path (windows-1251, as every path of the program) of the whole,
// closed temporary file, which a program may read. When it says no, the
// temporary file goes, the target stays as it was, and the result is false.
bool write_file_if(std::string_view path, std::string_view content,
                   const std::function<bool(const std::string& written)>& accept);
// Rewrites a file in place; the same as write_file for an existing file.
void replace_file(std::string_view path, std::string_view content);

// A text the user keeps and the program edits (parameter file, contents and
// index texts): the path to rewrite. A symbolic link whose target lies inside
// the link's own folder gives that target (the real file is edited); a link
// leading out of it is refused with FileError naming the link and its target.
std::string user_text_target(std::string_view path);
// replace_file at user_text_target(path).
void replace_user_text(std::string_view path, std::string_view content);
// Rewrites a set of user texts together: every new text is written first,
// then each is renamed over its file. On any failure every file of the set
// stays (or is put back) as it was, and FileError names the one that failed.
void replace_user_texts(const std::vector<std::pair<std::string, std::string>>& files);

// Rewrites the lines of a file as they are written (OutputFile::filter_lines).
class LineFilter {
public:
    virtual ~LineFilter() = default;
    // One line, without its "\n": appends what the file gets for it to `out`,
    // each line ended by "\n". It may hold lines back.
    virtual void line(std::string_view text, std::string& out) = 0;
    // At the close: appends the lines it held back.
    virtual void finish(std::string& out) = 0;
};

// A temporary file of a write in progress, beside its target: its system
// path and the descriptor that holds its lock while its writer lives (-1 for
// a file of the run's own that a program it starts writes, unlocked). While
// it lives a signal that ends the run removes it (signals.hpp). drop()
// removes it (as its destruction does); kept() is for a name already moved
// on, or to stay: only the lock goes, and the name leaves the signal's
// registry (a caller that renames it does both while the signals are held).
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(std::string path, int lock) : path_(std::move(path)), lock_(lock), on_signal_(path_) {}
    ~TemporaryFile() { drop(); }
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    void drop();
    void kept();

private:
    std::string path_;
    int lock_ = -1;
    RemovedOnSignal on_signal_;
};

// A text file being written record by record. It takes the file's name only
// at close() (see above); destroyed while open, it leaves the old file as it
// was. Appending writes to the file itself, and refuses a link. A relative
// name means the folder current at open(): a later change of folder moves
// neither the file nor its temporary file.
class OutputFile {
public:
    OutputFile() = default;
    explicit OutputFile(std::string_view path, bool append = false) { open(path, append); }
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    // FileError when it cannot be created; a file still open is closed first.
    void open(std::string_view path, bool append = false);
    bool is_open() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // A record exactly as built.
    void write_record(std::string_view text);
    // A record written item by item: one leading blank, then the text.
    void write_plain(std::string_view text);
    // From now until the file is closed or discarded, every line written (a
    // record holding "\n" is several lines) goes through `filter`.
    void filter_lines(std::unique_ptr<LineFilter> filter);
    // Writes out, closes and puts the file in place; FileError naming it when
    // any of that fails (the old file then stays as it was).
    void close();
    // The old file stays; what was written goes.
    void discard();

private:
    void drain(int step);
    [[noreturn]] void fail(int error);

    int fd_ = -1;
    bool append_ = false;
    unsigned mode_ = 0644;
    std::string buffer_;
    std::string path_;    // as given (the messages name it so)
    std::string where_;   // its absolute system path, fixed at open()
    TemporaryFile temp_;  // none when appending
    std::unique_ptr<LineFilter> filter_;
};

// A file rewritten in place record by record: the records go to a temporary
// file beside it, and commit() renames that over the original. Until then (and
// when it is destroyed without commit) the original stays as it was.
class FileRewrite {
public:
    explicit FileRewrite(std::string_view path);
    ~FileRewrite();
    FileRewrite(const FileRewrite&) = delete;
    FileRewrite& operator=(const FileRewrite&) = delete;
    void write_record(std::string_view text);
    void commit();    // FileError naming the file when it cannot be replaced
    void discard();   // the original stays; the temporary file goes

private:
    OutputFile out_;
    bool done_ = false;
};

// Removes from a folder the temporary files of runs that have ended without
// removing them (killed, or the machine stopped): ".quillary-tmp-*" files
// that no living writer holds locked, and the companions' ".quillary-<pid>.part"
// files (and names going on from them) whose process is gone. Any other file,
// and a living writer's, stays. Once per folder in a run; later calls for the
// same folder do nothing.
void remove_dead_temporaries(std::string_view folder);
// For tests: every folder may be swept again, as at the start of a run.
void forget_swept_folders();

// Gives a file a second name (a hard link, else a copy written whole and
// synced before it takes the name: a file system without hard links, FAT or
// exFAT, refuses link()); refuses (false) when the second name exists. The
// file itself stays as it was.
bool keep_second_name(std::string_view path, std::string_view second);
// Before a text the user may have edited is written anew with `content`:
// when `path` holds a file with other content, that file is kept first under
// the first free name of "<path>.old", "<path>.old2"... Gives that name, or ""
// when nothing needed keeping. FileError naming `path` when it cannot be kept
// (the file then stays as it was). The caller says the kept name on the console.
std::string keep_earlier_text(std::string_view path, std::string_view content);
// Copies a file, or a folder with its content, to a name that nothing has
// yet; whatever has that name is never replaced. A file appears whole or not
// at all; a folder that cannot be copied whole is taken away again. Nothing
// when done, else the error, naming `to` (FileReason::cannot_copy names
// `from` as its second name, with the system's errno).
std::optional<FileError> copy_to_new_name(std::string_view from, std::string_view to);

// For tests: the steps of a write that can be made to fail ("link": a second
// name of a file, as FAT refuses it with EPERM).
enum class FileStep { write, flush, close, rename, link };
// For tests: the nth such step from now (1 = the next) fails with `error`;
// n = 0 disarms that step. Each step has its own count.
void inject_fault(FileStep step, int nth, int error = 28 /* ENOSPC */);
void clear_faults();
// The binary takes one fault from its environment for end-to-end tests:
// QUILLARY_FAULT="<write|flush|close|rename|link>:<file name>" fails that step
// of every write of a file of that name with ENOSPC (EIO for a rename, EPERM
// for a second name given to it; "*" is every file);
// QUILLARY_FAULT="stop:<file name>" stops the run (SIGSTOP) once, when the
// first bytes of a file of that name are in its temporary file, so that a
// test can send a signal to a run that is writing; QUILLARY_FAULT=
// "commit:<file name>" fails (EIO) putting that file of a staged build in
// place (staging.hpp).
// The same hook for a step that is no file write: true when QUILLARY_FAULT
// is "<step>:<file name>" for the name of `target` (its folder aside).
bool fault_asked(std::string_view step, std::string_view target);
// For tests: makes every rename step fail until called with false.
void inject_replace_failure(bool fail);
// For tests: every hard link is refused (EPERM), as on a FAT or exFAT file
// system, until called with false. QUILLARY_FAULT="link:*" does the same for
// the binary.
void inject_no_hard_links(bool refuse);

}  // namespace quillary::platform
