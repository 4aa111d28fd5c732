#pragma once
// The key lines of a new book's parameter file, by the variant the settings
// choose, and the path and volume lines among them.

#include <string>
#include <string_view>
#include <vector>

#include "templates/settings.hpp"

namespace quillary::templates {

// The key lines of param_<root>.txt for the variant the settings choose.
std::vector<std::string> parameter_template(std::string_view root, const TemplateSettings& settings);
// "path_cont=" + book folder + "/" + root + "/content_" + root + ".txt".
std::string PATH_CONT(std::string_view root, std::string_view book_folder);
// The same with "index_".
std::string PATH_INDEX(std::string_view root, std::string_view book_folder);
// "volume_name_list=" and the volume file names joined by ",".
std::string volume_name_list_line(const TemplateSettings& settings);
// Shows the volume_name_list= line on the console between two empty lines
// and returns it.
std::string PRINT_LIST_VOLUME_NAME(const TemplateSettings& settings);

}  // namespace quillary::templates
