#include "GbText.h"

#include "platform/CodePage.h"
#include "platform/PlatformPath.h"

QString FromGb(std::string_view gb)
{
    return QString::fromStdString(Gb2312ToUtf8Lossy(gb));
}

bool ToGb(const QString& text, std::string& out)
{
    return Utf8ToGb2312(text.toStdString(), out);
}

QString NativeFromModel(std::string_view modelPath)
{
    std::string native;
    if (ToNativePath(modelPath, native))
        return QString::fromStdString(native);
    return FromGb(modelPath);
}

bool ModelFromNative(const QString& nativePath, std::string& out)
{
    return FromNativePath(nativePath.toStdString(), out);
}
