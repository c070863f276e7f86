#pragma once

#include <QStringList>

class QMimeData;

// What a drop brings: the local files, project files (.qmp) apart, and the
// project files alone.
class CDroppedFiles
{
public:
    static QStringList GetFiles(const QMimeData* data);
    static QStringList GetProjects(const QMimeData* data);
};
