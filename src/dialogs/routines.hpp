#pragma once
// The dialog routines of the program and their callbacks. A dialog routine
// shows its dialog; every value reaches services::state().option_block (or
// its replace_addressing, or bookmark_composition) through the callbacks
// while it is open, and the caller reads the results afterwards.

#include <string>
#include <string_view>

#include "dialogs/engine.hpp"

namespace quillary::dialogs {

// ---- dialog routines ------------------------------------------------------
void DODIALOG4();  // 116: function menu; sets job
void DODIALOG();   // 101: data preparation
void DODIALOG1();  // 109: interface from current data
void DODIALOG2();  // 111: interface from archived data; sets job 3
void DODIALOG5();  // 118: address replacement
// Dialog 118 again after a refused table layout: "Формирование " stays
// chosen and the fields keep what the user typed.
void show_dialog5_again();

// ---- callbacks ------------------------------------------------------------
// Check boxes and edit fields of dialogs 101, 109, 111 and 118.
void UPDATEVALUE(Dialog& dialog, int id, CallbackKind kind);
// Radio buttons of dialogs 116, 101 and 118.
void RADIOSUB(Dialog& dialog, int id, CallbackKind kind);
// Cancel: one empty line, colour 425, and the run ends (exit status 0).
void CANCELSUB(Dialog& dialog, int id, CallbackKind kind);

// Help buttons: each opens its page through OPEN_HELP on a click.
void SUB_HELP_FOR_BEGINNERS(Dialog&, int, CallbackKind);
void FUNCTION_SUB(Dialog&, int, CallbackKind);
void FSUB1(Dialog&, int, CallbackKind);
void FSUB2(Dialog&, int, CallbackKind);
void FSUB3(Dialog&, int, CallbackKind);
void FSUB4(Dialog&, int, CallbackKind);
void FSUB5(Dialog&, int, CallbackKind);
void FSUB6(Dialog&, int, CallbackKind);
void FSUB7(Dialog&, int, CallbackKind);
void FSUB8(Dialog&, int, CallbackKind);
void FSUB9(Dialog&, int, CallbackKind);
void FSUB10(Dialog&, int, CallbackKind);
void FSUB11(Dialog&, int, CallbackKind);
void RPEP_SUB(Dialog&, int, CallbackKind);
void CONTENT_B_SUB(Dialog&, int, CallbackKind);
void LANG_SUB(Dialog&, int, CallbackKind);
void TEXT_SUB(Dialog&, int, CallbackKind);
void VOL_WEB_SUB(Dialog&, int, CallbackKind);
void SHIFT_SUB(Dialog&, int, CallbackKind);
void SH_SUB(Dialog&, int, CallbackKind);
void SMAXNPG_SUB(Dialog&, int, CallbackKind);
void BOOKSHELF_SUB(Dialog&, int, CallbackKind);
void NOT_NUMBERED_PAGES_SUB(Dialog&, int, CallbackKind);
void MISSING_PAGES_SUB(Dialog&, int, CallbackKind);
void EMBED_SUB(Dialog&, int, CallbackKind);
void ARCH_SUB(Dialog&, int, CallbackKind);
void RPL_ADR_SUB(Dialog&, int, CallbackKind);

// ---- edit-field helpers ---------------------------------------------------
// Reads the first number of an edit text as free-form input does: blanks, a
// comma or a slash end it. An empty or all-blank text reads as 0; a text that
// does not begin with a number leaves `value` unchanged. Returns true when a
// number was written.
bool read_field_number(std::string_view text, int& value);
// The text cut to the field's width (trailing blanks of a blank-padded field
// carry no meaning and are not kept).
std::string fit_field(std::string_view text, std::size_t width);

}  // namespace quillary::dialogs
