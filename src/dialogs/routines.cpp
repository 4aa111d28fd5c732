// The dialog routines: each prepares its dialog's controls, shows it and
// releases it. Values reach the option block only through the callbacks.

#include "dialogs/routines.hpp"
#include "dialogs/callbacks.hpp"
#include "dialogs/engine.hpp"
#include "text/console.hpp"
#include "services/state.hpp"

namespace quillary::dialogs {

namespace {

void not_found() { text::print_straight("Error: dialog not found"); }

// A check box: its starting state, read back into its field, and the
// callback run once as a click would run it (so the field starts as the
// opposite of the box, unless the callback sets the box too).
void prepare_box(Dialog& dialog, int id, bool start, bool& field) {
    dialog.set_checked(id, start);
    dialog.get_checked(id, field);
    UPDATEVALUE(dialog, id, CallbackKind::change);
    dialog.set_callback(id, UPDATEVALUE);
}

// An edit field: its starting text read into its field through the callback.
void prepare_edit(Dialog& dialog, int id, std::string_view start) {
    dialog.set_text(id, start);
    UPDATEVALUE(dialog, id, CallbackKind::change);
    dialog.set_callback(id, UPDATEVALUE);
}

}  // namespace

void DODIALOG4() {
    services::OptionBlock& o = services::state().option_block;
    o.job = 1;
    Dialog dialog;
    if (!dialog.init(116)) {
        not_found();
        return;
    }
    dialog.set_checked(1068, true);
    dialog.set_callback(2, CANCELSUB);
    dialog.set_callback(1043, FUNCTION_SUB);
    dialog.set_callback(1050, SUB_HELP_FOR_BEGINNERS);
    for (const int id : {1068, 1074, 1069, 1070, 1089, 1092, 1065, 1064, 1090, 1094})
        dialog.set_callback(id, RADIOSUB);
    dialog.set_callback(1072, FSUB1);
    dialog.set_callback(1100, FSUB2);
    dialog.set_callback(1101, FSUB3);
    dialog.set_callback(1102, FSUB4);
    dialog.set_callback(1103, FSUB5);
    dialog.set_callback(1104, FSUB6);
    dialog.set_callback(1105, FSUB7);
    dialog.set_callback(1105, FSUB11);  // the list-of-books help replaces the catalog help here
    dialog.set_callback(1108, FSUB10);
    dialog.set_callback(1106, FSUB8);
    dialog.set_callback(1107, FSUB9);
    dialog.show_modal();
    dialog.release();
}

void DODIALOG() {
    services::OptionBlock& o = services::state().option_block;
    o.no_catalog_link = false;
    o.skip_text_extraction = false;
    o.skip_embedding = false;
    o.multi_volume = false;
    o.web_page = false;
    o.skip_download_list = false;
    o.create_bookmarks = true;
    o.print_parameter_list = true;
    Dialog dialog;
    if (!dialog.init(101)) {
        not_found();
        return;
    }
    // Controls in template order. The edit fields start with the texts of an
    // earlier showing in this run, so that their numbers are kept as shown.
    prepare_box(dialog, 1027, true, o.create_bookmarks);
    dialog.set_callback(1072, RPEP_SUB);
    prepare_box(dialog, 1081, false, o.no_catalog_link);
    prepare_edit(dialog, 1001, o.catalog_file_text);
    for (const int id : {1006, 1007, 1003}) dialog.set_callback(id, RADIOSUB);
    dialog.set_callback(1046, CONTENT_B_SUB);
    for (const int id : {1020, 1021, 1022}) dialog.set_callback(id, RADIOSUB);
    dialog.set_callback(1044, LANG_SUB);
    prepare_box(dialog, 1004, false, o.skip_text_extraction);
    dialog.set_callback(1042, TEXT_SUB);
    prepare_edit(dialog, 1023, o.title_page_text);
    prepare_edit(dialog, 1008, o.contents_first_text);
    prepare_edit(dialog, 1009, o.contents_last_text);
    prepare_edit(dialog, 1010, o.index_first_text);
    prepare_edit(dialog, 1011, o.index_last_text);
    prepare_box(dialog, 1019, true, o.multi_volume);
    prepare_edit(dialog, 1024, o.volume_count_text);
    prepare_box(dialog, 1029, true, o.web_page);
    prepare_box(dialog, 1051, false, o.skip_download_list);
    dialog.set_callback(1045, VOL_WEB_SUB);
    prepare_edit(dialog, 1028, o.first_page_shift_text);
    dialog.set_callback(1108, SHIFT_SUB);
    for (const int id : {1005, 1012}) dialog.set_callback(id, RADIOSUB);
    prepare_box(dialog, 1080, false, o.no_odd_even_order);
    dialog.set_callback(1041, SH_SUB);
    prepare_edit(dialog, 1095, o.max_page_number_text);
    dialog.set_callback(1096, SMAXNPG_SUB);
    bool shelf = false;
    prepare_box(dialog, 1097, false, shelf);
    prepare_edit(dialog, 1052, o.bookshelf_path_text);
    dialog.set_callback(1098, BOOKSHELF_SUB);
    prepare_box(dialog, 1083, false, o.print_parameter_list);
    dialog.set_callback(2, CANCELSUB);
    // The dialog has no embedding box: the field is flipped once and stays
    // true, so job 1 never requests embedding.
    prepare_box(dialog, 1036, false, o.skip_embedding);
    dialog.set_checked(1007, true);
    dialog.set_checked(1005, true);
    dialog.set_checked(1021, true);
    o.create_bookmarks = true;
    o.multi_volume = false;
    o.web_page = false;
    dialog.set_checked(1027, true);
    dialog.set_checked(1019, false);
    dialog.set_checked(1029, false);
    dialog.show_modal();
    dialog.release();
}

void DODIALOG1() {
    services::OptionBlock& o = services::state().option_block;
    o.skip_embedding = false;
    o.preprocessing_not_repeated = false;
    Dialog dialog;
    if (!dialog.init(109)) {
        not_found();
        return;
    }
    prepare_box(dialog, 1036, o.skip_embedding, o.skip_embedding);
    prepare_box(dialog, 1093, o.preprocessing_not_blocked, o.preprocessing_not_blocked);
    prepare_box(dialog, 1099, o.preprocessing_not_repeated, o.preprocessing_not_repeated);
    dialog.set_callback(2, CANCELSUB);
    dialog.set_callback(1047, MISSING_PAGES_SUB);
    dialog.set_callback(1072, NOT_NUMBERED_PAGES_SUB);
    dialog.set_callback(1049, EMBED_SUB);
    dialog.show_modal();
    dialog.release();
}

void DODIALOG2() {
    services::OptionBlock& o = services::state().option_block;
    o.job = 3;
    o.skip_embedding = false;
    Dialog dialog;
    if (!dialog.init(111)) {
        not_found();
        return;
    }
    prepare_box(dialog, 1037, o.skip_embedding, o.skip_embedding);
    dialog.set_callback(2, CANCELSUB);
    dialog.set_callback(1040, ARCH_SUB);
    dialog.show_modal();
    dialog.release();
}

namespace {

void show_dialog5(bool again) {
    services::ReplaceAddressing& r = services::state().replace_addressing;
    r.from_file = true;
    r.one_file = true;
    r.in_words = true;
    Dialog dialog;
    if (!dialog.init(118)) {
        not_found();
        return;
    }
    dialog.set_checked(1053, true);
    dialog.set_checked(1061, true);
    dialog.set_checked(1075, true);
    for (const int id : {1077, 1054, 1055, 1059, 1078}) dialog.set_enabled(id, false);
    if (again) {
        dialog.set_checked(1060, true);
        RADIOSUB(dialog, 1060, CallbackKind::change);
        const std::pair<int, const std::string*> typed[] = {{1077, &r.table_file_name},
                                                            {1054, &r.pages_in_book_text},
                                                            {1055, &r.section_count_text},
                                                            {1059, &r.section_first_pages_text},
                                                            {1078, &r.page_separator}};
        for (const auto& [id, kept] : typed) dialog.set_text(id, *kept);
    }
    for (const int id : {1077, 1054, 1055, 1059, 1078}) {
        UPDATEVALUE(dialog, id, CallbackKind::change);
        dialog.set_callback(id, UPDATEVALUE);
    }
    for (const int id : {1053, 1060, 1061, 1048, 1075, 1076}) dialog.set_callback(id, RADIOSUB);
    dialog.set_callback(4, CANCELSUB);
    dialog.set_callback(1056, RPL_ADR_SUB);
    dialog.show_modal();
    dialog.release();
}

}  // namespace

void DODIALOG5() { show_dialog5(false); }

void show_dialog5_again() { show_dialog5(true); }

}  // namespace quillary::dialogs
