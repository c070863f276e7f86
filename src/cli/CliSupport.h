#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/ContTreeNodeManual.h"

class CContTreeNode;
class CQuillmateDoc;

// What every command needs at the edge between the command line (UTF-8 text,
// native paths) and the model (GB2312 text, Windows-form paths). Functions
// that can fail print their reason to `err` and return false or null.

// Command-line text as model text; fails for text that GB2312 cannot hold.
bool ArgToModelText(std::string_view utf8, std::string& gb, std::ostream& err);
// Model text for the terminal.
std::string ToUtf8(std::string_view gb);
// A native path, relative to the working directory or absolute, as an
// absolute, normalised model path.
bool NativeToModelPath(std::string_view native, std::string& model, std::ostream& err);
// A model path as a native path for the terminal.
std::string ToNativeForDisplay(std::string_view model);

// Prints a model message (GB2312) as one line on `err`.
void PrintError(std::ostream& err, std::string_view gbMessage);

// Opens the project; a local options file that could not be read is
// reported on `err` without failing the open.
bool OpenProject(std::string_view nativePath, CQuillmateDoc& doc, std::ostream& err);
// OpenProject for a command that saves: the project's writer lock is taken
// before the file is read and held until `doc` goes away, so a second writer
// waits, and gives up with the "in use" message, instead of losing a change.
bool OpenProjectForChange(std::string_view nativePath, CQuillmateDoc& doc, std::ostream& err);
// Its two steps: the lock (the model path made), then the project read under it.
bool LockProjectForChange(std::string_view nativePath, CQuillmateDoc& doc, std::string& model,
                          std::ostream& err);
// Reads the project at `model`: under the lock LockProjectForChange took for a
// command that changes it.
bool OpenLockedProject(const std::string& model, CQuillmateDoc& doc, std::ostream& err);
bool SaveProject(CQuillmateDoc& doc, std::ostream& err);

// A source-file argument in the form a chapter stores it: relative to the
// source root when the file lies inside it, absolute otherwise.
bool ToSourceEntryPath(std::string_view native, const CQuillmateDoc& doc, std::string& path,
                       std::ostream& err);
// The source-file list of a chapter from --file arguments, as the node
// property dialog makes it: every entry included, a file listed again (in any
// letter case) only once.
bool ToSourceEntries(const std::vector<std::string>& natives, const CQuillmateDoc& doc,
                     std::vector<CSourceFileEntry>& entries, std::ostream& err);
// A --doc argument as a chapter's document file: a path relative to the
// documentation folder ("/" or "\" between folders), or an absolute native
// path, which is made relative to that folder when it lies inside it.
bool ToDocFile(std::string_view arg, const CQuillmateDoc& doc, std::string& docFile,
               std::ostream& err);

// The node a PATH argument names (see CNodePath), or null after printing why
// and setting the exit code: EXIT_USAGE for a malformed path, EXIT_FAILED for
// one that names no node.
CContTreeNode* FindNodeArg(CQuillmateDoc& doc, std::string_view path, int& nExitCode,
                           std::ostream& err);
// The same for a chapter: a class or function node fails with EXIT_FAILED.
CContTreeNodeManual* FindChapterArg(CQuillmateDoc& doc, std::string_view path, int& nExitCode,
                                    std::ostream& err);

// Prints the message naming the source files an import could not read on
// `err`; false (nothing printed) when there were none.
bool ReportImportFailures(const std::vector<CImportFailure>& failures, std::ostream& err);
// A chapter title that is empty or only blanks: the message on `err`, true.
bool RefuseBlankTitle(std::string_view title, std::ostream& err);
