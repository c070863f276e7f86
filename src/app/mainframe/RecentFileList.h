#pragma once

#include <QString>
#include <QStringList>

// The most recently opened project files, newest first, as native paths.
// Stored like the Windows version's list: "Recent File List"/"File1" and on.
class CRecentFileList
{
public:
    explicit CRecentFileList(int nSize) : m_nSize(nSize) {}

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
    QStringList m_list;
};
