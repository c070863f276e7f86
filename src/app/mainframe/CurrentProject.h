#pragma once

class CQuillmateDoc;
class CLocalOpt;

// The desktop program's current project: the document made current last that
// is still open, or none. GetLocalOpt gives that document's local options, or
// null. The core never asks for it; every core operation is handed its
// document.
CQuillmateDoc* GetCurrentDoc();
CLocalOpt* GetLocalOpt();

// A document becomes current when it has been created or opened, and again
// when one of its windows is activated. The program forgets it when it closes
// it and before destroying it; the reference then falls back to the document
// that was current before it (if still open), or none.
void MakeCurrentDoc(CQuillmateDoc* doc);
void ForgetDoc(CQuillmateDoc* doc);
