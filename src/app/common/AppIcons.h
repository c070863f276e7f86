#pragma once

#include <QIcon>

// The program's pictures, SVG files in the resources so that they stay sharp
// at any scale: the five images of the contents tree (18 x 18), the toolbar
// buttons (16 x 16) and the program icon.
class CAppIcons
{
public:
    enum
    {
        TREE_CHAPTER_WITH_CHILDREN = 0,
        TREE_CHAPTER = 1,
        TREE_CLASS = 2,
        TREE_FUNCTION = 3,
        TREE_UNCHECKED = 4,
        TREE_IMAGE_COUNT = 5,
        TREE_IMAGE_SIZE = 18,
    };

    static QIcon GetTreeIcon(int nImage);
    // The button picture of a toolbar command; a null icon for other ids.
    static QIcon GetCommandIcon(int nCommandId);
    static QIcon GetProgramIcon();
};
