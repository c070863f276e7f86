#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

// The bytes of a golden file or fixture below tests/data; `relative` uses
// slashes. Golden files hold exactly what the program writes: CR LF line ends
// and GB2312 text.
inline std::string ReadGolden(const std::string& relative)
{
    const std::string path = std::string(QUILLMATE_TEST_DATA_DIR "/") + relative;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing golden file: " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Text as a text-mode file holds it: every "\n" becomes CR LF.
inline std::string ToCrlf(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}
