/*
 * Runs the shared twin check over the entries of PLATFORM_TEXTS.
 */
#include <gtest/gtest.h>

#include "TextTwinChecks.h"
#include "platform/PlatformTexts.h"

TEST(PlatformTexts, EachDecodesToItsTwin)
{
    ExpectTwinsAgree(PLATFORM_TEXTS);
}
