// Jobs 2 and 3 as one road: set-up, the texts, generation, closing; and the
// working values of one interface build.
#include "frame/job23.hpp"

#include "frame/job23_close.hpp"
#include "frame/job23_generate.hpp"
#include "frame/job23_setup.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/staging.hpp"
#include "platform/stop.hpp"
#include "text/console.hpp"

namespace quillary::frame {

using namespace quillary::literals;

InterfaceBuild& interface_build() {
    static InterfaceBuild b;
    return b;
}

void reset_interface_build() { interface_build() = InterfaceBuild{}; }

namespace {

// The run's working folder beside the parameter file (and the texts): the
// staged build lives there, out of the user's sight.
std::string working_folder() {
    return platform::in_folder(platform::folder_of(platform::absolute_path(interface_build().param_path)), "TEMP");
}

// The build ended before it was put in place: the books folder is as it was.
void say_not_built(std::string_view reason) {
    text::say_used(std::string(" Интерфейс не создан"_w) + std::string(reason));
    text::say_used(" Файлы книги оставлены как были."_w);
}

}  // namespace

void interface_job() {
    try {
        interface_setup();
    } catch (const platform::Stop& stop) {
        // A refusal says itself what the run has changed.
        if (stop.status != platform::ExitStatus::error)
            text::say_used(" Интерфейс не создан: ни одна страница не записана, указатель не изменен."_w);
        throw;
    }
    // From the first write to the last question every file goes to the
    // staged build; it is put in place whole before the embedding.
    platform::StagedWrites stage(platform::absolute_path(interface_build().books_folder), working_folder());
    bool writing = false;  // the texts are chosen: the pages are being written
    try {
        const InterfaceTexts texts = choose_interface_texts();
        writing = true;
        generate_interface_pages(texts);
        finish_interface_build(texts);
        put_interface_in_place(stage);
    } catch (const platform::Stop& stop) {
        if (stop.done) {
            // The contents edited alone, as the user asked: put in place.
            stage.commit();
            throw;
        }
        if (!writing) {
            if (stop.status != platform::ExitStatus::error)
                text::say_used(" Интерфейс не создан: ни одна страница не записана, указатель не изменен."_w);
            throw;
        }
        switch (stop.status) {
            case platform::ExitStatus::input: say_not_built(": ввод кончился до конца сборки."_w); break;
            case platform::ExitStatus::ok: say_not_built(": работа остановлена до конца сборки."_w); break;
            default: say_not_built("."); break;
        }
        // A stop chosen by the user builds nothing either: a script must
        // not take it for a build.
        if (stop.status == platform::ExitStatus::ok) throw platform::Stop{platform::ExitStatus::error};
        throw;
    } catch (const platform::FileError&) {
        say_not_built(" из-за ошибки файла (она названа ниже)."_w);
        throw;
    }
    close_interface_run();
}

}  // namespace quillary::frame
