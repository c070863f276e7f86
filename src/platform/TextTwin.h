#pragma once

// A text the core writes into files or panes, as the GB2312 bytes it writes,
// with the same text in UTF-8 beside it: the source shows what the bytes say,
// and a test proves that the two agree.
//
// Each layer lists its texts once, as entries X(NAME, "GB2312 bytes", "UTF-8
// text") of one list macro. The two expansions below turn that list into the
// constants the code uses and into the layer's table of twins, so no text can
// exist without its twin.
struct CTextTwin
{
    const char* m_pszName;
    const char* m_pszGb;
    const char* m_pszUtf8;
};

#define QUILLMATE_TEXT_CONSTANT(name, gb, utf8) inline constexpr const char* name = gb;
#define QUILLMATE_TEXT_ROW(name, gb, utf8) CTextTwin{#name, gb, utf8},
