#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LogSink.h"
#include "platform/UnrepeatedOutput.h"

// The log output of work whose outcome is known only later (a page placed on
// another thread), kept in the order it would have had: what is logged after
// an open point waits until that point is passed, and what passing it logs
// comes out at its place. Between points nothing waits.
//
// Installed as the log sink (Install) it passes lines on to the sink it
// replaced. As the recorder of the run's output it stands for the recorder it
// was given: a CUnrepeatedOutput scope opened while lines wait is given a
// mark among them instead of a place in the record, since what comes before
// its lines is not all known yet; the mark takes its place once passed on,
// so the scope drops exactly its own lines. One thread logs.
class CHeldOutput : public ILogSink, public CUnrepeatedOutput::IRecorder
{
public:
    CHeldOutput() = default;
    // Every line held is passed on, and the previous sink put back.
    ~CHeldOutput() override;
    CHeldOutput(const CHeldOutput&) = delete;
    CHeldOutput& operator=(const CHeldOutput&) = delete;

    // The recorder this one stands for (null: none).
    void SetRecorder(CUnrepeatedOutput::IRecorder* pRecorder) { m_pRecorder = pRecorder; }
    // Itself when it stands for a recorder, else null.
    CUnrepeatedOutput::IRecorder* GetRecorder() { return m_pRecorder != nullptr ? this : nullptr; }

    // Becomes the log sink (once); Uninstall puts the previous one back
    // when this one is still the sink, everything held passed on.
    void Install();
    void Uninstall();

    // A point at the end of the output: what is logged from now on waits.
    void AddPoint();
    // Passes the oldest point: what waits before it is passed on, then
    // `settle` runs with its output going straight on, then what follows
    // up to the next point is passed on.
    void PassPoint(const std::function<void()>& settle);
    bool HasPoints() const { return m_nPoints > 0; }

    void AppendLog(std::string_view text) override;
    void ShowLog() override;
    void AppendGenerateDoc(std::string_view text) override;
    void ClearShowGenerateDoc() override;

    // The recorder's own position, or (lines waiting) a mark (MARK_BIT set).
    std::size_t Position() const override;
    void DropFrom(std::size_t position) override;

private:
    enum EKind
    {
        HELD_LOG,
        HELD_GENERATE_DOC,
        HELD_SHOW_LOG,
        HELD_CLEAR_SHOW,
        HELD_POINT,
        HELD_MARK,
    };
    struct SHeld
    {
        EKind nKind;
        std::string strText;
        // Left out of the record: a scope confirmed after the line was held.
        bool bRecorded = true;
        std::size_t nMark = 0; // HELD_MARK: its number
    };
    static constexpr std::size_t MARK_BIT = std::size_t{1} << (sizeof(std::size_t) * 8 - 1);
    static constexpr std::size_t UNPASSED = ~std::size_t{0};

    void Hold(EKind nKind, std::string_view text);
    // Passes on the held lines before the first point (all, without one).
    void PassLines();
    void PassOn(const SHeld& held);
    // Whether the recorder records what the sink is given.
    bool CountsHeld() const;

    ILogSink* m_pSink = nullptr;
    bool m_bInstalled = false;
    CUnrepeatedOutput::IRecorder* m_pRecorder = nullptr;
    // A mark is added by Position, which the recorder's interface keeps const.
    mutable std::deque<SHeld> m_held;
    std::size_t m_nPoints = 0;
    // Inside PassPoint's settle: lines go straight on.
    int m_nThrough = 0;
    // Each mark's place in the record once passed on (UNPASSED before).
    mutable std::vector<std::size_t> m_marks;
};
