#pragma once

#include <string>

class CQuillmateDoc;
class CLocalOpt;

// The current project: the document made current last that is still alive,
// or none. GetLocalOpt gives that document's local options, or null.
CQuillmateDoc* GetCurrentDoc();
CLocalOpt* GetLocalOpt();
// The current project's documentation folder (model form, with its trailing
// backslash), or empty without a project: where the nodes' pages go.
std::string GetCurrentDocFilesFolder();

// Used by CQuillmateDoc only: a document becomes current when it has been
// created and saved or opened; when it goes away the reference falls back to
// the document that was current before it (if still alive), or none.
void MakeCurrentDoc(CQuillmateDoc* doc);
void ForgetDoc(CQuillmateDoc* doc);
