#include "model/ReadFailureText.h"

#include <cstring>

#include "model/ModelTexts.h"
#include "platform/RegularFile.h"

std::string ReadFailureText(int nResult, int nError)
{
    switch (nResult) {
    case REGULAR_READ_MISSING:
        return MSG_SOURCE_MISSING;
    case REGULAR_READ_FOLDER:
        return MSG_SOURCE_FOLDER;
    case REGULAR_READ_NOT_REGULAR:
        return MSG_SOURCE_NOT_REGULAR;
    default:
        return std::string(MSG_SOURCE_READ_FAILED) + std::strerror(nError);
    }
}
