#pragma once
// The dialog routines of the program. A dialog routine shows its dialog;
// every value reaches services::state().option_block (or its
// replace_addressing, or bookmark_composition) through the callbacks
// (callbacks.hpp) while it is open, and the caller reads the results afterwards.

namespace quillary::dialogs {

void DODIALOG4();  // 116: function menu; sets job
void DODIALOG();   // 101: data preparation
void DODIALOG1();  // 109: interface from current data
void DODIALOG2();  // 111: interface from archived data; sets job 3
void DODIALOG5();  // 118: address replacement
// Dialog 118 again after a refused table layout: "Формирование " stays
// chosen and the fields keep what the user typed.
void show_dialog5_again();

}  // namespace quillary::dialogs
