#include "RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "AppSettings.h"

namespace {

QString EntryKey(const char* pszSection, int nIndex)
{
    return QString::fromLatin1("%1/File%2").arg(QLatin1String(pszSection)).arg(nIndex + 1);
}

QString Canonical(const QString& path)
{
    QFileInfo info(path);
    QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

void CRecentFileList::Add(const QString& path)
{
    const QString key = Canonical(path);
    for (int i = 0; i < m_list.size(); ++i) {
        if (Canonical(m_list[i]) == key) {
            m_list.removeAt(i);
            break;
        }
    }
    m_list.prepend(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (m_list.size() > m_nSize)
        m_list.removeLast();
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_list.size())
        m_list.removeAt(nIndex);
}

QString CRecentFileList::GetDisplayName(int nIndex) const
{
    QString path = QDir::toNativeSeparators(m_list[nIndex]);
    const QString home = QDir::homePath();
    if (path.startsWith(home + QLatin1Char('/')))
        path = QLatin1Char('~') + path.mid(home.size());
    constexpr int MAX_CHARS = 60;
    if (path.size() > MAX_CHARS) {
        QString name = QFileInfo(path).fileName();
        int keep = MAX_CHARS - name.size() - 4;
        if (keep > 3)
            path = path.left(keep) + QStringLiteral(".../") + name;
    }
    return path;
}

void CRecentFileList::ReadList()
{
    QSettings settings(CAppSettings::ORGANIZATION, CAppSettings::APPLICATION);
    m_list.clear();
    for (int i = 0; i < m_nSize; ++i) {
        QString path = settings.value(EntryKey(m_pszSection, i)).toString();
        if (!path.isEmpty())
            m_list.append(path);
    }
}

void CRecentFileList::WriteList() const
{
    QSettings settings(CAppSettings::ORGANIZATION, CAppSettings::APPLICATION);
    settings.remove(QLatin1String(m_pszSection));
    for (int i = 0; i < m_list.size(); ++i)
        settings.setValue(EntryKey(m_pszSection, i), m_list[i]);
}
