#pragma once

#include <string>
#include <string_view>

#include <QString>

// The model keeps GB2312 bytes and Windows-form paths; the screen and the file
// dialogs speak QString and native paths. These are the only crossings.

// GB2312 text for the screen; bytes that do not convert show as '?'.
QString FromGb(std::string_view gb);
// Screen text into GB2312; false (out unchanged) when a character has no
// GB2312 counterpart.
bool ToGb(const QString& text, std::string& out);

// A model path as the native path the user knows ("\home\me\" -> "/home/me/").
QString NativeFromModel(std::string_view modelPath);
// A native path into the model form; false when it cannot be expressed.
bool ModelFromNative(const QString& nativePath, std::string& out);
