#pragma once
// Tool path records: one small file "Path_to_<tool>.dat" per outside tool
// (and for the help page and the current book's parameter file) that keeps
// where it is. The record holds one line: a blank, the path in its stored
// form (quoted for programs), and " end_Path ".
//
// The prompt family makes a tool's path known for the run: it reads the
// record; when there is none (or it holds an empty path) it takes the tool
// found beside the quillary executable or on PATH, and only when that fails
// asks for the file in the Open-file prompt. The help record is written from
// the shipped help folder (share/quillary) likewise, and also when the page
// it names is gone; it is asked for only when that folder is missing. Cancel there writes no record:
// the run goes on without the tool, and the question comes again when a job
// needs it. A record without " end_Path" is damaged and stops the run.
//
// Callers that need a tool to run use require_tool(); the others read the
// stored form from state().tools and turn it into a path with program_path().

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillary::services {

enum class Tool {
    djvused,         // Path_to_djvused.dat: DjVuLibre's djvused
    djvmcvt,         // Path_to_djvmcvt.dat: DjVuLibre's djvmcvt
    embedbookmarks,  // Path_to_EmbedBookmarks.dat: quillary-embed-djvu
    jpdfbookmarkse,  // Path_to_jpdfbookmarkse.dat: quillary-embed-pdf
    help_uv,         // Path_to_Help_UV.dat: the help page
    browser,         // Path_to_browser_plug_pdf_djvu.dat: the browser (xdg-open)
    ex_pdf_djvu,     // Path_to_ex_pdf_djvu.dat: quillary-bookmarks
    ed_pdf_djvu,     // Path_to_ed_pdf_djvu.dat: the text editor
};

// Every tool record there is, before a job reads any: one saved as UTF-8
// (corrected in an editor that saves so) would name a path of other letters,
// and ends the run by name with the line that converts it (text::refuse_utf8_text).
void refuse_utf8_tool_records();

// ---- the prompt family: each returns the stored form it made known (also
// in state().tools); "" when the tool stays unknown (Cancel).
std::string PROMPT_PATH_TO_DJVUSED();
std::string PROMPT_PATH_TO_DJVMCVT();
std::string PROMPT_PATH_TO_EMBEDBOOKMARKS();
std::string PROMPT_PATH_TO_JPDFBOOKMARKSE();
std::string PROMPT_PATH_TO_HELP_UV();
std::string PROMPT_PATH_TO_BROWSER_PLUG_PDF_DJVU();
std::string PROMPT_PATH_TO_EX_PDF_DJVU();
std::string PROMPT_PATH_TO_ED_PDF_DJVU();
std::string prompt_path(Tool tool);

// The tool's path to run (prompting as above); when it is still unknown the
// console names the tool and the run stops (exit status 1).
std::string require_tool(Tool tool);

// A tool record that names a program that cannot be started (removed,
// moved, a folder, not allowed to run): the record file, the program as it
// names it, and why, in Russian (windows-1251).
struct UnstartableProgram {
    std::string record;
    std::string program;
    std::string why;
};
// The record of `tool` when it names a program that cannot be started;
// nothing when there is no record, it holds no path or no " end_Path" (the
// prompt says so), or its program can be started.
std::optional<UnstartableProgram> unstartable_tool(Tool tool);
// The same for a record of that form outside the family (the word processor's).
std::optional<UnstartableProgram> unstartable_program(std::string_view record_path);
// Console lines naming the record, the program it names and why it cannot be
// started, and how to mend the record.
void say_unstartable(const UnstartableProgram& u);
// Before a job's first write, for the tools it will run (or name in a script
// it writes): a record of one of them that names a program that cannot be
// started is said (say_unstartable, each of them) and the run ends (Stop,
// status 1) with nothing written.
void refuse_unstartable_tools(const std::vector<Tool>& tools);

// The stored form of a path chosen for the tool: quoted for programs
// ("\"stem\".exe" or "\"stem.exe\"" for the tools whose records keep that
// form, when the name ends in ".exe"), unquoted for the help page.
std::string stored_form(Tool tool, std::string_view chosen_path);

// The path in a stored form without the record's blank and the quotes
// ("\"/x/stem\".exe" gives "/x/stem.exe"); "" for an empty path.
std::string program_path(std::string_view stored);

// The record file of a tool: its folder (program_dir or root_dir) and name.
std::string record_path(Tool tool);
std::string_view record_name(Tool tool);

// The help page the help record names (state().tools.help_path) as a full
// path; "" when the record is not known.
std::string help_record_file();

// The tool found beside the quillary executable or on PATH ("" when none);
// for the help record, "Description Quillary.htm" of the shipped help folder.
std::string find_tool(Tool tool);

// Writes `text` as the one record of `name` (a blank, then the text) when
// the record is missing or holds an empty path; an existing record is never
// rewritten. True when it wrote the record.
bool WRITE_PATH(std::string_view name, std::string_view text);

// ---- the parameter-file record Path_to_param.dat -------------------------
// It lies in state().param_record_dir when set (job 3: the folder above the
// book, where the embedding finds the book through it), else in program_dir.

// Mode 1 first writes the record from state().tools.param_path (an opening
// quote and the path). Both modes then read it back: param_path becomes the
// quoted path, which is returned. The path is windows-1251 throughout. A
// missing record stops the run with a message naming it; a damaged one
// (no " end_Path", or one that starts within the first nine characters)
// ends in LSIZE_FILE. A record read in mode 0 that was saved as UTF-8 ends the
// run (text::refuse_utf8_text) before its path is taken.
std::string PROMPT_PATH_TO_PARAM(int mode);
// Deletes Path_to_param.dat when it exists.
void DELETE_PATH_TO_PARAM();
// The parameter file's path without its quotes.
std::string param_file_path();

// The stop of a damaged Path_to_param.dat: the stored text and the advice
// about paths longer than 245 characters, a pause, and the end of the run.
[[noreturn]] void LSIZE_FILE(std::string_view path_text);

}  // namespace quillary::services
