#pragma once

#include <cstddef>

// What a run prints about writing something (a page made, the start page
// written): the run after it finds the thing done and prints none of it. A
// record of a run's output, kept to be printed again by a run with nothing
// to do, leaves such output out. The scope opens before the output and is
// confirmed once the writing happened; output of a scope that closes
// unconfirmed stays in the record (a page the author changed is reported by
// every run). One thread prints.
class CUnrepeatedOutput
{
public:
    // Whoever keeps a record of the output.
    class IRecorder
    {
    public:
        virtual ~IRecorder() = default;
        // How much was recorded in all so far.
        virtual std::size_t Position() const = 0;
        // Forgets what was recorded after `position`.
        virtual void DropFrom(std::size_t position) = 0;
    };

    // The record of the run's output (CRunContext::GetRecorder), or null.
    explicit CUnrepeatedOutput(IRecorder* pRecorder)
        : m_pRecorder(pRecorder), m_nFrom(pRecorder != nullptr ? pRecorder->Position() : 0)
    {
    }
    ~CUnrepeatedOutput()
    {
        if (m_bConfirmed && m_pRecorder != nullptr)
            m_pRecorder->DropFrom(m_nFrom);
    }
    CUnrepeatedOutput(const CUnrepeatedOutput&) = delete;
    CUnrepeatedOutput& operator=(const CUnrepeatedOutput&) = delete;

    void Confirm() { m_bConfirmed = true; }

private:
    IRecorder* m_pRecorder;
    std::size_t m_nFrom;
    bool m_bConfirmed = false;
};
