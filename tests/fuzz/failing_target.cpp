// A fuzz target for the replay tests of the harness's ends: an input that
// begins with "fail" breaks a property, one that begins with "throw" lets an
// exception escape the run; any other input passes.
#include <stdexcept>
#include <string_view>

#include "harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    quillary::fuzz::Run run({});
    quillary::fuzz::write_file("input.txt", input);
    if (input.starts_with("fail")) quillary::fuzz::fail("the property of this input is broken");
    if (input.starts_with("throw")) throw std::runtime_error("an exception of this input");
    return 0;
}
