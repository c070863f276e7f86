#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "AppIcons.h"
#include "CommandIds.h"

namespace {

// Whether the icon draws anything at `size`: a missing resource or a missing
// SVG renderer gives a null or fully transparent picture.
bool Draws(const QIcon& icon, int size)
{
    const QImage image = icon.pixmap(size, size).toImage();
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(IconsTest, EveryPictureComesFromTheResources)
{
    for (int nImage = 0; nImage < CAppIcons::TREE_IMAGE_COUNT; ++nImage)
        EXPECT_TRUE(Draws(CAppIcons::GetTreeIcon(nImage), CAppIcons::TREE_IMAGE_SIZE)) << nImage;
    EXPECT_TRUE(CAppIcons::GetTreeIcon(CAppIcons::TREE_IMAGE_COUNT).isNull());

    for (int nId : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_CUT, ID_EDIT_COPY,
                    ID_EDIT_PASTE, ID_FILE_PRINT, ID_GENERATE_HELP_FILES, ID_GENERATE_DOC,
                    ID_MOVE_UP, ID_MOVE_DOWN, ID_ADD_FILES, ID_REMOVE_FILE, ID_APP_ABOUT})
        EXPECT_TRUE(Draws(CAppIcons::GetCommandIcon(nId), 16)) << nId;
    EXPECT_TRUE(CAppIcons::GetCommandIcon(ID_APP_EXIT).isNull());

    // The program icon is drawn from its SVG at any size.
    for (int size : {16, 48, 256})
        EXPECT_TRUE(Draws(CAppIcons::GetProgramIcon(), size)) << size;
}
