#include "MdiWindowHost.h"

NodeWindow CMdiWindowHost::RegisterWindow(QWidget* window)
{
    m_windows.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
    if (FindWindow(window) == nullptr)
        m_windows.append(window);
    return window;
}

QWidget* CMdiWindowHost::FindWindow(NodeWindow window) const
{
    if (window == nullptr)
        return nullptr;
    for (const QPointer<QWidget>& w : m_windows) {
        if (!w.isNull() && static_cast<NodeWindow>(w.data()) == window)
            return w.data();
    }
    return nullptr;
}

bool CMdiWindowHost::IsWindow(NodeWindow window)
{
    return FindWindow(window) != nullptr;
}

void CMdiWindowHost::RequestClose(NodeWindow window)
{
    if (QWidget* w = FindWindow(window))
        w->close();
}
