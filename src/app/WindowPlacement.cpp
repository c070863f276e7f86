#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

void PutInt(QByteArray& bytes, std::int32_t value)
{
    // Shifting the unsigned value writes the lowest byte first: 44 becomes 2C 00 00 00, and -1
    // becomes four FF bytes.
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The index counts fields, not bytes: 7 reads bytes 28 to 31. The caller must have checked the
// size.
std::int32_t GetInt(const QByteArray& bytes, int index)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index * 4 + i]))
             << (8 * i);
    return static_cast<std::int32_t>(v);
}

} // namespace

QByteArray CWindowPlacement::ToBytes() const
{
    QByteArray bytes;
    bytes.reserve(RECORD_SIZE);
    PutInt(bytes, m_nLength);
    PutInt(bytes, m_nFlags);
    PutInt(bytes, m_nShowCmd);
    PutInt(bytes, m_ptMinX);
    PutInt(bytes, m_ptMinY);
    PutInt(bytes, m_ptMaxX);
    PutInt(bytes, m_ptMaxY);
    // A Windows RECT is exclusive on the right and bottom.
    PutInt(bytes, m_rcNormal.left());
    PutInt(bytes, m_rcNormal.top());
    // QRect::right() is the last column inside, so it is not used: left 100 and width 800 store
    // 900, where right() gives 899.
    PutInt(bytes, m_rcNormal.left() + m_rcNormal.width());
    PutInt(bytes, m_rcNormal.top() + m_rcNormal.height());
    return bytes;
}

bool CWindowPlacement::FromBytes(const QByteArray& bytes)
{
    if (bytes.size() != RECORD_SIZE)
        return false;
    m_nLength = GetInt(bytes, 0);
    m_nFlags = GetInt(bytes, 1);
    m_nShowCmd = GetInt(bytes, 2);
    m_ptMinX = GetInt(bytes, 3);
    m_ptMinY = GetInt(bytes, 4);
    m_ptMaxX = GetInt(bytes, 5);
    m_ptMaxY = GetInt(bytes, 6);
    int left = GetInt(bytes, 7);
    int top = GetInt(bytes, 8);
    int right = GetInt(bytes, 9);
    int bottom = GetInt(bytes, 10);
    m_rcNormal = QRect(left, top, right - left, bottom - top);
    return true;
}

CWindowPlacement CWindowPlacement::Capture(const QWidget& window)
{
    CWindowPlacement placement;
    QRect normal = window.normalGeometry();
    // Without a usable normal rectangle, the current geometry stands in for it.
    if (!normal.isValid() || normal.isEmpty())
        normal = window.geometry();
    placement.m_rcNormal = normal;
    if (window.isMinimized()) {
        placement.m_nShowCmd = SW_SHOWMINIMIZED;
        // The show command can hold just one state, so the flag remembers that a minimised window
        // was maximised; Apply reads it back.
        if (window.isMaximized())
            placement.m_nFlags |= WPF_RESTORETOMAXIMIZED;
    } else if (window.isMaximized()) {
        placement.m_nShowCmd = SW_SHOWMAXIMIZED;
    }
    return placement;
}

bool CWindowPlacement::Apply(QWidget& window) const
{
    const QRect rect = m_rcNormal;
    if (rect.width() > 0 && rect.height() > 0) {
        // A rectangle left on a screen that is gone would put the window out of
        // reach; then only its size is kept.
        bool bOnScreen = false;
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen->availableGeometry().intersects(rect))
                bOnScreen = true;
        }
        if (bOnScreen)
            window.setGeometry(rect);
        else
            window.resize(rect.size());
    }
    if (m_nShowCmd == SW_SHOWMAXIMIZED)
        return true;
    return m_nShowCmd == SW_SHOWMINIMIZED && (m_nFlags & WPF_RESTORETOMAXIMIZED) != 0;
}
