#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>

namespace {

// One conversion descriptor per direction and thread, opened on first use.
class CIconv
{
public:
    CIconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~CIconv()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;

    // The whole input or nothing: an invalid or incomplete sequence, or a
    // character without an exact counterpart, fails the conversion.
    bool Convert(std::string_view in, std::string& out)
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return false;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);

        std::string result;
        result.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        std::size_t used = 0;
        for (;;) {
            char* dst = result.data() + used;
            std::size_t dstLeft = result.size() - used;
            std::size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            used = result.size() - dstLeft;
            if (rc == static_cast<std::size_t>(-1)) {
                if (errno != E2BIG)
                    return false;
                result.resize(result.size() * 2);
                continue;
            }
            // A non-zero count means characters were replaced by approximations.
            if (rc != 0)
                return false;
            break;
        }
        result.resize(used);
        out = std::move(result);
        return true;
    }

private:
    iconv_t m_cd;
};

bool IsAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

// ASCII is the same in both encodings; most paths and texts are plain ASCII.
bool Gb2312ToUtf8(std::string_view gb, std::string& out)
{
    if (IsAscii(gb)) {
        out.assign(gb);
        return true;
    }
    thread_local CIconv conv("UTF-8", "GB2312");
    return conv.Convert(gb, out);
}

bool Utf8ToGb2312(std::string_view utf8, std::string& out)
{
    if (IsAscii(utf8)) {
        out.assign(utf8);
        return true;
    }
    thread_local CIconv conv("GB2312", "UTF-8");
    return conv.Convert(utf8, out);
}

std::string Gb2312ToUtf8Lossy(std::string_view gb)
{
    std::string out;
    if (Gb2312ToUtf8(gb, out))
        return out;
    out.assign(gb);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    }
    return out;
}
