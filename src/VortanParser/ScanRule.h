#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

// One transition of the scanner: from a state to another on any byte of up to
// four inclusive ranges. Unused ranges hold 0xFF..0xFF; the filled ones come
// first, so the first unused range ends the list.
class CScanRule
{
public:
    struct CRange
    {
        std::uint8_t m_nLow = 0xFF;
        std::uint8_t m_nHigh = 0xFF;
    };

    static constexpr int MAX_RANGES = 4;

    CScanRule() = default;
    // Ranges past the fourth are ignored.
    CScanRule(std::int32_t from, std::int32_t to,
              std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> ranges)
        : m_nFrom(from), m_nTo(to)
    {
        int i = 0;
        for (const auto& range : ranges) {
            if (i == MAX_RANGES)
                break;
            m_ranges[i].m_nLow = range.first;
            m_ranges[i].m_nHigh = range.second;
            ++i;
        }
    }

    static bool IsEmpty(const CRange& range)
    {
        return range.m_nLow == 0xFF && range.m_nHigh == 0xFF;
    }

    bool Matches(std::uint8_t byte) const
    {
        for (const CRange& range : m_ranges) {
            if (IsEmpty(range))
                break;
            if (range.m_nLow <= byte && byte <= range.m_nHigh)
                return true;
        }
        return false;
    }

    std::int32_t m_nFrom = -1;
    std::int32_t m_nTo = -1;
    CRange m_ranges[MAX_RANGES];
};
