// The read commands' start and end texts.
#include "ReadCommandStatus.h"

#include "StatusBarPanel.h"
#include "frmHaupt.h"

#include "records/RecordClassBase.h"

#include <exception>

namespace mainwindow {

using ReadEnd = records::RecordClassBase::ReadEnd;

// std::uncaught_exceptions() is stored here so that the destructor counts as this command's
// failure only an exception thrown after the text was shown, not one that was already unwinding
// when the object was made.
StartText::StartText(frmHaupt &window, const QString &text, const QString &failedText)
    : m_window(window), m_text(text), m_failedText(failedText), m_failures(std::uncaught_exceptions())
{
    m_window.SetStatusBarText(m_text);
}

StartText::~StartText()
{
    StatusBarPanel *panel = m_window.StatusPanel();
    // The line is left as it is when a later text has already replaced the start text, or when no
    // new exception is in flight, which is the normal end.
    if (panel->text() != m_text || std::uncaught_exceptions() == m_failures)
        return;
    // No events run here: the command is unwinding.
    if (m_record && m_record->LastRead() == ReadEnd::BrokenOff)
        panel->setText(m_record->BrokenOffText());
    else
        panel->setText(m_failedText);
}

bool ReadTookPlace(const records::RecordClassBase &record)
{
    return record.LastRead() != ReadEnd::SourceUnreadable;
}

QString ReadEndText(const records::RecordClassBase &record, const QString &doneText, const QString &failedText)
{
    switch (record.LastRead()) {
    case ReadEnd::SourceUnreadable:
        return failedText;
    case ReadEnd::BrokenOff:
        return record.BrokenOffText();
    // Every other end, a complete read among them, gets doneText.
    default:
        return doneText;
    }
}

} // namespace mainwindow
