/*
 * Empties the token ring, for a new object and for reuse.
 */
#include "VortanParser/Loop.h"

CLoop::CLoop()
{
    Reset();
}

void CLoop::Reset()
{
    for (CToken& slot : m_slots)
        slot.Clear();
    m_nCount = 0;
    m_nHead = 0;
}
