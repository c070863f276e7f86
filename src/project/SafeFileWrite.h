#pragma once

#include <functional>
#include <string>
#include <string_view>

// Replaces the file at the model path with `bytes` so that, whatever happens,
// the path holds either the complete old file or the complete new one
// (CAtomicFile, made durable: the bytes are flushed to the disk before the
// rename, the folder after it). A file that existed keeps its permission
// bits; a link at the path is replaced by the file, never written through.
// On failure the old file is untouched, the temporary file is removed, and
// `strError` holds the reason (the system's error text).
//
// The temporary is named CAtomicFile::HELD_PREFIX (".qm-") and six letters
// or digits: ten characters, so it fits wherever the target's own name
// fits. Its writer holds an flock on it until the rename; a temporary that
// nobody holds is left over from a writer that died, and
// RemoveStaleTemporaries takes it away.
bool SafeWriteFile(std::string_view winPath, std::string_view bytes, std::string& strError);

// The same with the bytes made while they are written: `produce` hands them
// to the sink it is given, piece by piece in order (the sink answers false
// once a write failed). A project of megabytes need not be held whole.
bool SafeWriteFilePieces(
    std::string_view winPath,
    const std::function<void(const std::function<bool(std::string_view)>&)>& produce,
    std::string& strError);

// Removes from the folder (model path) the temporary files of writers that
// died before their rename, and the "<name>.tmp<pid>-<n>" files of earlier
// versions whose process is gone. Temporaries still being written stay.
void RemoveStaleTemporaries(std::string_view winFolder);

// For tests: called with the temporary file's native path once its bytes are
// on the disk, just before the rename; a hook that ends the process leaves
// what a crash at that moment leaves. Null removes the hook.
void SetSafeWriteBeforeRenameHook(void (*hook)(const std::string& tempPath));
