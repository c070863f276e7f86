#pragma once

#include <cstdint>

#include <QByteArray>
#include <QRect>

class QWidget;

// The main window's placement as the settings store keeps it: 44 bytes laid
// out like the Windows WINDOWPLACEMENT structure, eleven 32-bit little-endian
// fields: length, flags, show command, minimised position (x, y), maximised
// position (x, y) and the normal rectangle (left, top, right, bottom). The
// normal rectangle is the window's client area in screen coordinates, which
// is what a window system here lets a program restore exactly.
class CWindowPlacement
{
public:
    enum : std::int32_t
    {
        RECORD_SIZE = 44,
        WPF_RESTORETOMAXIMIZED = 0x0002,
        SW_SHOWNORMAL = 1,
        SW_SHOWMINIMIZED = 2,
        SW_SHOWMAXIMIZED = 3,
    };

    QByteArray ToBytes() const;
    // False, leaving this object alone, unless the record is exactly 44 bytes.
    bool FromBytes(const QByteArray& bytes);

    // The placement of a window as it is now.
    static CWindowPlacement Capture(const QWidget& window);
    // Gives the window the normal rectangle (when it is usable on one of the
    // screens) and returns whether it should be shown maximised. A window is
    // never restored minimised: it would start out of sight.
    bool Apply(QWidget& window) const;

    // The rectangle moved and, where it must, shrunk so that it lies within
    // `area`.
    static QRect FitInto(const QRect& rect, const QRect& area);
    // The available area of the screen a rectangle lands on: the screen it
    // overlaps most, or the primary screen when it overlaps none (a monitor
    // that is gone).
    static QRect GetLandingArea(const QRect& rect);
    // The part of `area` the window's client area may take, leaving room for
    // the frame the window manager draws around it.
    static QRect GetClientArea(const QWidget& window, const QRect& area);

    std::int32_t m_nLength = RECORD_SIZE;
    std::int32_t m_nFlags = 0;
    std::int32_t m_nShowCmd = SW_SHOWNORMAL;
    std::int32_t m_ptMinX = -1;
    std::int32_t m_ptMinY = -1;
    std::int32_t m_ptMaxX = -1;
    std::int32_t m_ptMaxY = -1;
    QRect m_rcNormal;
};
