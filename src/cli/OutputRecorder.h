#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/UnrepeatedOutput.h"
#include "project/BuildMark.h"

// Two streams that pass everything on to a command's own output and error
// streams, and keep what they passed, in order, while recording (less what
// a confirmed CUnrepeatedOutput marks). Installed as the output's recorder
// for its lifetime.
class COutputRecorder : public CUnrepeatedOutput::IRecorder
{
public:
    COutputRecorder(std::ostream& out, std::ostream& err);
    ~COutputRecorder() override;
    COutputRecorder(const COutputRecorder&) = delete;
    COutputRecorder& operator=(const COutputRecorder&) = delete;

    std::ostream& Out() { return m_out; }
    std::ostream& Err() { return m_err; }

    std::size_t Position() const override { return m_nTaken + m_nKept; }
    void DropFrom(std::size_t position) override;

    // What was kept so far, handed over; what follows is kept anew.
    std::vector<CBuildMark::SChunk> Take();
    void SetRecording(bool bRecording) { m_bRecording = bRecording; }

    // Prints recorded chunks again on the streams.
    static void Replay(const std::vector<CBuildMark::SChunk>& chunks, std::ostream& out,
                       std::ostream& err);

private:
    class CBuffer : public std::streambuf
    {
    public:
        CBuffer(COutputRecorder& owner, std::ostream& target, bool bError)
            : m_owner(owner), m_target(target), m_bError(bError)
        {
        }

    protected:
        int_type overflow(int_type ch) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

    private:
        COutputRecorder& m_owner;
        std::ostream& m_target;
        bool m_bError;
    };

    void Keep(bool bError, const char* s, std::size_t n);

    CBuffer m_outBuffer;
    CBuffer m_errBuffer;
    std::ostream m_out;
    std::ostream m_err;
    std::vector<CBuildMark::SChunk> m_chunks;
    std::size_t m_nKept = 0;  // bytes in m_chunks
    std::size_t m_nTaken = 0; // bytes handed over by Take
    bool m_bRecording = true;
    CUnrepeatedOutput::IRecorder* m_pPrevious;
};
