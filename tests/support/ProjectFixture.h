#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "LogRecorder.h"
#include "TempDir.h"
#include "model/ContTreeNodeManual.h"
#include "project/AppState.h"
#include "project/QuillmateDoc.h"

// A temporary folder, a log recorder, a fixed locale (so the default LCID is
// 0x0804) and empty last-used folders for every test.
class CProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SaveEnv("LC_ALL", m_savedLcAll);
        setenv("LC_ALL", "zh_CN.UTF-8", 1);
        SetLastProjectLocation("");
        SetLastSourceRoot("");
    }

    void TearDown() override
    {
        if (m_savedLcAll)
            setenv("LC_ALL", m_savedLcAll->c_str(), 1);
        else
            unsetenv("LC_ALL");
        SetLastProjectLocation("");
        SetLastSourceRoot("");
    }

    static void SaveEnv(const char* name, std::optional<std::string>& saved)
    {
        const char* value = getenv(name);
        if (value != nullptr)
            saved = value;
    }

    // A new project named `name` in the temporary folder.
    std::unique_ptr<CQuillmateDoc> NewProject(const std::string& name,
                                              const std::string& sourceRoot = "D:\\Src\\")
    {
        auto doc = std::make_unique<CQuillmateDoc>();
        std::string error;
        EXPECT_TRUE(doc->OnNewDocument(m_temp.GetModelPath(), name, sourceRoot, error)) << error;
        return doc;
    }

    // A chapter added as the last child of `parent`.
    static CContTreeNodeManual* AddChapter(CContTreeNode* parent, const std::string& title,
                                           const std::string& docFile = "")
    {
        auto node = std::make_unique<CContTreeNodeManual>();
        node->SetTitle(title);
        node->SetDocFile(docFile);
        auto* chapter = static_cast<CContTreeNodeManual*>(parent->AddChild(std::move(node)));
        chapter->SetParent(parent);
        return chapter;
    }

    CTempDir m_temp;
    CScopedLogRecorder m_log;
    std::optional<std::string> m_savedLcAll;
};
