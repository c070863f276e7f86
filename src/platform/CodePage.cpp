#include "platform/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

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
    // A copy would close the same descriptor a second time.
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;

    // The whole input or nothing: an invalid or incomplete sequence, or a
    // character without an exact counterpart, fails the conversion.
    bool Convert(std::string_view in, std::string& out)
    {
        // iconv_open reports failure as -1, not null. Non-ASCII text then fails to convert on this
        // thread, while ASCII never gets here.
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return false;
        // The descriptor is reused between calls, and an earlier input may have failed halfway;
        // this call puts it back into its initial state.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);

        std::string result;
        // Only a first guess: 10 input bytes get 36 bytes of room, and the loop doubles that when
        // it is too little.
        result.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        std::size_t used = 0;
        for (;;) {
            // Worked out anew each round, because resize may have moved the buffer.
            char* dst = result.data() + used;
            std::size_t dstLeft = result.size() - used;
            std::size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            used = result.size() - dstLeft;
            if (rc == static_cast<std::size_t>(-1)) {
                // E2BIG only means that the output is full. iconv has already moved src and
                // srcLeft past what it converted, so the next round goes on from there.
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
    // Works on bytes, so a two-byte character becomes two question marks and the length stays the
    // same.
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    }
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        // C0 and C1 could only begin overlong forms, F5 and above only codes past 0x10FFFF, and 80
        // to BF are trail bytes; all of these end in the last branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
            least = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto trail = static_cast<unsigned char>(text[i + k]);
            if ((trail & 0xC0u) != 0x80u)
                return false;
            // Each trail byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
            code = (code << 6) | (trail & 0x3Fu);
        }
        // `least` is the smallest code that needs this length: E0 80 80 decodes to 0, below 0x800,
        // and is refused as overlong.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string Utf8ToGb2312WithReferences(std::string_view utf8)
{
    std::string whole;
    if (Utf8ToGb2312(utf8, whole))
        return whole;
    // Character by character: only the ones GB2312 lacks become references.
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        length = std::min(length, utf8.size() - i);
        const std::string_view one = utf8.substr(i, length);
        i += length;
        if (length == 1) {
            out += one;
            continue;
        }
        std::string converted;
        if (Utf8ToGb2312(one, converted)) {
            out += converted;
            continue;
        }
        // Decoded by hand without checks, since the text is valid UTF-8: E2 82 AC gives 0x20AC,
        // written as "&#8364;".
        std::uint32_t code = lead & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
        for (std::size_t k = 1; k < one.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(one[k]) & 0x3Fu);
        out += "&#" + std::to_string(code) + ";";
    }
    return out;
}

bool CharsetToUtf8(std::string_view charset, std::string_view bytes, std::string& out, bool& bExact)
{
    std::string name;
    for (char c : charset)
        name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    bExact = true;
    const bool bUtf8 = name == "utf-8" || name == "utf8";
    const bool bWide =
        name.starts_with("utf-16") || name.starts_with("utf-32") || name.starts_with("ucs");
    if ((bUtf8 && IsValidUtf8(bytes)) || (!bWide && IsAscii(bytes))) {
        out.assign(bytes);
        return true;
    }
    const bool bChinese = name == "gb2312" || name == "gbk" || name == "gb18030" ||
                          name == "x-gbk" || name == "cp936" || name == "gb_2312-80" ||
                          name == "euc-cn" || name == "x-euc-cn";
    const std::string from = bChinese ? "GB18030" : name;
    iconv_t cd = iconv_open("UTF-8", from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string result;
    result.resize(bytes.size() * 3 / 2 + 16);
    char* src = const_cast<char*>(bytes.data());
    std::size_t srcLeft = bytes.size();
    std::size_t used = 0;
    while (srcLeft > 0) {
        if (result.size() - used < 8)
            result.resize(result.size() * 2);
        char* dst = result.data() + used;
        std::size_t dstLeft = result.size() - used;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        used = result.size() - dstLeft;
        if (rc != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            result.resize(result.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL (a sequence cut off at the end): one byte is lost.
        bExact = false;
        result.resize(std::max(result.size(), used + 3));
        result.replace(used, 3, "\xEF\xBF\xBD");
        used += 3;
        ++src;
        --srcLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    result.resize(used);
    out = std::move(result);
    return true;
}
