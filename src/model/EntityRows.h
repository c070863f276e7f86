#pragma once

#include <cstdint>
#include <string>

// The rows a page shows of its node's members: an enumerator of an enum (or
// of an anonymous enum of a class or the chapter's Global), a data member of
// a class. Texts are model text; comments without their markers.
struct SEnumeratorRow
{
    std::string m_strName;
    std::string m_strValue; // as written; empty for none
    std::string m_strComputed;
    std::string m_strComment;

    bool operator==(const SEnumeratorRow&) const = default;
};

struct SFieldRow
{
    std::string m_strName;
    std::string m_strType;
    std::string m_strBits; // a bit-field's width as written
    std::uint32_t m_nAccess = 0;
    std::string m_strComment;

    bool operator==(const SFieldRow&) const = default;
};
