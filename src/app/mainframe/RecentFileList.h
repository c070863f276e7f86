#pragma once

#include <QString>
#include <QStringList>

// The most recently opened project files, newest first, as native paths.
// Stored like the Windows version's list: "Recent File List"/"File1" and on;
// another list (the compiled books opened) under a section of its own.
class CRecentFileList
{
public:
    static constexpr const char* PROJECT_SECTION = "Recent File List";
    static constexpr const char* BOOK_SECTION = "Recent Book List";

    explicit CRecentFileList(int nSize, const char* pszSection = PROJECT_SECTION)
        : m_nSize(nSize), m_pszSection(pszSection)
    {
    }

    // Puts the path first; an entry naming the same file moves up.
    void Add(const QString& path);
    void Remove(int nIndex);
    int GetSize() const { return static_cast<int>(m_list.size()); }
    const QString& GetAt(int nIndex) const { return m_list[nIndex]; }
    const QStringList& GetList() const { return m_list; }
    // The entry as the menu shows it: long paths shortened in the middle.
    QString GetDisplayName(int nIndex) const;

    void ReadList();
    void WriteList() const;

private:
    int m_nSize;
    const char* m_pszSection;
    QStringList m_list;
};
