#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "CurrentProject.h"
#include "LogRecorder.h"
#include "MdiWindowHost.h"
#include "NodeViews.h"
#include "NodeWindowKinds.h"
#include "TempDir.h"
#include "model/ContTreeNodeManual.h"
#include "project/QuillmateDoc.h"

// The test program's one application object (AppEnvironment.cpp).
inline QApplication& GetTestApp()
{
    return *qApp;
}

// A current project whose source root is a temporary folder with two headers,
// a chapter "Core" listing both (imported) with a sub-chapter "Extra", and
// the multiple-document area with its window host and window set.
//
// Core's children after the import: CCircle (Area, Draw), CSquare (Side),
// then the sub-chapter Extra.
class ListsTest : public testing::Test
{
protected:
    ListsTest()
    {
        m_area.resize(900, 600);
        m_area.show();

        WriteSource("Shapes.h",
                    "class CCircle\n{\npublic:\n    double Area();\n    void Draw();\n};\n");
        WriteSource("Square.h", "class CSquare\n{\npublic:\n    int Side();\n};\n");

        m_doc.m_localOpt.m_strSourceRoot = m_dir.GetModelPath();
        m_doc.m_pRoot = std::make_unique<CContTreeNodeManual>();
        m_doc.SetWindowHost(&m_host);
        MakeCurrentDoc(&m_doc);
        m_pCore = AddChapter(m_doc.m_pRoot.get(), "Core");
        m_pCore->GetSourceFiles() = {{1, "Shapes.h"}, {1, "Square.h"}};
        m_pCore->ImportSources(m_doc.m_localOpt.m_strSourceRoot);
        m_pExtra = AddChapter(m_pCore, "Extra");
        m_views.Observe(m_doc);
        m_log.Reset();
    }

    ~ListsTest() override
    {
        m_views.CloseDocumentWindows(&m_doc);
        m_views.Forget(m_doc);
        ForgetDoc(&m_doc);
        // The host goes before the document.
        m_doc.SetWindowHost(nullptr);
    }

    void WriteSource(std::string_view name, std::string_view text)
    {
        ASSERT_TRUE(WriteFileBytes(m_dir.Native(name), text));
    }

    static CContTreeNodeManual* AddChapter(CContTreeNode* parent, const std::string& title)
    {
        auto node = std::make_unique<CContTreeNodeManual>();
        node->SetTitle(title);
        auto* chapter = static_cast<CContTreeNodeManual*>(parent->AddChild(std::move(node)));
        chapter->SetParent(parent);
        return chapter;
    }

    CContTreeNode* FindChild(const CContTreeNode* parent, std::string_view title) const
    {
        for (const auto& child : parent->GetChildren()) {
            if (child->GetTitle() == title)
                return child.get();
        }
        return nullptr;
    }

    std::string ChildTitles(const CContTreeNode* node) const
    {
        std::string text;
        for (const auto& child : node->GetChildren())
            text += (text.empty() ? "" : " ") + child->GetTitle();
        return text;
    }

    // The windows of the area that have not been closed.
    QList<QMdiSubWindow*> OpenWindows() const
    {
        QList<QMdiSubWindow*> windows;
        for (QMdiSubWindow* window : m_area.subWindowList()) {
            if (!window->isHidden())
                windows.append(window);
        }
        return windows;
    }

    // Lets closed windows go.
    static void DeleteClosedWindows()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Before any widget.
    QApplication& m_app = GetTestApp();
    CTempDir m_dir;
    CScopedLogRecorder m_log;
    CQuillmateDoc m_doc;
    QMdiArea m_area;
    CMdiWindowHost m_host;
    CNodeWindowKinds m_windowKinds;
    CNodeViews m_views{&m_area, &m_host, m_windowKinds};
    CContTreeNodeManual* m_pCore = nullptr;
    CContTreeNodeManual* m_pExtra = nullptr;
};
