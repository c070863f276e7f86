#pragma once

#include <string>
#include <string_view>

// Model paths are Windows-form byte strings: backslashes as separators, GB2312
// text, optionally a drive letter ("C:\Docs\"). Native paths are UTF-8 with
// slashes. Everything that touches the file system maps through here.
//
// Drive letters: this system has a single file-system root, so a drive prefix
// "X:" (any letter) stands for that root and is dropped: "D:\Src\a.h" is
// "/Src/a.h", and "C:" alone is "/". A path that starts with a backslash is
// absolute as well ("\home\me" is "/home/me"). Everything else is relative to
// the working directory of the process.
//
// Both functions return false when the text cannot be converted (bytes that
// are not GB2312, or a native name holding a backslash, which the Windows form
// cannot express); `out` is left unchanged then.
bool ToNativePath(std::string_view winPath, std::string& out);
bool FromNativePath(std::string_view nativePath, std::string& out);

// A model folder with its trailing backslash; an empty path stays empty.
std::string WithBackslash(std::string_view folder);

// The platform's relative-path test: true unless the path starts with a
// backslash or with a drive letter followed by a colon.
bool PathIsRelative(std::string_view winPath);
// root followed by the path when the path is relative; otherwise the path
// unchanged. root (a folder in this system's form) ends with a backslash.
std::string MakeAbsolute(std::string_view root, std::string_view winPath);

// The path as this system writes it, in the model's text (GB2312), for the
// messages and Log lines a person reads ("D:\Src\a.h" is "/Src/a.h"); the
// model path itself when it has no native form.
std::string ToNativePathText(std::string_view winPath);
