#include "project/QuillmateDoc.h"

#include "project/CurrentProject.h"

CQuillmateDoc::CQuillmateDoc() = default;

CQuillmateDoc::~CQuillmateDoc()
{
    ForgetDoc(this);
}
