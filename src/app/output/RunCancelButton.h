#pragma once

#include <functional>

#include <QPushButton>

// The Cancel button of the status bar, shown while an import or a generation
// runs on the user-interface thread. While it is armed the run lets every
// event through its repaints, and this button, installed as the
// application's event filter, keeps all user input except its own clicks
// (and Escape, which clicks it) from the other widgets. A click asks the core
// to stop before its next file or page.
//
// A run on another thread (a compile) leaves the window usable: Offer shows
// the button without holding any input, and a click calls the run's own
// cancel instead.
class CRunCancelButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CRunCancelButton(QWidget* parent = nullptr);

    void Arm();
    void Disarm();
    bool IsArmed() const { return m_bArmed; }

    void Offer(std::function<void()> cancel);
    void Withdraw();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnClicked();

    bool m_bArmed = false;
    std::function<void()> m_offeredCancel;
};
