// The dialogs' callbacks; their help buttons open pages through services::OPEN_HELP.

#include "dialogs/callbacks.hpp"
#include "dialogs/fields.hpp"
#include "services/help_pages.hpp"
#include "platform/stop.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "services/state.hpp"

namespace quillary::dialogs {

using namespace quillary::literals;

namespace {

// Reads the control's text into a field of the given width.
void read_text(Dialog& dialog, int id, std::string& field, std::size_t width) {
    std::string t;
    if (!dialog.get_text(id, t)) return;
    field = fit_field(t, width);
}

// Reads the control's text into a field and the field's first number.
bool read_text_and_number(Dialog& dialog, int id, std::string& field, std::size_t width, int& number) {
    std::string t;
    if (!dialog.get_text(id, t)) return false;
    field = fit_field(t, width);
    return read_field_number(field, number);
}

void enable(Dialog& dialog, std::initializer_list<int> ids, bool on) {
    for (const int id : ids) dialog.set_enabled(id, on);
}

}  // namespace

void UPDATEVALUE(Dialog& dialog, int id, CallbackKind /*kind*/) {
    services::OptionBlock& o = services::state().option_block;
    services::ReplaceAddressing& r = services::state().replace_addressing;
    switch (id) {
        case 1001: read_text(dialog, id, o.catalog_file_text, 1000); break;
        case 1004:
            o.skip_text_extraction = !o.skip_text_extraction;
            enable(dialog, {1023, 1008, 1009}, !o.skip_text_extraction);
            if (services::state().bookmark_composition != 1) enable(dialog, {1010, 1011}, !o.skip_text_extraction);
            break;
        case 1008: read_text_and_number(dialog, id, o.contents_first_text, 5, o.contents_first_page); break;
        case 1009: read_text_and_number(dialog, id, o.contents_last_text, 5, o.contents_last_page); break;
        case 1010: read_text_and_number(dialog, id, o.index_first_text, 5, o.index_first_page); break;
        case 1011: read_text_and_number(dialog, id, o.index_last_text, 5, o.index_last_page); break;
        case 1019:
            o.multi_volume = !o.multi_volume;
            if (o.multi_volume) o.create_bookmarks = false;
            dialog.set_checked(1019, o.multi_volume);
            if (!o.multi_volume) {
                enable(dialog, {1006, 1007}, true);
                dialog.set_checked(1003, false);
                dialog.set_checked(1007, true);
            }
            break;
        case 1023:
            if (read_text_and_number(dialog, id, o.title_page_text, 5, o.title_page))
                text::print_straight("jtitul=" + std::to_string(o.title_page));
            break;
        case 1024: read_text_and_number(dialog, id, o.volume_count_text, 5, o.volume_count); break;
        case 1027:
            o.create_bookmarks = !o.create_bookmarks;
            if (o.create_bookmarks) {
                o.multi_volume = false;
                o.web_page = false;
                dialog.set_checked(1019, false);
                dialog.set_checked(1029, false);
            }
            break;
        case 1028: read_text_and_number(dialog, id, o.first_page_shift_text, 1000, o.first_page_shift); break;
        case 1029:
            o.web_page = !o.web_page;
            if (o.web_page) o.create_bookmarks = false;
            dialog.set_checked(1027, o.create_bookmarks);
            dialog.set_checked(1029, o.web_page);
            dialog.set_enabled(1051, o.web_page);
            break;
        case 1036:
        case 1037: o.skip_embedding = !o.skip_embedding; break;
        case 1051: o.skip_download_list = !o.skip_download_list; break;
        case 1052: read_text(dialog, id, o.bookshelf_path_text, 1000); break;
        // Kept whole, so that a count longer than its five-character field is
        // refused rather than read from its first digits.
        case 1054: read_text_and_number(dialog, id, r.pages_in_book_text, std::string::npos, r.pages_in_book); break;
        case 1055: read_text_and_number(dialog, id, r.section_count_text, std::string::npos, r.section_count); break;
        // Used whole: the first pages of any number of sections, a table
        // file name of any length.
        case 1059: read_text(dialog, id, r.section_first_pages_text, std::string::npos); break;
        case 1077: read_text(dialog, id, r.table_file_name, std::string::npos); break;
        case 1078: read_text(dialog, id, r.page_separator, 1); break;
        case 1080: o.no_odd_even_order = !o.no_odd_even_order; break;
        case 1081:
            o.no_catalog_link = !o.no_catalog_link;
            dialog.set_enabled(1001, !o.no_catalog_link);
            break;
        case 1083:
            o.print_parameter_list = !o.print_parameter_list;
            dialog.set_checked(1083, o.print_parameter_list);
            break;
        case 1093: o.preprocessing_not_blocked = !o.preprocessing_not_blocked; break;
        case 1095: read_text_and_number(dialog, id, o.max_page_number_text, 1000, o.max_page_number); break;
        case 1097: {
            bool checked = false;
            dialog.get_checked(1097, checked);
            dialog.set_enabled(1052, checked);
            break;
        }
        case 1099: o.preprocessing_not_repeated = !o.preprocessing_not_repeated; break;
        default: break;
    }
}

void RADIOSUB(Dialog& dialog, int id, CallbackKind /*kind*/) {
    services::OptionBlock& o = services::state().option_block;
    services::ReplaceAddressing& r = services::state().replace_addressing;
    switch (id) {
        // Function menu.
        case 1068: o.job = 1; break;
        case 1074: o.job = 2; break;
        case 1069: o.job = 3; break;
        case 1070: o.job = 4; break;
        case 1089: o.job = 5; break;
        case 1064: o.job = 6; break;
        case 1090: o.job = 7; break;
        case 1092: o.job = 8; break;
        case 1094: o.job = 9; break;
        case 1065: o.job = 10; break;
        // Data preparation.
        case 1006:
            services::state().bookmark_composition = 1;
            enable(dialog, {1010, 1011}, false);
            break;
        case 1007:
            services::state().bookmark_composition = 2;
            if (!o.skip_text_extraction) enable(dialog, {1010, 1011}, true);
            break;
        case 1003:
            if (!o.skip_text_extraction) enable(dialog, {1010, 1011}, true);
            services::state().bookmark_composition = 3;
            break;
        case 1005: o.djvu_page_size = 1; break;
        case 1012:
            dialog.set_enabled(1080, true);
            o.djvu_page_size = 2;
            break;
        case 1020: o.index_language = 1; break;
        case 1021: o.index_language = 2; break;
        case 1022: o.index_language = 3; break;
        // Address replacement.
        case 1060:
            r.from_file = false;
            enable(dialog, {1078, 1077, 1054, 1055, 1059}, true);
            enable(dialog, {1048, 1061, 1075, 1076}, false);
            break;
        case 1053:
            r.from_file = true;
            enable(dialog, {1078, 1077, 1054, 1055, 1059}, false);
            enable(dialog, {1048, 1061, 1075, 1076}, true);
            break;
        case 1048: r.one_file = false; break;
        case 1061: r.one_file = true; break;
        case 1076: r.in_words = false; break;
        case 1075: r.in_words = true; break;
        default: break;
    }
}

void CANCELSUB(Dialog& /*dialog*/, int /*id*/, CallbackKind kind) {
    if (kind != CallbackKind::click) return;
    text::TYPE_OEM(" ", 78);
    text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::ok};
}

namespace {

void help_on_click(CallbackKind kind, services::HelpPage page) {
    if (kind == CallbackKind::click) services::OPEN_HELP(services::help_page(page));
}

}  // namespace

void SUB_HELP_FOR_BEGINNERS(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::beginners); }
void FUNCTION_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::functions); }
void FSUB1(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::job1); }
void FSUB2(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::job2); }
void FSUB3(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::job3); }
void FSUB4(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::job4); }
void FSUB5(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::job5); }
void FSUB6(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::job8_outline); }
void FSUB7(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::job6_catalog); }
void FSUB8(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::job7_topics); }
void FSUB9(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::job9_years); }
void FSUB10(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::job6_catalog); }
void FSUB11(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::job10_book_list); }
void RPEP_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::preparation); }
void CONTENT_B_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::contents_file); }
void LANG_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::language); }
void TEXT_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::text_options); }
void VOL_WEB_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::volumes_web); }
void SHIFT_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::shift); }
void SH_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::shift_table); }
void SMAXNPG_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::max_page); }
void BOOKSHELF_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::bookshelf); }
void NOT_NUMBERED_PAGES_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::not_numbered_pages); }
void MISSING_PAGES_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::missing_pages); }
void EMBED_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::embed); }
void ARCH_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::archive_panel); }
void RPL_ADR_SUB(Dialog&, int, CallbackKind k) { help_on_click(k, services::HelpPage::replace_address); }

}  // namespace quillary::dialogs
