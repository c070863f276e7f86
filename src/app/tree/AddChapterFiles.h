#pragma once

#include <QStringList>

class CContTreeNodeManual;
class CQuillmateDoc;
class QWidget;

// Add files, from the file list's dialog or a drop on the list or the tree:
// the files (native paths) are listed in the chapter and the chapter is
// imported again while the Cancel button shows; files it could not read are
// reported over `parent`. Returns the files not listed, whose names have no
// GB2312 form.
QStringList AddChapterFiles(QWidget* parent, CQuillmateDoc& doc, CContTreeNodeManual& chapter,
                            const QStringList& nativePaths);
