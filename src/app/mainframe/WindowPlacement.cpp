#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

void PutInt(QByteArray& bytes, std::int32_t value)
{
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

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
    if (!normal.isValid() || normal.isEmpty())
        normal = window.geometry();
    placement.m_rcNormal = normal;
    if (window.isMinimized()) {
        placement.m_nShowCmd = SW_SHOWMINIMIZED;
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
    // A rectangle saved on a larger screen, or on one that is gone, comes
    // back whole on a screen that is there.
    if (rect.width() > 0 && rect.height() > 0)
        window.setGeometry(FitInto(rect, GetClientArea(window, GetLandingArea(rect))));
    if (m_nShowCmd == SW_SHOWMAXIMIZED)
        return true;
    return m_nShowCmd == SW_SHOWMINIMIZED && (m_nFlags & WPF_RESTORETOMAXIMIZED) != 0;
}

QRect CWindowPlacement::FitInto(const QRect& rect, const QRect& area)
{
    if (area.isEmpty())
        return rect;
    QRect fitted(rect.topLeft(), rect.size().boundedTo(area.size()));
    if (fitted.right() > area.right())
        fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom())
        fitted.moveBottom(area.bottom());
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    if (fitted.top() < area.top())
        fitted.moveTop(area.top());
    return fitted;
}

QRect CWindowPlacement::GetLandingArea(const QRect& rect)
{
    QRect best;
    qint64 nBestOverlap = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect overlap = screen->availableGeometry().intersected(rect);
        const qint64 nOverlap = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && nOverlap > nBestOverlap) {
            nBestOverlap = nOverlap;
            best = screen->availableGeometry();
        }
    }
    if (best.isNull()) {
        if (const QScreen* primary = QGuiApplication::primaryScreen())
            best = primary->availableGeometry();
    }
    return best;
}

QRect CWindowPlacement::GetClientArea(const QWidget& window, const QRect& area)
{
    // Until the window is shown its frame is unknown; a title bar and thin
    // borders are what window managers here draw.
    QMargins frame(8, 32, 8, 8);
    if (window.isVisible()) {
        const QRect outer = window.frameGeometry();
        const QRect inner = window.geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    return area.marginsRemoved(frame);
}
