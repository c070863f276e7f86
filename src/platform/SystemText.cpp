#include "platform/SystemText.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <string.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/CodePage.h"

namespace {

bool ToUtf8(std::string_view text, const char* codeset, std::string& out)
{
    iconv_t cd = iconv_open("UTF-8", codeset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string in(text);
    std::vector<char> buffer(in.size() * 4 + 16);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    const bool bDone =
        iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!bDone || inLeft != 0)
        return false;
    out.assign(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
    return true;
}

bool IsAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

bool LocaleTextToGb2312(std::string_view text, std::string& out)
{
    if (IsAscii(text)) {
        out.assign(text);
        return true;
    }
    const char* codeset = nl_langinfo(CODESET);
    std::string utf8;
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") == 0)
        utf8.assign(text);
    else if (!ToUtf8(text, codeset, utf8))
        return false;
    return IsValidUtf8(utf8) && Utf8ToGb2312(utf8, out);
}

std::string SystemErrorText(int nErrno)
{
    std::string gb;
    if (const char* text = std::strerror(nErrno); text != nullptr && LocaleTextToGb2312(text, gb))
        return gb;
    // A reason in a language GB2312 cannot write is given in English.
    if (locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
        std::string english = strerror_l(nErrno, c);
        freelocale(c);
        if (IsAscii(english))
            return english;
    }
    return "error " + std::to_string(nErrno);
}
