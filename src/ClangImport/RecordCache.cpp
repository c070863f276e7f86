#include "ClangImport/RecordCache.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ByteHash.h"

namespace {

// Changes whenever what the engine records or how an entry is laid out does.
constexpr std::string_view CACHE_MAGIC = "QMREC005";

void PutNumber(std::string& out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, std::string_view text)
{
    PutNumber(out, text.size());
    out += text;
}

class CReader
{
public:
    explicit CReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Number(std::uint64_t& value)
    {
        if (m_bytes.size() < 8)
            return false;
        value = 0;
        for (int i = 0; i < 8; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[i])) << (8 * i);
        m_bytes.remove_prefix(8);
        return true;
    }
    bool Count(std::size_t& count)
    {
        std::uint64_t value = 0;
        // Each element takes at least 8 bytes: a count beyond that is damage.
        if (!Number(value) || value > m_bytes.size() / 8)
            return false;
        count = static_cast<std::size_t>(value);
        return true;
    }
    bool Text(std::string& text)
    {
        std::uint64_t size = 0;
        if (!Number(size) || size > m_bytes.size())
            return false;
        text.assign(m_bytes.substr(0, size));
        m_bytes.remove_prefix(size);
        return true;
    }
    bool Int(int& value)
    {
        std::uint64_t number = 0;
        if (!Number(number))
            return false;
        value = static_cast<int>(static_cast<std::int64_t>(number));
        return true;
    }
    bool AtEnd() const { return m_bytes.empty(); }

private:
    std::string_view m_bytes;
};

} // namespace

std::uint64_t CRecordCache::MakeKey(std::string_view text, std::string_view options)
{
    std::uint64_t hash = HashBytes(CACHE_MAGIC);
    hash = HashBytes(text, hash);
    hash = HashBytes(std::string_view("\0", 1), hash);
    return HashBytes(options, hash) ^ text.size();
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
    return out;
}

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
    if (!in.AtEnd())
        return false;
    records = std::move(result);
    return true;
}

std::string CRecordCache::EntryPath(const std::string& modelPath) const
{
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.rec",
                  static_cast<unsigned long long>(HashBytes(modelPath)));
    return (std::filesystem::path(m_strFolder) / name).string();
}

bool CRecordCache::Load(const std::string& modelPath, std::uint64_t key,
                        SFileRecords& records) const
{
    if (m_strFolder.empty())
        return false;
    std::ifstream in(EntryPath(modelPath), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    SFileRecords loaded;
    // Two paths of one hash share an entry: the stored path tells them apart.
    if (!Decode(bytes.str(), key, loaded) || loaded.m_strPath != modelPath)
        return false;
    records = std::move(loaded);
    return true;
}

void CRecordCache::Store(const std::string& modelPath, std::uint64_t key,
                         const SFileRecords& records) const
{
    if (m_strFolder.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(m_strFolder, error);
    const std::string path = EntryPath(modelPath);
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return;
        out << Encode(key, records);
        if (!out.flush())
            return;
    }
    std::filesystem::rename(temporary, path, error);
}
