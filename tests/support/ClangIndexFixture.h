#pragma once

#include <gtest/gtest.h>

#include "ClangImport/ClangLibrary.h"

// A test that calls libclang itself: the library the core opened and an
// index of its own. Skipped where libclang is not installed.
class CClangIndexFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_lib = CClangLibrary::Get();
        if (m_lib == nullptr)
            GTEST_SKIP() << CClangLibrary::GetLoadError();
        m_index = m_lib->clang_createIndex(0, 0);
    }
    void TearDown() override
    {
        if (m_index != nullptr)
            m_lib->clang_disposeIndex(m_index);
    }

    const CClangLibrary* m_lib = nullptr;
    void* m_index = nullptr;
};
