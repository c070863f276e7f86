#include "AddChapterFiles.h"

#include <string>
#include <vector>

#include "GbText.h"
#include "ImportReport.h"
#include "LongRun.h"
#include "project/ChapterFiles.h"

QStringList AddChapterFiles(QWidget* parent, CQuillmateDoc& doc, CContTreeNodeManual& chapter,
                            const QStringList& nativePaths)
{
    QStringList rejected;
    std::vector<std::string> paths;
    for (const QString& native : nativePaths) {
        std::string model;
        if (ModelFromNative(native, model))
            paths.push_back(model);
        else
            rejected.append(native);
    }
    std::vector<CImportFailure> failures;
    {
        CLongRun run(true);
        CChapterFiles::AddFiles(doc, chapter, paths, &failures);
    }
    ShowImportFailures(parent, failures);
    return rejected;
}
