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

    CUnrepeatedOutput() : m_nFrom(s_pRecorder != nullptr ? s_pRecorder->Position() : 0) {}
    ~CUnrepeatedOutput()
    {
        if (m_bConfirmed && s_pRecorder != nullptr)
            s_pRecorder->DropFrom(m_nFrom);
    }
    CUnrepeatedOutput(const CUnrepeatedOutput&) = delete;
    CUnrepeatedOutput& operator=(const CUnrepeatedOutput&) = delete;

    void Confirm() { m_bConfirmed = true; }

    // Installs a recorder; the previous one is returned.
    static IRecorder* SetRecorder(IRecorder* pRecorder)
    {
        IRecorder* previous = s_pRecorder;
        s_pRecorder = pRecorder;
        return previous;
    }

private:
    static inline IRecorder* s_pRecorder = nullptr;
    std::size_t m_nFrom;
    bool m_bConfirmed = false;
};
