/*
 * Runs the shared twin checks over the whole PROJECT_TEXTS table.
 */
#include <gtest/gtest.h>

#include "TextTwinChecks.h"
#include "project/ProjectTexts.h"

TEST(ProjectTexts, EachDecodesToItsTwin)
{
    ExpectTwinsAgree(PROJECT_TEXTS);
}
