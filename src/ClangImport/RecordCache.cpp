#include "ClangImport/RecordCache.h"

#include <cstdio>

#include "platform/BinaryReader.h"
#include "platform/ByteHash.h"
#include "platform/FileAt.h"

namespace {

// Changes whenever what the engine records or how an entry is laid out does.
constexpr std::string_view CACHE_MAGIC = "QMREC006";
// Changes whenever how a chapter mark is laid out, or what the model makes of
// the records (CRecordMerge), does: a mark says the merge has nothing to do.
constexpr std::string_view MARK_MAGIC = "QMCHM002";

using CReader = CBinaryReader;

} // namespace

std::uint64_t CRecordCache::MakeKey(std::string_view text, std::string_view options)
{
    // Built from the two steps, so a caller that already holds a digest gets the same key from
    // KeyOf without the text.
    return KeyOf(TextDigest(text), text.size(), options);
}

std::uint64_t CRecordCache::TextDigest(std::string_view text)
{
    // The magic goes in first, so changing it changes the keys as well as the entry header.
    std::uint64_t hash = HashBytes(CACHE_MAGIC);
    hash = HashBytes(text, hash);
    // The NUL ends the text before KeyOf hashes the options on from here: text "ab" with options
    // "c" and text "a" with options "bc" would otherwise feed in the same bytes. The length of 1
    // is needed, as a view made from "\0" alone is empty.
    return HashBytes(std::string_view("\0", 1), hash);
}

std::uint64_t CRecordCache::KeyOf(std::uint64_t digest, std::size_t size, std::string_view options)
{
    return HashBytes(options, digest) ^ size;
}

std::string CRecordCache::Encode(std::uint64_t key, const SFileRecords& records)
{
    std::string out(CACHE_MAGIC);
    PutNumber(out, key);
    PutText(out, records.m_strPath);
    PutNumber(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(records.m_nErrors)));
    PutText(out, records.m_strFirstError);
    PutNumber(out, records.m_classes.size());
    for (const SImportClass& cls : records.m_classes) {
        PutText(out, cls.m_strName);
        PutText(out, cls.m_strQualified);
        PutNumber(out, cls.m_bases.size());
        for (const std::string& base : cls.m_bases)
            PutText(out, base);
        PutText(out, cls.m_comment.m_strText);
    }
    PutNumber(out, records.m_functions.size());
    for (const SImportFunction& function : records.m_functions) {
        PutText(out, function.m_strClassQualified);
        PutText(out, function.m_strName);
        PutText(out, function.m_strQualified);
        PutNumber(out, (function.m_bConstructor ? 1u : 0u) | (function.m_bDestructor ? 2u : 0u));
        PutNumber(out, function.m_nAccess);
        PutNumber(out, function.m_params.size());
        for (const SImportParam& param : function.m_params) {
            PutText(out, param.m_strName);
            PutText(out, param.m_strType);
            PutText(out, param.m_strDefault);
        }
        PutText(out, function.m_strQualifiers);
        PutText(out, function.m_strReturnType);
        PutText(out, function.m_comment.m_strText);
    }
    PutNumber(out, records.m_enums.size());
    for (const SImportEnum& record : records.m_enums) {
        PutText(out, record.m_strClassQualified);
        PutText(out, record.m_strName);
        PutText(out, record.m_strQualified);
        PutNumber(out, record.m_bScoped ? 1u : 0u);
        PutText(out, record.m_strUnderlying);
        PutNumber(out, record.m_nAccess);
        PutNumber(out, record.m_enumerators.size());
        for (const SImportEnumerator& enumerator : record.m_enumerators) {
            PutText(out, enumerator.m_strName);
            PutText(out, enumerator.m_strValue);
            PutText(out, enumerator.m_strComputed);
            PutText(out, enumerator.m_comment.m_strText);
        }
        PutText(out, record.m_comment.m_strText);
    }
    PutNumber(out, records.m_typedefs.size());
    for (const SImportTypedef& record : records.m_typedefs) {
        PutText(out, record.m_strClassQualified);
        PutText(out, record.m_strName);
        PutText(out, record.m_strQualified);
        PutText(out, record.m_strType);
        PutNumber(out, record.m_bAlias ? 1u : 0u);
        PutNumber(out, record.m_nAccess);
        PutText(out, record.m_comment.m_strText);
    }
    PutNumber(out, records.m_macros.size());
    for (const SImportMacro& record : records.m_macros) {
        PutText(out, record.m_strName);
        PutNumber(out, record.m_bFunctionLike ? 1u : 0u);
        PutNumber(out, record.m_params.size());
        for (const std::string& param : record.m_params)
            PutText(out, param);
        PutText(out, record.m_strReplacement);
        PutText(out, record.m_comment.m_strText);
    }
    PutNumber(out, records.m_variables.size());
    for (const SImportVariable& record : records.m_variables) {
        PutText(out, record.m_strClassQualified);
        PutText(out, record.m_strName);
        PutText(out, record.m_strQualified);
        PutText(out, record.m_strType);
        PutText(out, record.m_strSpecifiers);
        PutText(out, record.m_strValue);
        PutNumber(out, record.m_nAccess);
        PutText(out, record.m_comment.m_strText);
    }
    PutNumber(out, records.m_fields.size());
    for (const SImportField& record : records.m_fields) {
        PutText(out, record.m_strClassQualified);
        PutText(out, record.m_strName);
        PutText(out, record.m_strType);
        PutText(out, record.m_strBits);
        PutNumber(out, record.m_nAccess);
        PutText(out, record.m_comment.m_strText);
    }
    return out;
}

namespace {

bool ReadFlag(CReader& in, bool& flag)
{
    std::uint64_t value = 0;
    if (!in.Number(value) || value > 1)
        return false;
    flag = value != 0;
    return true;
}

bool ReadAccess(CReader& in, std::uint32_t& access)
{
    std::uint64_t value = 0;
    if (!in.Number(value))
        return false;
    access = static_cast<std::uint32_t>(value) &
             (RECORD_ACCESS_PUBLIC | RECORD_ACCESS_PROTECTED | RECORD_ACCESS_PRIVATE);
    return true;
}

bool ReadEntities(CReader& in, SFileRecords& result)
{
    std::size_t count = 0;
    if (!in.Count(count))
        return false;
    result.m_enums.resize(count);
    for (SImportEnum& record : result.m_enums) {
        std::size_t enumerators = 0;
        if (!in.Text(record.m_strClassQualified) || !in.Text(record.m_strName) ||
            !in.Text(record.m_strQualified) || !ReadFlag(in, record.m_bScoped) ||
            !in.Text(record.m_strUnderlying) || !ReadAccess(in, record.m_nAccess) ||
            !in.Count(enumerators))
            return false;
        record.m_enumerators.resize(enumerators);
        for (SImportEnumerator& enumerator : record.m_enumerators) {
            if (!in.Text(enumerator.m_strName) || !in.Text(enumerator.m_strValue) ||
                !in.Text(enumerator.m_strComputed) || !in.Text(enumerator.m_comment.m_strText))
                return false;
        }
        if (!in.Text(record.m_comment.m_strText))
            return false;
    }
    if (!in.Count(count))
        return false;
    result.m_typedefs.resize(count);
    for (SImportTypedef& record : result.m_typedefs) {
        if (!in.Text(record.m_strClassQualified) || !in.Text(record.m_strName) ||
            !in.Text(record.m_strQualified) || !in.Text(record.m_strType) ||
            !ReadFlag(in, record.m_bAlias) || !ReadAccess(in, record.m_nAccess) ||
            !in.Text(record.m_comment.m_strText))
            return false;
    }
    if (!in.Count(count))
        return false;
    result.m_macros.resize(count);
    for (SImportMacro& record : result.m_macros) {
        std::size_t params = 0;
        if (!in.Text(record.m_strName) || !ReadFlag(in, record.m_bFunctionLike) ||
            !in.Count(params))
            return false;
        record.m_params.resize(params);
        for (std::string& param : record.m_params) {
            if (!in.Text(param))
                return false;
        }
        if (!in.Text(record.m_strReplacement) || !in.Text(record.m_comment.m_strText))
            return false;
    }
    if (!in.Count(count))
        return false;
    result.m_variables.resize(count);
    for (SImportVariable& record : result.m_variables) {
        if (!in.Text(record.m_strClassQualified) || !in.Text(record.m_strName) ||
            !in.Text(record.m_strQualified) || !in.Text(record.m_strType) ||
            !in.Text(record.m_strSpecifiers) || !in.Text(record.m_strValue) ||
            !ReadAccess(in, record.m_nAccess) || !in.Text(record.m_comment.m_strText))
            return false;
    }
    if (!in.Count(count))
        return false;
    result.m_fields.resize(count);
    for (SImportField& record : result.m_fields) {
        if (!in.Text(record.m_strClassQualified) || !in.Text(record.m_strName) ||
            !in.Text(record.m_strType) || !in.Text(record.m_strBits) ||
            !ReadAccess(in, record.m_nAccess) || !in.Text(record.m_comment.m_strText))
            return false;
    }
    return true;
}

} // namespace

bool CRecordCache::Decode(std::string_view bytes, std::uint64_t key, SFileRecords& records)
{
    if (!bytes.starts_with(CACHE_MAGIC))
        return false;
    CReader in(bytes.substr(CACHE_MAGIC.size()));
    std::uint64_t storedKey = 0;
    if (!in.Number(storedKey) || storedKey != key)
        return false;
    SFileRecords result;
    std::size_t count = 0;
    if (!in.Text(result.m_strPath) || !in.Int(result.m_nErrors) ||
        !in.Text(result.m_strFirstError) || !in.Count(count))
        return false;
    result.m_classes.resize(count);
    for (SImportClass& cls : result.m_classes) {
        std::size_t bases = 0;
        if (!in.Text(cls.m_strName) || !in.Text(cls.m_strQualified) || !in.Count(bases))
            return false;
        cls.m_bases.resize(bases);
        for (std::string& base : cls.m_bases) {
            if (!in.Text(base))
                return false;
        }
        if (!in.Text(cls.m_comment.m_strText))
            return false;
    }
    if (!in.Count(count))
        return false;
    result.m_functions.resize(count);
    for (SImportFunction& function : result.m_functions) {
        std::uint64_t flags = 0;
        std::uint64_t access = 0;
        std::size_t params = 0;
        if (!in.Text(function.m_strClassQualified) || !in.Text(function.m_strName) ||
            !in.Text(function.m_strQualified) || !in.Number(flags) || !in.Number(access) ||
            !in.Count(params))
            return false;
        function.m_bConstructor = (flags & 1u) != 0;
        function.m_bDestructor = (flags & 2u) != 0;
        function.m_nAccess =
            static_cast<std::uint32_t>(access) &
            (RECORD_ACCESS_PUBLIC | RECORD_ACCESS_PROTECTED | RECORD_ACCESS_PRIVATE);
        function.m_params.resize(params);
        for (SImportParam& param : function.m_params) {
            if (!in.Text(param.m_strName) || !in.Text(param.m_strType) ||
                !in.Text(param.m_strDefault))
                return false;
        }
        if (!in.Text(function.m_strQualifiers) || !in.Text(function.m_strReturnType) ||
            !in.Text(function.m_comment.m_strText))
            return false;
    }
    if (!ReadEntities(in, result) || !in.AtEnd())
        return false;
    records = std::move(result);
    return true;
}

std::string CRecordCache::EntryName(const std::string& modelPath)
{
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.rec",
                  static_cast<unsigned long long>(HashBytes(modelPath)));
    return name;
}

bool CRecordCache::ReadWhole(const std::string& name, std::string& bytes) const
{
    return ReadFolderEntry(m_strFolder, name, bytes, MAX_ENTRY_BYTES) && !bytes.empty();
}

void CRecordCache::WriteWhole(const std::string& name, const std::string& bytes) const
{
    WriteFolderEntry(m_strFolder, name, bytes, true);
}

bool CRecordCache::Load(const std::string& modelPath, std::uint64_t key,
                        SFileRecords& records) const
{
    std::string bytes;
    if (m_strFolder.empty() || !ReadWhole(EntryName(modelPath), bytes))
        return false;
    SFileRecords loaded;
    // Two paths of one hash share an entry: the stored path tells them apart.
    if (!Decode(bytes, key, loaded) || loaded.m_strPath != modelPath)
        return false;
    records = std::move(loaded);
    return true;
}

void CRecordCache::Store(const std::string& modelPath, std::uint64_t key,
                         const SFileRecords& records) const
{
    if (!m_strFolder.empty())
        WriteWhole(EntryName(modelPath), Encode(key, records));
}

std::string CRecordCache::EncodeMark(std::uint64_t filesKey, std::uint64_t chapter,
                                     const std::vector<std::string>& paths,
                                     const std::vector<std::string>& log)
{
    std::string out(MARK_MAGIC);
    PutNumber(out, filesKey);
    PutNumber(out, chapter);
    PutNumber(out, paths.size());
    for (const std::string& path : paths)
        PutText(out, path);
    PutNumber(out, log.size());
    for (const std::string& piece : log)
        PutText(out, piece);
    return out;
}

bool CRecordCache::DecodeMark(std::string_view bytes, std::uint64_t filesKey, std::uint64_t chapter,
                              const std::vector<std::string>& paths, std::vector<std::string>& log)
{
    if (!bytes.starts_with(MARK_MAGIC))
        return false;
    CReader in(bytes.substr(MARK_MAGIC.size()));
    std::uint64_t storedFiles = 0;
    std::uint64_t storedChapter = 0;
    std::size_t count = 0;
    // With the counts equal, the loop below compares the stored paths with the expected ones one
    // to one.
    if (!in.Number(storedFiles) || storedFiles != filesKey || !in.Number(storedChapter) ||
        storedChapter != chapter || !in.Count(count) || count != paths.size())
        return false;
    std::string path;
    for (const std::string& expected : paths) {
        // Order counts: the same files listed in another order do not match.
        if (!in.Text(path) || path != expected)
            return false;
    }
    if (!in.Count(count))
        return false;
    // Collected aside, so log changes only when the whole mark has been read.
    std::vector<std::string> pieces(count);
    for (std::string& piece : pieces) {
        if (!in.Text(piece))
            return false;
    }
    if (!in.AtEnd())
        return false;
    log = std::move(pieces);
    return true;
}

std::string CRecordCache::MarkName(const std::vector<std::string>& paths)
{
    // One mark per list of files: an import of the same chapter replaces it.
    std::uint64_t hash = FNV_OFFSET_BASIS;
    for (const std::string& path : paths)
        hash = HashBytes(std::string_view(path.c_str(), path.size() + 1), hash);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.chapter", static_cast<unsigned long long>(hash));
    return name;
}

bool CRecordCache::LoadChapterMark(std::uint64_t filesKey, std::uint64_t chapter,
                                   const std::vector<std::string>& paths,
                                   std::vector<std::string>& log) const
{
    std::string bytes;
    return !m_strFolder.empty() && ReadWhole(MarkName(paths), bytes) &&
           DecodeMark(bytes, filesKey, chapter, paths, log);
}

void CRecordCache::StoreChapterMark(std::uint64_t filesKey, std::uint64_t chapter,
                                    const std::vector<std::string>& paths,
                                    const std::vector<std::string>& log) const
{
    if (!m_strFolder.empty())
        WriteWhole(MarkName(paths), EncodeMark(filesKey, chapter, paths, log));
}
