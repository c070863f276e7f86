#include "book/LzxCompressor.h"

#include <algorithm>
#include <atomic>
#include <queue>
#include <thread>

namespace {

constexpr std::uint32_t NUM_CHARS = 256;
constexpr std::uint32_t POSITION_SLOTS = 32; // for a 64 KiB window
constexpr std::uint32_t MAIN_SYMBOLS = NUM_CHARS + POSITION_SLOTS * 8;
constexpr std::uint32_t LENGTH_SYMBOLS = 249;
constexpr std::uint32_t PRETREE_SYMBOLS = 20;
constexpr std::uint32_t MIN_MATCH = 2;
constexpr std::uint32_t MAX_MATCH = 257;
constexpr std::uint32_t NUM_PRIMARY_LENGTHS = 7;
constexpr std::uint32_t BLOCK_VERBATIM = 1;
constexpr int MAX_CODE_BITS = 16;
constexpr int MAX_PRETREE_BITS = 15; // stored in 4 bits
// The largest offset the last position slot reaches, less the two the
// format adds.
constexpr std::uint32_t MAX_OFFSET = CLzxCompressor::WINDOW_SIZE - 3;

constexpr int HASH_BITS = 16;
constexpr int MAX_CHAIN = 48;
constexpr std::uint32_t NICE_LENGTH = 128;
// A new offset this far back costs more than the three bytes it saves.
constexpr std::uint32_t FAR_FOR_THREE = 8192;

class BitWriter
{
public:
    explicit BitWriter(std::string& out) : m_out(out) {}

    // `bits` of `value`, most significant first, in 16-bit little-endian
    // words.
    void Put(std::uint32_t value, int bits)
    {
        if (bits == 0)
            return;
        m_buffer = (m_buffer << bits) | (value & ((std::uint64_t{1} << bits) - 1));
        m_nBits += bits;
        while (m_nBits >= 16) {
            m_nBits -= 16;
            const auto word = static_cast<std::uint32_t>(m_buffer >> m_nBits) & 0xFFFF;
            m_out += static_cast<char>(word & 0xFF);
            m_out += static_cast<char>(word >> 8);
        }
        m_buffer &= (std::uint64_t{1} << m_nBits) - 1;
    }
    // Pads the word begun with zero bits.
    void Align()
    {
        if (m_nBits > 0)
            Put(0, 16 - m_nBits);
    }

private:
    std::string& m_out;
    std::uint64_t m_buffer = 0;
    int m_nBits = 0;
};

// Code lengths of a Huffman code for `freq`, none longer than `maxBits`. A
// code of one symbol gets a second one: the readers refuse a code that does
// not fill its table.
std::vector<std::uint8_t> BuildLengths(std::vector<std::uint32_t> freq, int maxBits)
{
    const std::size_t n = freq.size();
    std::vector<std::uint8_t> lengths(n, 0);
    std::size_t nUsed = 0;
    for (std::uint32_t f : freq)
        nUsed += f != 0;
    if (nUsed == 0)
        return lengths;
    if (nUsed == 1) {
        const std::size_t other = freq[0] == 0 ? 0 : 1;
        freq[other] = 1;
    }
    for (;;) {
        struct SNode
        {
            std::uint64_t nFreq;
            int left;
            int right;
        };
        std::vector<SNode> nodes;
        nodes.reserve(2 * n);
        using Item = std::pair<std::uint64_t, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
        for (std::size_t s = 0; s < n; ++s) {
            if (freq[s] != 0) {
                nodes.push_back({freq[s], -1, static_cast<int>(s)});
                queue.emplace(freq[s], static_cast<int>(nodes.size() - 1));
            }
        }
        while (queue.size() > 1) {
            const Item a = queue.top();
            queue.pop();
            const Item b = queue.top();
            queue.pop();
            nodes.push_back({a.first + b.first, a.second, b.second});
            queue.emplace(a.first + b.first, static_cast<int>(nodes.size() - 1));
        }
        // Depths from the root down: a parent always follows its children.
        std::vector<int> depth(nodes.size(), 0);
        int nMax = 0;
        for (std::size_t i = nodes.size(); i-- > 0;) {
            const SNode& node = nodes[i];
            if (node.left < 0) {
                lengths[static_cast<std::size_t>(node.right)] = static_cast<std::uint8_t>(depth[i]);
                nMax = std::max(nMax, depth[i]);
            } else {
                depth[static_cast<std::size_t>(node.left)] = depth[i] + 1;
                depth[static_cast<std::size_t>(node.right)] = depth[i] + 1;
            }
        }
        if (nMax <= maxBits)
            return lengths;
        for (std::uint32_t& f : freq)
            if (f != 0)
                f = (f >> 1) | 1;
    }
}

// Canonical codes: shorter codes first, equal lengths in symbol order.
std::vector<std::uint16_t> CodesOf(const std::vector<std::uint8_t>& lengths)
{
    std::uint32_t count[MAX_CODE_BITS + 2] = {};
    for (std::uint8_t len : lengths)
        ++count[len];
    count[0] = 0;
    std::uint32_t next[MAX_CODE_BITS + 2] = {};
    std::uint32_t code = 0;
    for (int bits = 1; bits <= MAX_CODE_BITS; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] != 0)
            codes[s] = static_cast<std::uint16_t>(next[lengths[s]]++);
    return codes;
}

// One range of a tree's lengths as the readers take it: a pretree of 20
// four-bit lengths, then each length as its change from the last tree's
// (mod 17), runs of zeros and of equal lengths shortened.
void WriteLengths(BitWriter& bits, const std::uint8_t* previous, const std::uint8_t* current,
                  std::size_t n)
{
    struct SItem
    {
        std::uint8_t nSymbol;
        std::uint8_t nExtraBits;
        std::uint8_t nExtra;
        std::int16_t nDelta; // a symbol that follows (a run of equal lengths), or -1
    };
    auto delta = [&](std::size_t i) {
        return static_cast<std::uint8_t>((previous[i] + 17 - current[i]) % 17);
    };
    std::vector<SItem> items;
    std::vector<std::uint32_t> freq(PRETREE_SYMBOLS, 0);
    for (std::size_t i = 0; i < n;) {
        std::size_t run = 1;
        while (i + run < n && current[i + run] == current[i])
            ++run;
        if (current[i] == 0 && run >= 20) {
            run = std::min<std::size_t>(run, 51);
            items.push_back({18, 5, static_cast<std::uint8_t>(run - 20), -1});
        } else if (current[i] == 0 && run >= 4) {
            items.push_back({17, 4, static_cast<std::uint8_t>(run - 4), -1});
        } else if (run >= 4) {
            run = std::min<std::size_t>(run, 5);
            items.push_back({19, 1, static_cast<std::uint8_t>(run - 4), delta(i)});
            ++freq[delta(i)];
        } else {
            run = 1;
            items.push_back({delta(i), 0, 0, -1});
        }
        ++freq[items.back().nSymbol];
        i += run;
    }
    const std::vector<std::uint8_t> lengths = BuildLengths(freq, MAX_PRETREE_BITS);
    const std::vector<std::uint16_t> codes = CodesOf(lengths);
    for (std::uint8_t len : lengths)
        bits.Put(len, 4);
    for (const SItem& item : items) {
        bits.Put(codes[item.nSymbol], lengths[item.nSymbol]);
        bits.Put(item.nExtra, item.nExtraBits);
        if (item.nDelta >= 0)
            bits.Put(codes[static_cast<std::size_t>(item.nDelta)],
                     lengths[static_cast<std::size_t>(item.nDelta)]);
    }
}

// A literal (nMain < 256) or a match: its main symbol, the length symbol
// when the length does not fit the main one, and the offset's extra bits.
struct SToken
{
    std::uint16_t nMain;
    std::int16_t nLength;
    std::uint8_t nExtraBits;
    std::uint32_t nExtra;
};

struct SMatch
{
    std::uint32_t nLength = 0;
    std::uint32_t nOffset = 0;
};

class StretchEncoder
{
public:
    StretchEncoder(std::string_view data)
        : m_p(reinterpret_cast<const std::uint8_t*>(data.data())), m_n(data.size()),
          m_head(std::size_t{1} << HASH_BITS, -1), m_prev(data.size(), -1)
    {
    }

    std::string Encode(std::vector<std::uint32_t>& frameStarts);

private:
    std::uint32_t Hash(std::size_t i) const
    {
        const std::uint32_t v =
            (std::uint32_t{m_p[i]} << 16) | (std::uint32_t{m_p[i + 1]} << 8) | m_p[i + 2];
        return (v * 2654435761u) >> (32 - HASH_BITS);
    }
    void InsertUpTo(std::size_t end)
    {
        for (; m_nInserted < end && m_nInserted + 2 < m_n; ++m_nInserted) {
            const std::uint32_t h = Hash(m_nInserted);
            m_prev[m_nInserted] = m_head[h];
            m_head[h] = static_cast<std::int32_t>(m_nInserted);
        }
        m_nInserted = std::max(m_nInserted, end);
    }
    std::uint32_t Common(std::size_t i, std::size_t from, std::uint32_t limit) const
    {
        std::uint32_t len = 0;
        while (len < limit && m_p[from + len] == m_p[i + len])
            ++len;
        return len;
    }
    SMatch Find(std::size_t i, std::uint32_t limit) const;
    void EmitLiteral(std::uint8_t byte);
    void EmitMatch(const SMatch& match);

    const std::uint8_t* m_p;
    std::size_t m_n;
    std::vector<std::int32_t> m_head;
    std::vector<std::int32_t> m_prev;
    std::size_t m_nInserted = 0;
    std::uint32_t m_r[3] = {1, 1, 1};
    std::vector<SToken> m_tokens;
    std::vector<std::uint32_t> m_mainFreq = std::vector<std::uint32_t>(MAIN_SYMBOLS, 0);
    std::vector<std::uint32_t> m_lengthFreq = std::vector<std::uint32_t>(LENGTH_SYMBOLS, 0);
};

SMatch StretchEncoder::Find(std::size_t i, std::uint32_t limit) const
{
    SMatch best;
    if (limit < 3)
        return best;
    for (std::uint32_t r : m_r) {
        if (r <= i) {
            const std::uint32_t len = Common(i, i - r, limit);
            if (len > best.nLength)
                best = {len, r};
        }
    }
    const SMatch repeated = best;
    if (repeated.nLength >= NICE_LENGTH || i + 2 >= m_n)
        return repeated.nLength >= 3 ? repeated : SMatch{};
    best = {};
    std::int32_t candidate = m_head[Hash(i)];
    for (int chain = MAX_CHAIN; candidate >= 0 && chain > 0; --chain) {
        const std::size_t from = static_cast<std::size_t>(candidate);
        const std::size_t distance = i - from;
        if (distance > MAX_OFFSET)
            break;
        if (m_p[from + best.nLength] == m_p[i + best.nLength] || best.nLength == 0) {
            const std::uint32_t len = Common(i, from, limit);
            if (len > best.nLength) {
                best = {len, static_cast<std::uint32_t>(distance)};
                if (len >= NICE_LENGTH || len == limit)
                    break;
            }
        }
        candidate = m_prev[from];
    }
    if (best.nLength == 3 && best.nOffset > FAR_FOR_THREE)
        best = {};
    // A repeated offset costs no extra bits: it wins unless clearly shorter.
    if (repeated.nLength >= 3 && repeated.nLength + 1 >= best.nLength)
        return repeated;
    return best.nLength >= 3 ? best : SMatch{};
}

void StretchEncoder::EmitLiteral(std::uint8_t byte)
{
    m_tokens.push_back({byte, -1, 0, 0});
    ++m_mainFreq[byte];
}

void StretchEncoder::EmitMatch(const SMatch& match)
{
    std::uint32_t slot = 0;
    std::uint8_t nExtraBits = 0;
    std::uint32_t nExtra = 0;
    if (match.nOffset == m_r[0]) {
        slot = 0;
    } else if (match.nOffset == m_r[1]) {
        slot = 1;
        std::swap(m_r[0], m_r[1]);
    } else if (match.nOffset == m_r[2]) {
        slot = 2;
        std::swap(m_r[0], m_r[2]);
    } else {
        const std::uint32_t formatted = match.nOffset + 2;
        if (formatted == 3) {
            slot = 3;
        } else {
            int log2 = 31;
            while ((formatted >> log2) == 0)
                --log2;
            slot = static_cast<std::uint32_t>(2 * log2) + ((formatted >> (log2 - 1)) & 1);
            nExtraBits = static_cast<std::uint8_t>(slot / 2 - 1);
            const std::uint32_t base = (2 | (slot & 1)) << (slot / 2 - 1);
            nExtra = formatted - base;
        }
        m_r[2] = m_r[1];
        m_r[1] = m_r[0];
        m_r[0] = match.nOffset;
    }
    const std::uint32_t header = std::min(match.nLength - MIN_MATCH, NUM_PRIMARY_LENGTHS);
    std::int16_t nLength = -1;
    if (header == NUM_PRIMARY_LENGTHS) {
        nLength = static_cast<std::int16_t>(match.nLength - MIN_MATCH - NUM_PRIMARY_LENGTHS);
        ++m_lengthFreq[static_cast<std::size_t>(nLength)];
    }
    const auto main = static_cast<std::uint16_t>(NUM_CHARS + slot * 8 + header);
    ++m_mainFreq[main];
    m_tokens.push_back({main, nLength, nExtraBits, nExtra});
}

std::string StretchEncoder::Encode(std::vector<std::uint32_t>& frameStarts)
{
    // Where the tokens of each frame after the first begin.
    std::vector<std::size_t> frameTokens;
    SMatch pending;
    bool bPending = false;
    std::size_t frameEnd = CLzxCompressor::FRAME_SIZE;
    for (std::size_t i = 0; i < m_n;) {
        if (i == frameEnd) {
            frameTokens.push_back(m_tokens.size());
            frameEnd += CLzxCompressor::FRAME_SIZE;
            bPending = false;
        }
        const auto limit =
            static_cast<std::uint32_t>(std::min<std::size_t>(MAX_MATCH, frameEnd - i));
        SMatch match = bPending ? pending : Find(i, limit);
        bPending = false;
        if (match.nLength == 0) {
            EmitLiteral(m_p[i]);
            InsertUpTo(i + 1);
            ++i;
            continue;
        }
        if (match.nLength < NICE_LENGTH && i + 1 < frameEnd) {
            InsertUpTo(i + 1);
            const SMatch next = Find(i + 1, limit - 1);
            if (next.nLength > match.nLength) {
                EmitLiteral(m_p[i]);
                ++i;
                pending = next;
                bPending = true;
                continue;
            }
        }
        EmitMatch(match);
        i += match.nLength;
        InsertUpTo(i);
    }

    const std::vector<std::uint8_t> mainLengths = BuildLengths(m_mainFreq, MAX_CODE_BITS);
    const std::vector<std::uint8_t> lengthLengths = BuildLengths(m_lengthFreq, MAX_CODE_BITS);
    const std::vector<std::uint16_t> mainCodes = CodesOf(mainLengths);
    const std::vector<std::uint16_t> lengthCodes = CodesOf(lengthLengths);
    // After a reset the readers take the last tree's lengths as all zero.
    const std::vector<std::uint8_t> zeros(MAIN_SYMBOLS, 0);

    std::string out;
    out.reserve(m_n / 3);
    BitWriter bits(out);
    frameStarts.push_back(0);
    bits.Put(0, 1); // no call translation
    bits.Put(BLOCK_VERBATIM, 3);
    bits.Put(static_cast<std::uint32_t>(m_n >> 8), 16);
    bits.Put(static_cast<std::uint32_t>(m_n & 0xFF), 8);
    WriteLengths(bits, zeros.data(), mainLengths.data(), NUM_CHARS);
    WriteLengths(bits, zeros.data(), mainLengths.data() + NUM_CHARS, MAIN_SYMBOLS - NUM_CHARS);
    WriteLengths(bits, zeros.data(), lengthLengths.data(), LENGTH_SYMBOLS);
    std::size_t nextFrame = 0;
    for (std::size_t t = 0; t < m_tokens.size(); ++t) {
        if (nextFrame < frameTokens.size() && frameTokens[nextFrame] == t) {
            bits.Align();
            frameStarts.push_back(static_cast<std::uint32_t>(out.size()));
            ++nextFrame;
        }
        const SToken& token = m_tokens[t];
        bits.Put(mainCodes[token.nMain], mainLengths[token.nMain]);
        if (token.nMain < NUM_CHARS)
            continue;
        if (token.nLength >= 0) {
            const auto len = static_cast<std::size_t>(token.nLength);
            bits.Put(lengthCodes[len], lengthLengths[len]);
        }
        bits.Put(token.nExtra, token.nExtraBits);
    }
    bits.Align();
    return out;
}

} // namespace

std::string CLzxCompressor::CompressStretch(std::string_view data,
                                            std::vector<std::uint32_t>& frameStarts)
{
    StretchEncoder encoder(data);
    return encoder.Encode(frameStarts);
}

CLzxCompressor::SStream CLzxCompressor::Compress(std::string_view data, unsigned nThreads,
                                                 std::uint32_t nResetFrames)
{
    const std::size_t nInterval = std::size_t{nResetFrames} * FRAME_SIZE;
    const std::size_t nStretches =
        std::max<std::size_t>(1, (data.size() + nInterval - 1) / nInterval);
    std::vector<std::string> outputs(nStretches);
    std::vector<std::vector<std::uint32_t>> starts(nStretches);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        std::string padded;
        for (std::size_t s; (s = next.fetch_add(1)) < nStretches;) {
            const std::size_t at = s * nInterval;
            std::string_view stretch =
                at < data.size() ? data.substr(at, nInterval) : std::string_view();
            if (stretch.size() < nInterval) {
                padded.assign(stretch);
                padded.resize(nInterval, '\0');
                stretch = padded;
            }
            outputs[s] = CompressStretch(stretch, starts[s]);
        }
    };
    if (nThreads == 0)
        nThreads = std::max(1u, std::thread::hardware_concurrency());
    nThreads = static_cast<unsigned>(std::min<std::size_t>(nThreads, nStretches));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < nThreads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& thread : pool)
        thread.join();

    SStream stream;
    stream.nUncompressed = nStretches * nInterval;
    std::size_t total = 0;
    for (const std::string& out : outputs)
        total += out.size();
    stream.bytes.reserve(total);
    for (std::size_t s = 0; s < nStretches; ++s) {
        for (std::uint32_t start : starts[s])
            stream.frameOffsets.push_back(stream.bytes.size() + start);
        stream.bytes += outputs[s];
        std::string().swap(outputs[s]);
    }
    return stream;
}
