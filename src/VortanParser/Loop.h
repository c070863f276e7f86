#pragma once

#include <cstdint>

#include "VortanParser/Token.h"

// The ring of the last token slots of one file. The slot at the head is the
// one being filled; GetBack(0) is the token completed last.
class CLoop
{
public:
    static constexpr std::int32_t SIZE = 128;

    CLoop();

    // Back to the state of a new ring: every slot cleared, nothing completed.
    void Reset();
    // Clears the current slot and returns it.
    CToken& ResetCurrent()
    {
        CToken& slot = m_slots[m_nHead];
        slot.Clear();
        return slot;
    }
    // The current slot becomes the newest completed token; the next slot is
    // cleared and returned as the new current one.
    CToken& Advance()
    {
        m_nHead = (m_nHead + 1) & (SIZE - 1);
        if (m_nCount < SIZE)
            ++m_nCount;
        return ResetCurrent();
    }

    // Tokens completed so far, at most SIZE.
    std::int32_t GetCount() const { return m_nCount; }
    CToken& GetCurrent() { return m_slots[m_nHead]; }
    // n counts back from the newest token; callers keep n below GetCount().
    // The index is taken modulo the ring, so a larger n still names a slot of it.
    const CToken& GetBack(std::int32_t n) const { return m_slots[(m_nHead - n - 1) & (SIZE - 1)]; }

private:
    static_assert((SIZE & (SIZE - 1)) == 0, "the ring's index arithmetic needs a power of two");

    CToken m_slots[SIZE];
    std::int32_t m_nCount = 0;
    std::int32_t m_nHead = 0;
};
