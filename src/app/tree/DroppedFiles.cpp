#include "DroppedFiles.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

bool IsProjectFile(const QString& path)
{
    return path.endsWith(QLatin1String(".qmp"), Qt::CaseInsensitive);
}

} // namespace

QStringList CDroppedFiles::GetFiles(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo(path).isFile() && !IsProjectFile(path))
            files.append(path);
    }
    return files;
}

QStringList CDroppedFiles::GetProjects(const QMimeData* data)
{
    QStringList projects;
    if (data == nullptr || !data->hasUrls())
        return projects;
    for (const QUrl& url : data->urls()) {
        const QString path = url.toLocalFile();
        if (IsProjectFile(path) && QFileInfo(path).isFile())
            projects.append(path);
    }
    return projects;
}
