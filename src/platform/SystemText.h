#pragma once

#include <string>
#include <string_view>

// The system's own texts (strerror's reasons, above all) come in the
// encoding of the user's locale: UTF-8 Chinese under zh_CN.UTF-8, GBK under
// zh_CN.GBK, English ASCII under C. The messages they go into are GB2312, so
// each is converted where it enters.

// `text` in the encoding of the current C locale (LC_CTYPE) as GB2312.
// False, with `out` untouched, when it is not valid there or holds a
// character that GB2312 does not.
bool LocaleTextToGb2312(std::string_view text, std::string& out);

// The system's reason for `nErrno` in GB2312: in the user's language where
// GB2312 can hold it, in English otherwise.
std::string SystemErrorText(int nErrno);
