// What the status line says around a command that reads a table: its start text, and an end that says
// what the read achieved, also when a failure ended it.
#pragma once

#include <QString>

namespace records {
class RecordClassBase;
}

namespace mainwindow {

class frmHaupt;

// Shows a command's start text. When a failure ends the command while the status line still shows
// it, it gives way to failedText, or to how far the watched read came when the failure broke it off.
// (Left otherwise, a running text goes when the command ends: frmHaupt::ClearRunningTexts.)
class StartText
{
public:
    StartText(frmHaupt &window, const QString &text, const QString &failedText);
    ~StartText();
    void watch(const records::RecordClassBase *record) { m_record = record; }

private:
    frmHaupt &m_window;
    QString m_text;
    QString m_failedText;
    const records::RecordClassBase *m_record = nullptr;
    int m_failures;
};

// True when the last read of record may be recorded in the project: it was not refused for a file
// it could not read (a broken-off read is recorded, and says so).
bool ReadTookPlace(const records::RecordClassBase &record);
// The text a read command ends with: doneText after a complete read, the record's own text after a
// broken-off one, failedText when the read's files could not be read.
QString ReadEndText(const records::RecordClassBase &record, const QString &doneText, const QString &failedText);

} // namespace mainwindow
