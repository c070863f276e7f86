#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "model/NodeWindowHost.h"

// Maps the model's opaque node-window handles to the windows of the
// multiple-document area. A handle is the address of a registered top
// widget (normally a QMdiSubWindow); it exists while that widget lives.
class CMdiWindowHost : public INodeWindowHost
{
public:
    // The handle to store in a node for this window.
    NodeWindow RegisterWindow(QWidget* window);
    // The registered, still living window of a handle, or null.
    QWidget* FindWindow(NodeWindow window) const;

    bool IsWindow(NodeWindow window) override;
    void RequestClose(NodeWindow window) override;

private:
    QList<QPointer<QWidget>> m_windows;
};
