#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Builds project-file bytes field by field, for files this system would
// never write (version 1, damaged ones) and for expected golden bytes.
class CProjectBytes
{
public:
    CProjectBytes& U8(std::uint8_t v)
    {
        m_strBytes.push_back(static_cast<char>(v));
        return *this;
    }
    CProjectBytes& U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v));
        return U8(static_cast<std::uint8_t>(v >> 8));
    }
    CProjectBytes& U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v));
        return U16(static_cast<std::uint16_t>(v >> 16));
    }
    CProjectBytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    CProjectBytes& Text(std::string_view text)
    {
        I32(static_cast<std::int32_t>(text.size()));
        m_strBytes.append(text);
        return *this;
    }
    CProjectBytes& Raw(std::string_view bytes)
    {
        m_strBytes.append(bytes);
        return *this;
    }

    CProjectBytes& Header(std::uint32_t version) { return U32(0x12AB).U32(version); }
    CProjectBytes& HelpFileNames()
    {
        return Text("m_strHhpFile").Text("m_strHhcFile").Text("m_strHhkFile");
    }
    // A chapter entry: kind code, base record, an empty source-file list.
    CProjectBytes& Chapter(std::uint32_t flags, std::string_view title, std::int32_t index,
                           std::initializer_list<std::int32_t> childIds)
    {
        U32(0).U32(flags).Text(title).Text("").I32(index);
        I32(static_cast<std::int32_t>(childIds.size()));
        for (std::int32_t id : childIds)
            I32(id);
        return I32(0);
    }
    // The settings block of a new project named `title` (LCID given).
    CProjectBytes& DefaultSettings(std::string_view title, std::int32_t lcid)
    {
        Text(title).Text("index.htm").Text("MainWindow").Text("1.1 or later");
        Text("\xCB\xCE\xCC\xE5"); // 宋体
        return U8(134).I32(9).U32(15).I32(lcid);
    }
    CProjectBytes& NoKeywords() { return U16(0); }

    const std::string& Get() const { return m_strBytes; }

private:
    std::string m_strBytes;
};
