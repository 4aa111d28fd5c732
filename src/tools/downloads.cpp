// The download list and its link.
#include "tools/downloads.hpp"

#include <algorithm>

#include "text/escape.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/file_writes.hpp"
#include "text/buffer.hpp"
#include "tools/state.hpp"

namespace quillary::tools {

using namespace quillary::literals;

std::string download_list_name(int volume) {
    if (volume == 0) return "List_of_the_files_for_downloads.htm";
    std::string number = text::num(volume);
    if (number.size() < 2) number.insert(0, 2 - number.size(), '0');
    return "List_of_the_files_for_downloads_" + number + ".htm";
}

void WRITE_LIST_DOWNLOADS(int volume) {
    const std::string name = download_list_name(volume);
    std::string folder = state().indirect_folder;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    folder = std::string(text::used(folder));
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

    // The last two parts of the path: the interface folder and the page-file folder.
    std::string piece = folder;
    const std::size_t last = folder.rfind('/');
    if (last != std::string::npos && last > 0) {
        const std::size_t before = folder.rfind('/', last - 1);
        piece = before == std::string::npos ? folder : folder.substr(before + 1);
    }
    const std::size_t d = piece.find("/d_");
    const std::string link_prefix = (d == std::string::npos ? piece : piece.substr(d + 1)) + "/";
    const std::size_t piece_slash = piece.rfind('/');
    const std::string list_path = piece_slash == std::string::npos ? name : piece.substr(0, piece_slash) + "/" + name;

    platform::OutputFile page(list_path);
    page.write_record("<html>");
    page.write_record("<TITLE> Список файлов для загрузки  </TITLE>"_w);
    page.write_record("<head>");
    page.write_record("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    page.write_record("</head>");
    page.write_record("<body bgcolor=#EFFFE2 text=\"#000000\" >");
    page.write_record("<font color=\"#cc0000\">&nbsp;&nbsp;&nbsp;СПИСОК ФАЙЛОВ ДЛЯ ЗАГРУЗКИ </font> <br>"_w);
    int count = 0;
    for (const std::string& file : platform::list_folder(piece)) {
        ++count;
        page.write_record("<a HREF=\"" + text::url_text(link_prefix + file) + "\" > " + text::shown_text(file) +
                          " </a> <br>");
    }
    // The count stands right-aligned in four places; a larger count widens it.
    std::string count_text = text::num(count);
    if (count_text.size() < 4) count_text.insert(0, 4 - count_text.size(), ' ');
    page.write_record(std::string("<font color=\"#cc0000\">&nbsp;&nbsp;&nbsp; Всего файлов : "_w) + count_text +
                      " </font>");
    page.write_record("</body>");
    page.write_record("</html>");
    page.close();
}

void WRITE_LINK_DOWNLOADS(platform::OutputFile& page, int volumes) {
    const auto link = [&](const std::string& name) {
        page.write_record("<a href=\"" + text::url_text(name) + "\" target =\"" + std::string(kMainFrame) + "\" > " + name + " </a> <br>");
    };
    if (volumes <= 0) {
        link(download_list_name(0));
        return;
    }
    for (int v = 1; v <= volumes; ++v) link(download_list_name(v));
}

}  // namespace quillary::tools
