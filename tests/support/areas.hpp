#pragma once
// One reset of every area, shared by the test fixtures and the fuzz harness.

namespace quillary::testing {

// Puts every area's values back at program start: the state struct of each
// area (text, params, text_jobs, contents, subject_index, html, tools, editor, catalog,
// classify, frame with its interface build; templates keeps none) and the
// platform's test hooks (no injected write faults, no folder swept of dead
// runs' temporary files yet, the clock released, the console attribute 7). Closes the files the generator keeps open. The
// console sink, the input source and the current folder are left alone:
// ConsoleCapture, ScriptedAnswers and TempDir own them. A new area's state
// joins here, with a row in areas_test.cpp.
void reset_all_areas();

}  // namespace quillary::testing
