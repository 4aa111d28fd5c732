# Compiler settings of the fuzz build, included by the top-level
# CMakeLists.txt before the areas when QUILLARY_FUZZ is on.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "QUILLARY_FUZZ needs clang: configure with CXX=clang++ (fuzz/fuzz does)")
endif()

# Every library gets the coverage hooks; only the targets link libFuzzer's main.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# clang 14 crashes when it judges whether a std::string made from a "..."_w
# literal is a constant: it prints the literal operator's class-type template
# argument in a note and fails. The fuzz build reads a copy of
# platform/codepage.hpp whose literal operators take the characters as a
# template parameter pack (a GNU extension of both gcc and clang). The bytes
# and the compile-time check of every character stay the same.
set(quillary_fuzz_compat ${CMAKE_BINARY_DIR}/fuzz-compat)
set(codepage_header ${PROJECT_SOURCE_DIR}/src/platform/codepage.hpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${codepage_header})
file(READ ${codepage_header} header)
set(pack_literals [=[
template <char... cs>
struct PackLiteral {
    static constexpr char text[sizeof...(cs) + 1] = {cs..., 0};
};
template <char... cs>
struct PackCp1251 {
    static constexpr auto value =
        platform::encode_literal(platform::Utf8Literal<sizeof...(cs) + 1>(PackLiteral<cs...>::text), platform::kCp1251High);
};
template <char... cs>
struct PackCp866 {
    static constexpr auto value =
        platform::encode_literal(platform::Utf8Literal<sizeof...(cs) + 1>(PackLiteral<cs...>::text), platform::kCp866High);
};
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
template <class C, C... cs>
constexpr std::string_view operator""_w() {
    return {PackCp1251<cs...>::value.bytes, PackCp1251<cs...>::value.size};
}
template <class C, C... cs>
constexpr std::string_view operator""_oem() {
    return {PackCp866<cs...>::value.bytes, PackCp866<cs...>::value.size};
}
#pragma clang diagnostic pop
]=])
string(REGEX REPLACE
  "template <platform::Utf8Literal L>\nconstexpr std::string_view operator\"\"_w\\(\\) {\n[^\n]*\n}\ntemplate <platform::Utf8Literal L>\nconstexpr std::string_view operator\"\"_oem\\(\\) {\n[^\n]*\n}\n"
  "${pack_literals}" patched "${header}")
if(patched STREQUAL header)
  message(FATAL_ERROR "fuzz/flags.cmake: the literal operators of ${codepage_header} changed; update the copy's rewrite")
endif()
file(WRITE ${quillary_fuzz_compat}/platform/codepage.hpp.new "${patched}")
file(COPY_FILE ${quillary_fuzz_compat}/platform/codepage.hpp.new ${quillary_fuzz_compat}/platform/codepage.hpp
     ONLY_IF_DIFFERENT)
include_directories(BEFORE ${quillary_fuzz_compat})
