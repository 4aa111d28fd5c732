#pragma once
// The download list of a book placed on the web in the indirect DjVu form:
// a page that lists every file of the page-file folder as a download link,
// and the link paragraph that leads to it from the contents page.

#include <string>
#include <string_view>

#include "platform/file_writes.hpp"

namespace quillary::tools {

// The frame of the reading page ("Read_<book>.htm") in which page links,
// the download lists and openDJVU open what they lead to.
inline constexpr std::string_view kMainFrame = "main";

// "List_of_the_files_for_downloads.htm", or for volume n (1 to 20)
// "List_of_the_files_for_downloads_NN.htm".
std::string download_list_name(int volume);

// Writes the list page of the page-file folder state().indirect_folder
// (".../<interface folder>/d_<name_base>") into the interface folder,
// relative to the current folder (the book's folder). volume 0: a book of one
// volume.
void WRITE_LIST_DOWNLOADS(int volume);

// Writes into the page the link line to the list page, or for a book of
// `volumes` volumes one line per volume's list page.
void WRITE_LINK_DOWNLOADS(platform::OutputFile& page, int volumes);

}  // namespace quillary::tools
