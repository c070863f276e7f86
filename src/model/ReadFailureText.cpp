#include "model/ReadFailureText.h"

#include <cstring>

#include "VortanParser/VortanParser.h"
#include "model/ModelTexts.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"
#include "platform/SystemText.h"

std::string ReadFailureText(int nResult, int nError)
{
    switch (nResult) {
    case REGULAR_READ_MISSING:
        return MSG_SOURCE_MISSING;
    case REGULAR_READ_FOLDER:
        return MSG_SOURCE_FOLDER;
    case REGULAR_READ_NOT_REGULAR:
        return MSG_SOURCE_NOT_REGULAR;
    case REGULAR_READ_TOO_LARGE:
        return DescribeReadFailure(EReadFailure::tooLarge, CVortanParser::MAX_SOURCE_BYTES);
    default:
        return std::string(MSG_SOURCE_READ_FAILED) + SystemErrorText(nError);
    }
}
