#pragma once
// The callbacks of the program's dialogs: the engine calls them on a click or
// a change of their control, and they carry the value into
// services::state().option_block (or its replace_addressing, or
// bookmark_composition); the help buttons open their pages.

#include "dialogs/engine.hpp"

namespace quillary::dialogs {

// Check boxes and edit fields of dialogs 101, 109, 111 and 118.
void UPDATEVALUE(Dialog& dialog, int id, CallbackKind kind);
// Radio buttons of dialogs 116, 101 and 118.
void RADIOSUB(Dialog& dialog, int id, CallbackKind kind);
// Cancel: one empty line, the normal colour (text::kNormalColour), and the run ends (exit status 0).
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

}  // namespace quillary::dialogs
