#pragma once
// The last steps of the catalog job (job 6): the search page opened in the
// word processor (to be saved as the search document), the result protocol,
// the offers of the two classifications, the editing reminder and the
// instructions for finishing the catalog with job 3.

#include <string>

namespace quillary::catalog {

// The word processor for the search document: the program of the record
// Path_to_word_processor.dat in the program folder. A missing record is
// filled from the first of lowriter, libreoffice, soffice, abiword on PATH,
// else xdg-open, with one console line.
struct WordProcessor {
    int word_found = 0;   // 1 when the record names a program
    std::string program;  // the program to run (windows-1251)
};
WordProcessor WIND_7_OR_10_XP();

// Before the job writes anything: when the step above will write the record
// (none names a program) and the program folder cannot take it, the run ends
// with the closed-folder message (status 1).
void check_program_folder();

// The search document step: the texts, the pause, the word processor run as
// [program, page] in the library folder and waited for (LibreOffice's
// programs get "--infilter=HTML (StarWriter)" before the page); a failed start
// is named; the pause after it in every case.
void search_document_step();

// "РЕЗУЛЬТАТ РАБОТЫ ПРОГРАММЫ:" and what the job made, by kind and keyword mode.
void result_protocol();

// The advice and the two y/n offers; "y" runs the topic or the year
// classification, which return to the job.
void classification_offers();

// The editing reminder naming the file to edit next, the instructions for
// job 3, and the "-----EXIT-------" pause.
void final_instructions();

}  // namespace quillary::catalog
